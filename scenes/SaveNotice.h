// The notice that progress cannot be saved: a card at the top of the screen, above every scene, shown
// when the progress store first reports the problem (a read-only folder, another game on the folder,
// a full disk) and hidden after a few seconds. The line also goes to the standard error stream.
#pragma once

#include "platform/engine/Behaviour.h"

#include <string>

class Text;

class SaveNotice : public Behaviour {
    PARKYARD_BEHAVIOUR(SaveNotice)
public:
    // Hands the store's problem to Show from now on, including one found before this call.
    static void Install();
    // Shows `message` on the notice, building it (on the persistent canvas "saveNotice") if needed.
    static void Show(const std::string& message);

    GameObject* saveNoticeCard = nullptr; // what shows and hides
    Text* saveNoticeLabel = nullptr;
    float shownSeconds = 10.0f; // real time, so that a paused game still takes it down

    void Update() override;

private:
    float shown_ = 0.0f;
};
