// The list of scene text the renderer draws, and the alignment arithmetic it shares with the
// interface's text.
#include "platform/render/TextMesh.h"

#include "platform/engine/GameObject.h"

#include <algorithm>

namespace {
// Each component enters one function-local static list on attach and leaves it on detach or
// destruction, so no pointer to a destroyed text stays behind. Hidden texts remain listed;
// isVisible() tells them apart.
std::vector<TextMesh*>& Texts() {
    static std::vector<TextMesh*> texts;
    return texts;
}
} // namespace

TextMesh::~TextMesh() {
    Unlist();
}

bool TextMesh::isVisible() const {
    const GameObject* go = gameObject();
    return enabled && !text.empty() && color.a > 0 && go && go->activeInHierarchy() &&
           !go->IsBeingDestroyed();
}

const std::vector<TextMesh*>& TextMesh::All() {
    return Texts();
}

Vector2 TextMesh::AlignmentFactors(UiAlign align) {
    int i = static_cast<int>(align);
    // Relies on the enum running row by row, three to a row: value 5 gives 5 % 3 = 2 and 5 / 3 =
    // 1, so (1, 0.5), the middle of the right edge.
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

TextLineAlign TextMesh::LineAlignment(UiAlign align) {
    switch (static_cast<int>(align) % 3) {
    case 1:
        return TextLineAlign::Center;
    case 2:
        return TextLineAlign::Right;
    default:
        return TextLineAlign::Left;
    }
}

void TextMesh::OnAttached() {
    Texts().push_back(this);
}

void TextMesh::OnDetached() {
    Unlist();
}

void TextMesh::Unlist() {
    auto& list = Texts();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}
