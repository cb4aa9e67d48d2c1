// Showing and timing the notice that progress cannot be saved.
#include "core/SaveNotice.h"

#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

// Show fills and raises the card, and Update counts real frame time until it takes the card down
// again.
PARKYARD_REGISTER(SaveNotice);

void SaveNotice::Show(const std::string& message) {
    if (!saveNoticeCard || !saveNoticeLabel) return;
    saveNoticeLabel->text = message;
    saveNoticeCard->SetActive(true);
    // A repeat while the card is up starts the full time afresh.
    shown_ = 0.0f;
}

void SaveNotice::Update() {
    if (!saveNoticeCard || !saveNoticeCard->activeSelf()) return;
    shown_ += Time::unscaledDeltaTime();
    if (shown_ >= shownSeconds) saveNoticeCard->SetActive(false);
}
