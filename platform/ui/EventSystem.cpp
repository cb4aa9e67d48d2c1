// Pointer routing: a press goes up the hierarchy from the hit graphic to the first object that takes
// it, and every taker on that object hears it; the press, drag and click follow the finger from
// there until it lifts.
#include "platform/ui/EventSystem.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFocus.h"

#include <algorithm>
#include <vector>

namespace {

struct Pointer {
    PointerEventData data;
    Handle<GameObject> press; // receives the release and, if still under the finger, the click
    Handle<GameObject> drag;  // receives the drag and the end of the drag
    bool eligibleForClick = false;
    bool seen = false; // still reported by the input this frame
};

std::vector<Pointer> gPointers;
float gDragThreshold = 10.0f;
std::vector<Handle<Selectable>> gHovered;

PointerHandler* AsHandler(Component* c, unsigned event) {
    auto* handler = dynamic_cast<PointerHandler*>(c);
    if (!handler || !(handler->HandledPointerEvents() & event)) return nullptr;
    auto* b = dynamic_cast<Behaviour*>(c);
    return b && b->isActiveAndEnabled() ? handler : nullptr;
}

// The first object from `go` upwards that takes `event`.
GameObject* HandlerObject(GameObject* go, unsigned event) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (AsHandler(c.get(), event)) return t->gameObject();
    return nullptr;
}

template <class F> void Send(GameObject* go, unsigned event, F&& call) {
    if (!go || !go->activeInHierarchy()) return;
    std::vector<Component*> takers;
    for (const auto& c : go->components())
        if (AsHandler(c.get(), event)) takers.push_back(c.get());
    for (Component* c : takers)
        if (PointerHandler* h = AsHandler(c, event)) call(*h);
}

GameObject* HitAt(const CanvasWalk& walk, Vector2 p) {
    for (auto it = walk.graphics.rbegin(); it != walk.graphics.rend(); ++it)
        if (it->graphic->raycastTarget && it->blocksRaycasts && it->layout.Contains(p))
            return it->graphic->gameObject();
    return nullptr;
}

Pointer* FindPointer(int id) {
    for (Pointer& p : gPointers)
        if (p.data.pointerId == id) return &p;
    return nullptr;
}

void Press(const CanvasWalk& walk, const Touch& t) {
    Pointer& p = gPointers.emplace_back();
    p.data.pointerId = t.fingerId;
    p.data.position = p.data.pressPosition = t.position;
    p.seen = true;
    GameObject* over = HitAt(walk, t.position);
    GameObject* press = HandlerObject(over, PointerHandler::kPointerDown);
    if (!press) press = HandlerObject(over, PointerHandler::kPointerClick);
    p.press = press;
    p.drag = HandlerObject(over, PointerHandler::kDrag);
    p.eligibleForClick = press != nullptr;
    PointerEventData& data = p.data; // handlers cannot add pointers, so the reference holds
    Send(press, PointerHandler::kPointerDown, [&](PointerHandler& h) { h.OnPointerDown(data); });
}

void Move(Pointer& p, const Touch& t) {
    p.data.position = t.position;
    p.data.delta = t.deltaPosition;
    GameObject* drag = p.drag.Get();
    if (!drag || t.deltaPosition == Vector2(0.0f)) return;
    if (!p.data.dragging) {
        bool threshold = true;
        for (const auto& c : drag->components())
            if (auto* h = AsHandler(c.get(), PointerHandler::kDrag))
                threshold = threshold && h->UsesDragThreshold();
        if (threshold && glm::length(t.position - p.data.pressPosition) < gDragThreshold) return;
        p.data.dragging = true;
        // a drag taken by another object cancels the press
        if (GameObject* press = p.press.Get(); press && press != drag) {
            Send(press, PointerHandler::kPointerUp, [&](PointerHandler& h) { h.OnPointerUp(p.data); });
            p.press.Reset();
            p.eligibleForClick = false;
        }
    }
    Send(drag, PointerHandler::kDrag, [&](PointerHandler& h) { h.OnDrag(p.data); });
}

void Release(const CanvasWalk& walk, Pointer& p, const Touch& t) {
    p.data.position = t.position;
    p.data.delta = t.deltaPosition;
    GameObject* press = p.press.Get();
    Send(press, PointerHandler::kPointerUp, [&](PointerHandler& h) { h.OnPointerUp(p.data); });
    GameObject* clickTaker = HandlerObject(HitAt(walk, t.position), PointerHandler::kPointerClick);
    if (press && p.eligibleForClick && press == clickTaker)
        Send(press, PointerHandler::kPointerClick, [&](PointerHandler& h) { h.OnPointerClick(p.data); });
    if (p.data.dragging)
        Send(p.drag.Get(), PointerHandler::kDrag, [&](PointerHandler& h) { h.OnEndDrag(p.data); });
}

void UpdateHover(const CanvasWalk& walk) {
    for (const auto& h : gHovered)
        if (Selectable* s = h.Get()) s->SetHovered(false);
    gHovered.clear();
    GameObject* over = Input::mousePresent() ? HitAt(walk, Input::mousePosition()) : nullptr;
    for (Transform* t = over ? over->transform() : nullptr; t; t = t->parent()) {
        if (auto* s = t->gameObject()->GetComponent<Selectable>(); s && s->isActiveAndEnabled()) {
            s->SetHovered(true);
            gHovered.emplace_back(s);
            return;
        }
    }
}

} // namespace

float EventSystem::dragThreshold() {
    return gDragThreshold;
}
void EventSystem::SetDragThreshold(float pixels) {
    gDragThreshold = std::max(0.0f, pixels);
}

GameObject* EventSystem::RaycastAt(Vector2 screenPoint) {
    return HitAt(CanvasWalk::Collect(), screenPoint);
}

GameObject* EventSystem::RaycastIn(const CanvasWalk& walk, Vector2 screenPoint) {
    return HitAt(walk, screenPoint);
}

std::optional<Vector2> EventSystem::ScreenCentreOf(GameObject* go, std::string& why) {
    if (!go) {
        why = "no object";
        return std::nullopt;
    }
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) {
        why = "'" + go->name + "' is not a widget (it has no RectTransform)";
        return std::nullopt;
    }
    if (!go->activeInHierarchy()) {
        why = "'" + go->name + "' is not shown (it or a parent is inactive)";
        return std::nullopt;
    }
    RectTransform::Layout l = rt->layout();
    return l.ToScreen(l.rect.center());
}

void EventSystem::Process() {
    // Nothing touches the screen and no mouse hovers it: no widget can be reached, so skip the walk
    // (headless runs and a phone at rest).
    if (Input::touches().empty() && gPointers.empty() && gHovered.empty() && !Input::mousePresent()) return;
    // The walk is taken once: handlers that show or hide panels take effect for the next frame's
    // fingers, as on a real screen where the picture changes after the touch.
    CanvasWalk walk = CanvasWalk::Collect();
    for (Pointer& p : gPointers)
        p.seen = false;
    for (const Touch& t : Input::touches()) {
        Pointer* p = FindPointer(t.fingerId);
        if (t.phase == TouchPhase::Began) {
            if (p) { // the input lost this finger's release: finish the old press first
                Release(walk, *p, t);
                p->data.pointerId = -1;
            }
            Press(walk, t);
            continue;
        }
        if (!p) continue;
        if (t.phase == TouchPhase::Ended) {
            Release(walk, *p, t);
        } else {
            p->seen = true;
            Move(*p, t);
        }
    }
    std::erase_if(gPointers, [](const Pointer& p) { return !p.seen; });
    UpdateHover(walk);
}

void EventSystem::Reset() {
    gPointers.clear();
    gHovered.clear();
    UiFocus::Reset();
}
