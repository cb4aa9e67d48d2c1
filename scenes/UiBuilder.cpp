// Widget shorthand for scene builders.
#include "scenes/UiBuilder.h"

#include "scenes/UiSprites.h"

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

Place At(float ax, float ay, float x, float y, float w, float h) {
    return {{ax, ay}, {x, y}, {w, h}};
}

Text* Label(const std::string& name, Transform* parent, const Place& place, const std::string& text, int size,
            Color color, bool bold, TextAnchor align) {
    Text* t = MakeText(name, parent, place, text, size, color, align);
    t->bold = bold;
    return t;
}

Button* PanelButton(const std::string& operation, Transform* parent, float y, const std::string& label,
                    Behaviour* target, Color color, float width, const std::string& name) {
    Button* b = MakeButton(name.empty() ? operation : name, parent, At(0.5f, 0.5f, 0, y, width, 96), label,
                           target, operation, {}, color);
    b->GetComponent<Image>()->sprite = UiSprites::kRounded;
    return b;
}

GameObject* Panel(const std::string& name, Transform* canvas, Vector2 cardSize, Transform** card, Color dim) {
    GameObject* panel = MakeStretched(name, canvas);
    panel->AddComponent<Image>()->color = dim; // also keeps fingers off whatever lies below
    Image* c = MakeImage("card", panel->transform(), At(0.5f, 0.5f, 0, 0, cardSize.x, cardSize.y),
                         colors::kCardColor, UiSprites::kCard);
    *card = c->transform();
    panel->SetActive(false);
    return panel;
}

Toggle* Switch(const std::string& name, Transform* parent, const Place& place) {
    Image* track = MakeImage(name, parent, place, colors::kGrey, UiSprites::kRounded);
    auto* toggle = track->gameObject()->AddComponent<Toggle>();
    const float w = place.size.x, h = place.size.y, knob = h - 14;
    Image* off = MakeImage("knob", track->transform(), At(0, 0.5f, h / 2, 0, knob, knob), {0.85f, 0.87f, 0.9f, 1},
                           UiSprites::kDisc);
    Image* on = MakeImage("Checkmark", track->transform(), At(0.5f, 0.5f, 0, 0, w, h), colors::kGreen,
                          UiSprites::kRounded);
    MakeImage("knob", on->transform(), At(1, 0.5f, -h / 2, 0, knob, knob), Color::White(), UiSprites::kDisc);
    for (Image* img : {off, on})
        img->raycastTarget = false;
    toggle->graphic = on->gameObject();
    return toggle;
}

void Coin(Transform* parent, const Place& place) {
    Image* coin = MakeImage("coin", parent, place, colors::kGold, UiSprites::kDisc);
    MakeImage("rim", coin->transform(), At(0.5f, 0.5f, 0, 0, place.size.x, place.size.y),
              {0.78f, 0.55f, 0.08f, 1}, UiSprites::kRing);
}

Image* LoadingScreen(const std::string& name, Transform* canvas, GameObject** panel) {
    *panel = MakeStretched(name, canvas);
    (*panel)->AddComponent<Image>()->color = {0.05f, 0.07f, 0.11f, 1};
    Transform* p = (*panel)->transform();
    Label("title", p, At(0.5f, 0.5f, 0, 80, 900, 120), "LOADING...", 80, Color::White(), true);
    MakeImage("barBack", p, At(0.5f, 0.5f, 0, -40, 820, 40), {0.2f, 0.22f, 0.28f, 1});
    Image* bar = MakeImage("loadingBar", p, At(0.5f, 0.5f, 0, -40, 812, 32), colors::kGold);
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->SetFillAmount(0.0f);
    (*panel)->SetActive(false);
    return bar;
}
} // namespace ui
