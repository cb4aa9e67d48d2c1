// Filling the fake loading bar.
#include "props/FakeLoadingBar.h"

#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

// Starts from empty at each enabling and fills by elapsed time over `seconds`; a duration of zero
// or less shows full.
PARKYARD_REGISTER(FakeLoadingBar);

void FakeLoadingBar::OnEnable() {
    elapsed_ = 0.0f;
    if (bar) bar->SetFillAmount(0.0f);
}

void FakeLoadingBar::Update() {
    elapsed_ += Time::deltaTime();
    if (bar) bar->SetFillAmount(seconds > 0.0f ? elapsed_ / seconds : 1.0f);
}
