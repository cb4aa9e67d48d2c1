// The notice that progress cannot be saved: a card at the top of the screen, above every scene, shown
// when the progress store first reports the problem (a read-only folder, another game on the folder,
// a full disk) and hidden after a few seconds. scenes/SaveNoticeBuilder builds it and hands it the
// store's line.
#pragma once

#include "platform/engine/Behaviour.h"

#include <string>

class Text;

class SaveNotice : public Behaviour {
    PARKYARD_BEHAVIOUR(SaveNotice)
public:
    GameObject* saveNoticeCard = nullptr; // what shows and hides
    Text* saveNoticeLabel = nullptr;
    float shownSeconds = 10.0f; // real time, so that a paused game still takes it down

    // Puts `message` on the card and shows it for `shownSeconds` from now.
    void Show(const std::string& message);
    void Update() override;

private:
    float shown_ = 0.0f;
};
