// Widget shorthand for scene builders.
#include "scenes/UiBuilder.h"

namespace ui {
namespace {
RectTransform* RectOf(GameObject* go) {
    auto* rt = go->GetComponent<RectTransform>();
    return rt ? rt : go->AddComponent<RectTransform>();
}
} // namespace

Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    auto* c = GameObject::Create(name)->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

GameObject* MakeRect(const std::string& name, Transform* parent, const Place& place) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rt = RectOf(go);
    rt->anchorMin = rt->anchorMax = place.anchor;
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = place.offset;
    rt->sizeDelta = place.size;
    return go;
}

GameObject* MakeStretched(const std::string& name, Transform* parent, float inset) {
    GameObject* go = GameObject::Create(name, parent);
    RectOf(go)->Stretch(inset);
    return go;
}

Image* MakeImage(const std::string& name, Transform* parent, const Place& place, Color color,
                 const std::string& sprite) {
    auto* img = MakeRect(name, parent, place)->AddComponent<Image>();
    img->color = color;
    img->sprite = sprite;
    return img;
}

Text* MakeText(const std::string& name, Transform* parent, const Place& place, const std::string& text,
               int fontSize, Color color, TextAnchor alignment) {
    auto* t = MakeRect(name, parent, place)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->raycastTarget = false; // labels never swallow a finger meant for what lies below
    return t;
}

Button* MakeButton(const std::string& name, Transform* parent, const Place& place, const std::string& label,
                   Behaviour* target, const std::string& operation, Value argument, Color color) {
    Image* img = MakeImage(name, parent, place, color);
    auto* b = img->gameObject()->AddComponent<Button>();
    if (target && !operation.empty()) b->onClick.AddOperation(target, operation, std::move(argument));
    if (!label.empty()) {
        Text* t = MakeText("Text", img->transform(), {{0.5f, 0.5f}, {0, 0}, place.size}, label,
                           static_cast<int>(place.size.y * 0.4f), Color::White());
        t->bold = true;
    }
    return b;
}
} // namespace ui
