// The keyboard and controller focus: which widgets it may visit this frame, the keys that move and
// press it, and the ring that shows it.
#include "platform/ui/UiFocus.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>

PARKYARD_REGISTER(NoKeyFocus);

namespace {

struct FocusState {
    Handle<Selectable> focus;
    Handle<Selectable> previous; // the one it had before it had to move on (a list opened, a panel over it)
    bool shown = false;
    FocusRingLook look;
};

FocusState& F() {
    static FocusState f;
    return f;
}

bool UnderNoKeyFocus(GameObject* go) {
    for (Transform* t = go->transform(); t; t = t->parent())
        if (auto* n = t->gameObject()->GetComponent<NoKeyFocus>(); n && n->isActiveAndEnabled()) return true;
    return false;
}

bool IsSelfOrBelow(GameObject* hit, GameObject* go) {
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == go) return true;
    return false;
}

struct Candidates {
    std::vector<Selectable*> widgets;
    std::vector<Vector2> centres;
    int IndexOf(Selectable* s) const {
        auto it = std::find(widgets.begin(), widgets.end(), s);
        return it == widgets.end() ? -1 : static_cast<int>(it - widgets.begin());
    }
};

// The widgets a finger could press at their centre now.
Candidates Collect() {
    CanvasWalk walk = CanvasWalk::Collect();
    Candidates out;
    for (Selectable* s : walk.selectables) {
        if (!s->navigable || !s->IsInteractable() || UnderNoKeyFocus(s->gameObject())) continue;
        auto* rt = s->GetComponent<RectTransform>();
        if (!rt) continue;
        RectTransform::Layout l = rt->layout();
        Vector2 centre = l.ToScreen(l.rect.center());
        if (!IsSelfOrBelow(EventSystem::RaycastIn(walk, centre), s->gameObject())) continue;
        out.widgets.push_back(s);
        out.centres.push_back(centre);
    }
    return out;
}

std::optional<FocusMove> MoveKey() {
    struct Binding {
        KeyCode key;
        PadButton button;
        FocusMove move;
    };
    static constexpr Binding kBindings[] = {
        {KeyCode::UpArrow, PadButton::DpadUp, FocusMove::Up},
        {KeyCode::DownArrow, PadButton::DpadDown, FocusMove::Down},
        {KeyCode::LeftArrow, PadButton::DpadLeft, FocusMove::Left},
        {KeyCode::RightArrow, PadButton::DpadRight, FocusMove::Right},
    };
    for (const Binding& b : kBindings)
        if (Input::GetKeyDown(b.key) || Input::GetPadButtonDown(b.button)) return b.move;
    return std::nullopt;
}

bool SubmitKey() {
    return Input::GetKeyDown(KeyCode::Return) || Input::GetPadButtonDown(PadButton::A);
}

// The press is the focus's: whatever the pressed widget opens must not see it again this frame.
void TakeSubmitKey() {
    Input::UseKeyDown(KeyCode::Return);
    Input::UsePadButtonDown(PadButton::A);
}

Canvas* OutermostCanvas(GameObject* go) {
    Canvas* canvas = nullptr;
    for (Transform* t = go->transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) canvas = c;
    return canvas;
}

// A band round `inner` (screen pixels, y up) `width` wide, as four quads in the renderer's space.
void Band(UiDrawList& list, Rect inner, float width, Color color) {
    const float h = static_cast<float>(Screen::height());
    const float left = inner.x - width, right = inner.x + inner.width;
    const float top = h - (inner.y + inner.height) - width, bottom = h - inner.y;
    const float outerWidth = inner.width + 2 * width;
    auto quad = [&](float x, float y, float w, float hh) {
        UiQuad q;
        q.rect = {x, y, w, hh};
        q.color = color;
        list.items.emplace_back(q);
    };
    quad(left, top, outerWidth, width);            // over the top edge
    quad(left, bottom, outerWidth, width);         // under the bottom edge
    quad(left, top + width, width, inner.height);  // left
    quad(right, top + width, width, inner.height); // right
}

} // namespace

void UiFocus::SetRingLook(const FocusRingLook& look) {
    F().look = look;
}

Selectable* UiFocus::focused() {
    return F().shown ? F().focus.Get() : nullptr;
}

void UiFocus::Reset() {
    F().focus.Reset();
    F().previous.Reset();
    F().shown = false;
}

int UiFocus::Next(const std::vector<Vector2>& centres, int from, std::optional<FocusMove> move) {
    const int n = static_cast<int>(centres.size());
    if (from < 0 || from >= n || !move) {
        int first = -1;
        for (int i = 0; i < n; ++i) {
            if (first < 0) {
                first = i;
                continue;
            }
            const Vector2 a = centres[static_cast<size_t>(i)], b = centres[static_cast<size_t>(first)];
            // rows within a pixel of each other count as one
            if (a.y > b.y + 1.0f || (std::fabs(a.y - b.y) <= 1.0f && a.x < b.x)) first = i;
        }
        return first;
    }
    Vector2 d{0, 0};
    switch (*move) {
    case FocusMove::Up:
        d = {0, 1};
        break;
    case FocusMove::Down:
        d = {0, -1};
        break;
    case FocusMove::Left:
        d = {-1, 0};
        break;
    case FocusMove::Right:
        d = {1, 0};
        break;
    }
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < n; ++i) {
        if (i == from) continue;
        const Vector2 v = centres[static_cast<size_t>(i)] - centres[static_cast<size_t>(from)];
        const float ahead = glm::dot(v, d);
        if (ahead < 1.0f) continue;
        const float sideways = std::fabs(v.x * d.y - v.y * d.x);
        const float score = ahead + 4.0f * sideways; // keeps to the row or column before crossing over
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

void UiFocus::Process() {
    FocusState& f = F();
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began) f.shown = false; // a finger is at work: the ring gives way
    const std::optional<FocusMove> move = MoveKey();
    const bool submit = SubmitKey();
    if (!f.shown && !move && !submit) return;

    const Candidates c = Collect();
    if (c.widgets.empty()) { // nothing to visit: the keys are someone else's here
        if (f.focus) f.previous = f.focus;
        f.focus.Reset();
        return;
    }
    const int at = c.IndexOf(f.focus.Get());
    if (!f.shown || at < 0) {
        // The first key only shows where the focus is. A widget that went away hands the focus back
        // to the one before it, if that shows again (a list closed, a panel left), else to the first.
        if (submit) TakeSubmitKey();
        const int back = f.shown ? c.IndexOf(f.previous.Get()) : -1;
        if (f.shown && f.focus) f.previous = f.focus;
        f.shown = true;
        f.focus = c.widgets[static_cast<size_t>(back >= 0 ? back : Next(c.centres, -1, std::nullopt))];
        return;
    }
    Selectable* current = c.widgets[static_cast<size_t>(at)];
    if (submit) {
        TakeSubmitKey();
        current->Submit();
        return;
    }
    if (!move) return;
    if ((*move == FocusMove::Left || *move == FocusMove::Right) &&
        current->TakeSideways(*move == FocusMove::Left ? -1 : 1))
        return;
    const int next = Next(c.centres, at, move);
    if (next >= 0) f.focus = c.widgets[static_cast<size_t>(next)];
}

void UiFocus::AddRing(UiDrawList& list) {
    Selectable* s = focused();
    if (!s || !s->isActiveAndEnabled()) return;
    auto* rt = s->GetComponent<RectTransform>();
    if (!rt) return;
    const Canvas* canvas = OutermostCanvas(s->gameObject());
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const FocusRingLook& look = F().look;
    Rect r = rt->layout().ScreenBounds();
    const float gap = look.gap * scale, width = look.thickness * scale, shadow = std::max(1.0f, 2.0f * scale);
    r = {r.x - gap, r.y - gap, r.width + 2 * gap, r.height + 2 * gap};
    Band(list, {r.x - width, r.y - width, r.width + 2 * width, r.height + 2 * width}, shadow, look.shadow);
    Band(list, r, width, look.color);
}
