// The one active renderer, and the hand-over point for the widget layer's draw lists.
#include "platform/render/Renderer.h"

#include <cassert>

namespace {
Renderer* gActive = nullptr;
} // namespace

Renderer::Renderer() {
    assert(!gActive && "a second renderer was created while one exists");
    gActive = this;
}

Renderer::~Renderer() {
    if (gActive == this) gActive = nullptr;
}

Renderer* Renderer::active() {
    return gActive;
}

bool UiDrawListWanted() { return gActive != nullptr; }

void SubmitUiDrawList(UiDrawList list) {
    if (gActive) gActive->SubmitUi(std::move(list));
}
