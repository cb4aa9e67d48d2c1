// The complete panel's coin total and its card fitted to the message.
#include "gameplay/CompletePanelView.h"

#include "core/ProgressKeys.h"

#include "platform/storage/ProgressStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// The coin total is read once per enabling, while the card is refitted each frame, so a message
// set or emptied while the panel shows still moves the buttons.
PARKYARD_REGISTER(CompletePanelView);

std::string CoinsText(int coins) {
    std::string digits = std::to_string(coins < 0 ? 0 : coins);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits is left: 12450 gets one at i = 2,
        // giving 12,450.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

void CompletePanelView::OnEnable() {
    if (coinsTotalLabel) coinsTotalLabel->text = CoinsText(ProgressStore::GetInt(keys::Coins, 0));
    FitMessage();
}

void CompletePanelView::Update() {
    FitMessage();
}

void CompletePanelView::FitMessage() {
    float extra = modeUnlockText && !modeUnlockText->text.empty() ? messageHeight : 0.0f;
    if (card) card->sizeDelta.y = cardHeight + extra;
    if (buttons) buttons->anchoredPosition.y = buttonsY - extra;
}
