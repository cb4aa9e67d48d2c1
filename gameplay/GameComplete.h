// The finish line of an AI race: the AI car crossing it first loses the run for the player; the
// player's car crossing it (its rear when parking in reverse) wins.
#pragma once

#include "platform/engine/Behaviour.h"

class GameComplete : public Behaviour {
    PARKYARD_BEHAVIOUR(GameComplete)
public:
    void OnTriggerEnter(Collider& other) override;
};
