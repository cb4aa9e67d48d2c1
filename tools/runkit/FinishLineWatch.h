// A copy of the AI race's finish line that only watches: the physics step, counted from the level's
// start while the play panel shows, at which the player's car ("Player") and the AI car
// ("AIVehicle") first entered it. It can be placed in any mode, since every expert layout carries its
// line (shown in the AI race only); it decides nothing.
#pragma once

#include "platform/engine/Behaviour.h"

class GamePlayManager;

class FinishLineWatch : public Behaviour {
    PARKYARD_BEHAVIOUR(FinishLineWatch)
public:
    int steps = 0;       // physics steps so far while the run was open and the play panel showed
    int playerAt = -1;   // the step at which the player's car entered; -1: not yet
    int opponentAt = -1; // the same for the AI car

    // Seconds of game time for a step count.
    static float Seconds(int steps);

    // On the level that `run` shows; nullptr when the level has no finish line.
    static FinishLineWatch* Place(GamePlayManager& run);

    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeBuilder<FinishLineWatch>&) {}
};
