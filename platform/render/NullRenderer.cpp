// Headless rendering: the frame's interface is kept for inspection, nothing is drawn.
#include "platform/render/NullRenderer.h"

void NullRenderer::SubmitUi(UiDrawList list) {
    for (auto& item : list.items)
        pending_.push_back(std::move(item));
}

void NullRenderer::Render() {
    lastUi_ = std::move(pending_);
    pending_.clear();
    ++frames_;
}
