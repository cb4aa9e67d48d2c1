// The complete panel's own upkeep: the player's coin total, read each time the panel shows (after the
// level's reward is paid), and a card that grows for the message line only when it has something to
// say, which most levels do not.
#pragma once

#include "platform/engine/Behaviour.h"

#include <string>

class RectTransform;
class Text;

// A coin count as the panels print it: thousands apart, "12,450"; below zero reads as zero.
std::string CoinsText(int coins);

class CompletePanelView : public Behaviour {
    PARKYARD_BEHAVIOUR(CompletePanelView)
public:
    Text* coinsTotalLabel = nullptr;
    Text* modeUnlockText = nullptr;
    RectTransform* card = nullptr;
    RectTransform* buttons = nullptr; // the buttons' group, hung from the card's top edge
    float cardHeight = 740.0f;        // reference units, with an empty message
    float buttonsY = 0.0f;            // the group's offset from the card's top, with an empty message
    float messageHeight = 110.0f;     // what a message adds to the card and moves the buttons down

    void OnEnable() override;
    void Update() override;

private:
    void FitMessage();
};
