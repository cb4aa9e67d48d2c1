// Shorthand for scene builders that lay out widgets: canvases, panels, images, labels and buttons
// against the 1920 x 1080 reference, each object named as the scene's wiring expects.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <string>

namespace ui {
// The house look: every screen takes its colours from here.
namespace colors {
inline constexpr Color kCardColor{0.07f, 0.10f, 0.16f, 0.97f}; // the modal panels' cards
inline constexpr Color kInset{0.03f, 0.05f, 0.09f, 0.55f};     // a well inside a card
inline constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.55f};          // the yard behind a modal panel
inline constexpr Color kBlue{0.15f, 0.45f, 0.85f, 1};
inline constexpr Color kGreen{0.16f, 0.62f, 0.30f, 1};
inline constexpr Color kRed{0.80f, 0.18f, 0.14f, 1};
inline constexpr Color kAlarm{0.86f, 0.12f, 0.10f, 0.92f}; // a display that warns
inline constexpr Color kAmber{0.98f, 0.52f, 0.12f, 1};     // a display that cautions, short of a warning
inline constexpr Color kGrey{0.30f, 0.33f, 0.38f, 1};
inline constexpr Color kGold{1.0f, 0.80f, 0.20f, 1};
inline constexpr Color kCaption{0.75f, 0.82f, 0.95f, 1}; // small captions over values
inline constexpr Color kHud{0.03f, 0.05f, 0.09f, 0.62f}; // the play panel's boxes over the yard
inline constexpr Color kFocus{1.0f, 0.80f, 0.20f, 1};    // the keyboard and controller focus ring
} // namespace colors

// Where a widget hangs inside its parent: an anchor point (0..1 on each axis, bottom-left origin),
// an offset from it in reference units and a size.
struct Place {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 offset{0, 0};
    Vector2 size{200, 100};
};

// A canvas; the first one also gives the keyboard and controller focus its ring: a gold band a
// little out from the focused widget, edged in the cards' dark blue.
Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0);
// An object with a rectangle only (a group or panel root without a picture).
GameObject* MakeRect(const std::string& name, Transform* parent, const Place& place);
// A rectangle that fills its parent, `inset` units in from every edge.
GameObject* MakeStretched(const std::string& name, Transform* parent, float inset = 0);
Image* MakeImage(const std::string& name, Transform* parent, const Place& place, Color color = Color::White(),
                 const std::string& sprite = "");
Text* MakeText(const std::string& name, Transform* parent, const Place& place, const std::string& text,
               int fontSize = 40, Color color = Color::White(),
               TextAnchor alignment = TextAnchor::MiddleCenter);
// An image with a button and a centred label child named "Text"; the click runs `operation` of
// `target` (with `argument` when given) if a target is passed.
Button* MakeButton(const std::string& name, Transform* parent, const Place& place, const std::string& label,
                   Behaviour* target = nullptr, const std::string& operation = "", Value argument = {},
                   Color color = {0.15f, 0.45f, 0.85f, 1});

// The house pieces every screen is made of.
Place At(float ax, float ay, float x, float y, float w, float h);
Text* Label(const std::string& name, Transform* parent, const Place& place, const std::string& text, int size,
            Color color = Color::White(), bool bold = false, TextAnchor align = TextAnchor::MiddleCenter);
// The house button: a rounded face (a round one with `round`) with a sheen over its top and a darker
// lip along its bottom, a bold centred label named "Text", and a click that runs `operation` of
// `target` (with `argument` when given).
Button* RoundButton(const std::string& name, Transform* parent, const Place& place, const std::string& label,
                    Behaviour* target, const std::string& operation, Color color, Value argument = {},
                    bool round = false);
// Lays the house button's sheen and lip over `face` (a rounded or, with `round`, a round image).
void Raise(Image* face, bool round = false);
// A rounded button of the panels, centred `y` units above its parent's middle, that calls `operation`
// of `target`; named after the operation unless `name` is given.
Button* PanelButton(const std::string& operation, Transform* parent, float y, const std::string& label,
                    Behaviour* target, Color color = colors::kBlue, float width = 460,
                    const std::string& name = "");
// A panel over the whole canvas: a dimmed (or, for loading, opaque) backdrop and a card in the middle,
// returned in `card`. The panel starts hidden.
GameObject* Panel(const std::string& name, Transform* canvas, Vector2 cardSize, Transform** card,
                  Color dim = colors::kDim);
// An on/off switch: a grey track with its knob at the left, covered while on by a green track with the
// knob at the right (the toggle's graphic, named "Checkmark"). `place.size` is the track's, about 2:1.
Toggle* Switch(const std::string& name, Transform* parent, const Place& place);
// A gold coin: a disc with a darker rim.
void Coin(Transform* parent, const Place& place);
// A loading screen over everything, hidden; the returned bar (named "loadingBar") fills as a load goes on.
Image* LoadingScreen(const std::string& name, Transform* canvas, GameObject** panel);
} // namespace ui
