// The renderer's side of the hand-over, for tests: keeps the last list.
#include "platform/render/UiDrawList.h"

UiDrawList gSubmitted;
int gSubmitCount = 0;

bool UiDrawListWanted() { return true; }

void SubmitUiDrawList(UiDrawList list) {
    gSubmitted = std::move(list);
    ++gSubmitCount;
}
