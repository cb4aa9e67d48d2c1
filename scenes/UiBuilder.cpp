// Widget shorthand for scene builders.
#include "scenes/UiBuilder.h"

#include "scenes/UiSprites.h"

#include "platform/ui/UiFocus.h"

namespace ui {
namespace {
// Reuses a RectTransform the object already carries and adds one only when there is none, so
// callers can set the layout without checking for null.
RectTransform* RectOf(GameObject* go) {
    auto* rt = go->GetComponent<RectTransform>();
    return rt ? rt : go->AddComponent<RectTransform>();
}

// White on a dark face, the card's ink on a light one (gold), so a label always reads.
void ButtonLabel(Image* face, Vector2 size, const std::string& label) {
    Color c = face->color;
    // Weighs the face's channels by how bright the eye finds them and ignores its alpha. Gold
    // gives 0.30 + 0.472 + 0.022 = 0.794, above 0.6, so its label is dark; blue gives about 0.40
    // and gets white.
    bool light = 0.30f * c.r + 0.59f * c.g + 0.11f * c.b > 0.6f;
    // The letters take 40% of the button's height, cut to a whole number: a 96 unit button gets
    // size 38.
    Text* t = MakeText("Text", face->transform(), {{0.5f, 0.5f}, {0, 0}, size}, label,
                       static_cast<int>(size.y * 0.4f), light ? colors::kCardColor : Color::White());
    // The card colour is slightly translucent (alpha 0.97), so as ink it has to be made opaque
    // again.
    t->color.a = 1;
    t->bold = true;
}
} // namespace

Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    // The ring's look is set through the class and not on this canvas; each call passes the same
    // values, so the order in which canvases are made does not matter.
    UiFocus::SetRingLook({colors::kFocus, {0.03f, 0.05f, 0.09f, 0.85f}, 8.0f, 6.0f});
    auto* c = GameObject::Create(name)->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    c->expand = true; // every screen fits a phone held sideways, however long it is
    return c;
}

GameObject* MakeRect(const std::string& name, Transform* parent, const Place& place) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rt = RectOf(go);
    // Both anchors sit on one point, so sizeDelta is the widget's real size and not a difference
    // from its parent's. Raise reads it back on that understanding. With the pivot in the middle,
    // the offset places the widget's centre, not a corner.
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
    // A click is wired only when both a target and an operation are given; otherwise the button is
    // still made, with nothing attached to onClick.
    if (target && !operation.empty()) b->onClick.AddOperation(target, operation, std::move(argument));
    if (!label.empty()) ButtonLabel(img, place.size, label);
    return b;
}

Button* RoundButton(const std::string& name, Transform* parent, const Place& place, const std::string& label,
                    Behaviour* target, const std::string& operation, Color color, Value argument,
                    bool round) {
    // The empty label keeps MakeButton from adding its text now. The relief has to become a child
    // first, or its sheen and lip would lie over the letters.
    Button* b = MakeButton(name, parent, place, "", target, operation, std::move(argument), color);
    Image* face = b->GetComponent<Image>();
    face->sprite = round ? UiSprites::kDisc : UiSprites::kRounded;
    Raise(face, round);
    if (!label.empty()) ButtonLabel(face, place.size, label);
    return b;
}

// Needs a face placed by a single anchor point, as MakeRect does it: the relief copies sizeDelta,
// which on a stretched face would not be its size. The relief takes no presses, so they reach the
// button beneath.
void Raise(Image* face, bool round) {
    Vector2 size = face->GetComponent<RectTransform>()->sizeDelta;
    const Place whole = At(0.5f, 0.5f, 0, 0, size.x, size.y);
    MakeImage("relief", face->transform(), whole, Color::White(),
              round ? UiSprites::kDiscRelief : UiSprites::kRoundedRelief)
        ->raycastTarget = false;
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
    return RoundButton(name.empty() ? operation : name, parent, At(0.5f, 0.5f, 0, y, width, 96), label,
                       target, operation, color);
}

GameObject* Panel(const std::string& name, Transform* canvas, Vector2 cardSize, Transform** card, Color dim) {
    // The card is a child of the backdrop, so showing or hiding the returned object takes both
    // along. `card` is written without a check and must not be null.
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
    // The knob is 14 units less than the track's height, and its centre lies h / 2 from the end.
    // On a 120 x 60 track it is 46 wide, centred 30 in, which leaves 7 units free at the top,
    // bottom and end. The height must stay above 14.
    const float w = place.size.x, h = place.size.y, knob = h - 14;
    Image* off = MakeImage("knob", track->transform(), At(0, 0.5f, h / 2, 0, knob, knob),
                           {0.85f, 0.87f, 0.9f, 1}, UiSprites::kDisc);
    // Made after the grey knob and as large as the track, so it hides that knob while shown. Its
    // own knob hangs below it, so the toggle has just this one object to switch.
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
    // The disc and the ring pictures share the same outer radius, 62 of 64 pixels, so at equal
    // size the rim ends exactly at the coin's edge.
    MakeImage("rim", coin->transform(), At(0.5f, 0.5f, 0, 0, place.size.x, place.size.y),
              {0.78f, 0.55f, 0.08f, 1}, UiSprites::kRing);
}

// Hands back two things: the hidden root through `panel`, which the caller activates to show the
// screen, and the bar, whose fill amount it raises as loading advances. `panel` must not be null.
Image* LoadingScreen(const std::string& name, Transform* canvas, GameObject** panel) {
    *panel = MakeStretched(name, canvas);
    (*panel)->AddComponent<Image>()->color = {0.05f, 0.07f, 0.11f, 1};
    Transform* p = (*panel)->transform();
    Label("title", p, At(0.5f, 0.5f, 0, 80, 900, 120), "LOADING...", 80, Color::White(), true);
    MakeImage("barBack", p, At(0.5f, 0.5f, 0, -40, 840, 48), {0.2f, 0.22f, 0.28f, 1});
    // The bar is 12 units smaller than its back both ways, which leaves an even 6 unit frame
    // around it.
    Image* bar = MakeImage("loadingBar", p, At(0.5f, 0.5f, 0, -40, 828, 36), colors::kGold);
    // The fill amount only shows on an image of the filled type; it starts at 0, so the bar is
    // empty when the screen first appears.
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->SetFillAmount(0.0f);
    Label("tip", p, At(0.5f, 0.5f, 0, -150, 1400, 60),
          "TIP: line the car up early - small steering beats late corrections.", 34, colors::kCaption);
    (*panel)->SetActive(false);
    return bar;
}
} // namespace ui
