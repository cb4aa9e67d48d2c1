// The inspect overlay: what lies under the pointer, gathered and laid out each frame while shown.
#include "app/inspect/Inspector.h"

#include "app/inspect/PointerRay.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr int kFontSize = 16;        // pixels
constexpr float kLineHeight = 20.0f; // pixels
constexpr float kMargin = 8.0f;      // pixels from the screen's edges
constexpr float kPadding = 8.0f;     // pixels inside the backing
constexpr float kIndent = 14.0f;     // pixels per level below an object's path
// No text measuring reaches this layer, so widths are estimated from a generous average advance of
// the interface font at kFontSize; a line too long for the screen is cut with "...".
constexpr float kCharWidth = 9.0f;

// Titles and object paths start at the left edge, behaviours 14 pixels in and fields 28.
float IndentOf(InspectLine::Kind kind) {
    switch (kind) {
    case InspectLine::Kind::Behaviour:
        return kIndent;
    case InspectLine::Kind::Field:
        return 2 * kIndent;
    default:
        return 0;
    }
}

Color ColorOf(InspectLine::Kind kind) {
    switch (kind) {
    case InspectLine::Kind::Title:
        return {1.0f, 0.85f, 0.3f, 1};
    case InspectLine::Kind::Object:
        return {0.55f, 0.85f, 1.0f, 1};
    case InspectLine::Kind::Behaviour:
        return {0.6f, 1.0f, 0.6f, 1};
    default:
        return {0.92f, 0.92f, 0.92f, 1};
    }
}

// Rounds to the nearest whole pixel, so 99.6 reads "100" where a plain cast would give 99.
std::string Pixels(float v) {
    return std::to_string(static_cast<int>(std::lround(v)));
}

void AppendObjects(std::vector<InspectLine>& lines, const std::vector<GameObject*>& objects) {
    for (GameObject* go : objects) {
        std::vector<InspectLine> more = InspectLines(*go);
        lines.insert(lines.end(), more.begin(), more.end());
    }
}
} // namespace

void Inspector::Install(std::optional<Vector2> pinnedAt) {
    // The engine is handed a pointer, so the overlay is static to outlive this call. A static's
    // initializer runs only once; the assignment below is what applies `pinnedAt`.
    static Inspector inspector(std::nullopt);
    inspector = Inspector(pinnedAt);
    Engine::Get().AddModule(&inspector);
}

void Inspector::Render() {
    // F1 is read before the early return; otherwise a hidden overlay could not be brought back.
    if (Input::GetKeyDown(KeyCode::F1)) shown_ = !shown_;
    if (!shown_ || !UiDrawListWanted()) return;
    Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // A pinned point wins over the mouse. With neither, the panel shows only a hint.
    std::optional<Vector2> point = pinned_;
    if (!point && Input::mousePresent()) point = Input::mousePosition();
    std::vector<InspectLine> lines =
        point ? LinesAt(*point)
              : std::vector<InspectLine>{
                    {InspectLine::Kind::Title, "inspect (F1 hides): move the pointer over the window"}};
    SubmitUiDrawList(Panel(lines, screen));
}

Inspector::Targets Inspector::TargetsAt(Vector2 point) {
    Targets t;
    // This widget goes in first, and the search in the loop below keeps it from being listed
    // again.
    if (GameObject* top = EventSystem::RaycastAt(point)) t.widgets.push_back(top);
    CanvasWalk walk = CanvasWalk::Collect();
    // Walked backwards to list the topmost first. An object with several graphics under the point
    // is entered once.
    for (auto n = walk.graphics.rbegin(); n != walk.graphics.rend(); ++n) {
        GameObject* go = n->graphic->gameObject();
        if (n->layout.Contains(point) && std::find(t.widgets.begin(), t.widgets.end(), go) == t.widgets.end())
            t.widgets.push_back(go);
    }
    if (Camera* camera = Camera::current()) {
        Transform* pose = camera->transform();
        PointerRay ray = RayThroughScreenPoint(
            pose->position(), pose->rotation(), camera->fieldOfView,
            {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, point);
        RaycastHit hit;
        // The far clip plane bounds the ray, so a collider beyond the camera's view distance is
        // not reported.
        if (Physics::Raycast(ray.origin, ray.direction, hit, camera->farClipPlane)) {
            t.hit.push_back(hit.collider->gameObject());
            Rigidbody* body = hit.rigidbody();
            // The body may be missing, or sit on the collider's own object, which is already
            // listed.
            if (body && body->gameObject() != t.hit.front()) t.hit.push_back(body->gameObject());
            t.hitDistance = hit.distance;
        }
    }
    return t;
}

std::vector<InspectLine> Inspector::LinesAt(Vector2 point) {
    using Kind = InspectLine::Kind;
    Targets targets = TargetsAt(point);
    std::vector<InspectLine> lines{
        {Kind::Title, "inspect (F1 hides) at " + Pixels(point.x) + ", " + Pixels(point.y)}};
    if (!targets.widgets.empty()) {
        lines.push_back({Kind::Title, "widgets, topmost first"});
        AppendObjects(lines, targets.widgets);
    }
    if (!targets.hit.empty()) {
        char distance[32];
        // One decimal is kept: 12.34 shows as "12.3 m".
        std::snprintf(distance, sizeof distance, "%.1f", targets.hitDistance);
        lines.push_back({Kind::Title, std::string("3D object at ") + distance + " m"});
        AppendObjects(lines, targets.hit);
    }
    if (targets.widgets.empty() && targets.hit.empty())
        lines.push_back({Kind::Title, "nothing under the pointer"});
    return lines;
}

UiDrawList Inspector::Panel(const std::vector<InspectLine>& lines, Vector2 screenSize) {
    float maxWidth = std::max(0.0f, screenSize.x - 2 * kMargin);
    // How many characters fit a width once the padding on both sides is taken off; the max keeps a
    // negative width from reaching the unsigned cast.
    auto fits = [](float availableWidth) {
        return static_cast<size_t>(std::max(0.0f, availableWidth - 2 * kPadding) / kCharWidth);
    };
    // Whole lines only: a screen 720 pixels high leaves 720 - 16 - 16 = 688, which holds 34 lines.
    // Below 52 pixels there is room for none, and the panel comes back empty.
    size_t room =
        static_cast<size_t>(std::max(0.0f, screenSize.y - 2 * kMargin - 2 * kPadding) / kLineHeight);
    std::vector<InspectLine> shown(lines.begin(),
                                   lines.begin() + static_cast<long>(std::min(room, lines.size())));
    if (shown.size() < lines.size() && !shown.empty()) {
        // The notice takes the place of the last line that fitted, so that line counts as left out
        // too. With 50 lines and room for 34, 33 stay and the notice says 50 - 34 + 1 = 17.
        size_t left = lines.size() - shown.size() + 1;
        shown.back() = {InspectLine::Kind::Title, "... " + std::to_string(left) + " more lines"};
    }

    UiDrawList list;
    if (shown.empty()) return list;
    float width = 0;
    for (InspectLine& line : shown) {
        // On a screen 1280 pixels wide maxWidth is 1264, so a field line gets (1264 - 28 - 16) /
        // 9, or 135 characters.
        size_t chars = fits(maxWidth - IndentOf(line.kind));
        if (line.text.size() > chars) {
            // Leaves room for the three dots: with 135 characters allowed, at most 132 bytes of
            // text stay. With three or fewer allowed, only the dots remain.
            size_t cut = chars > 3 ? chars - 3 : 0;
            // never inside a UTF-8 sequence
            while (cut > 0 && (static_cast<unsigned char>(line.text[cut]) & 0xC0) == 0x80)
                --cut;
            line.text = line.text.substr(0, cut) + "...";
        }
        // Measured after the cut, so the panel is as wide as its longest line as shown. size()
        // counts bytes, so text outside ASCII is estimated wider than its character count.
        width = std::max(width, IndentOf(line.kind) + static_cast<float>(line.text.size()) * kCharWidth);
    }
    // The cap matters on very narrow screens, where the dots alone can be wider than the space
    // left.
    width = std::min(width + 2 * kPadding, maxWidth);
    float height = static_cast<float>(shown.size()) * kLineHeight + 2 * kPadding;

    UiQuad backing;
    // Panel positions count downwards from the top-left corner, unlike the looked-at point, whose
    // origin is bottom-left.
    backing.rect = {kMargin, kMargin, width, height};
    backing.color = {0.0f, 0.0f, 0.0f, 0.72f};
    // The backing goes in ahead of the text so that the lines lie over it.
    list.items.push_back(backing);
    float y = kMargin + kPadding;
    for (const InspectLine& line : shown) {
        UiText text;
        float indent = IndentOf(line.kind);
        // The indent moves the left edge and is taken off the width, so every line ends at the
        // same right edge. In a panel 200 wide, a field starts at 44 and is 156 wide, ending at
        // 200, 8 pixels inside the backing.
        text.rect = {kMargin + kPadding + indent, y, width - 2 * kPadding - indent, kLineHeight};
        text.text = line.text;
        text.fontSize = kFontSize;
        text.color = ColorOf(line.kind);
        // Each line has a fixed slot of kLineHeight, so a wrapped one would run into the next.
        text.wrap = false;
        text.bold = line.kind == InspectLine::Kind::Object;
        list.items.push_back(std::move(text));
        y += kLineHeight;
    }
    return list;
}
