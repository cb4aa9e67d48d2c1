// The --inspect overlay of window runs: F1 shows or hides a panel in the top-left corner that lists
// the widgets and the 3D object under the pointer with their exposed fields. It draws after the
// widgets, so it lies over the game; while hidden it only watches for F1.
#pragma once

#include "app/inspect/InspectLines.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/render/UiDrawList.h"

#include <optional>
#include <vector>

class Inspector : public EngineModule {
public:
    // Registers the overlay with the engine, after the modules already there (the widgets) and before
    // the renderer, which the window loop adds last. With a point (pixels, bottom-left origin) the
    // overlay starts shown and looks there instead of at the pointer, so a screenshot run, which can
    // neither press F1 nor hold a mouse still under a virtual display, shows a chosen spot.
    static void Install(std::optional<Vector2> pinnedAt = std::nullopt);

    // Hidden until F1 unless pinned at a point (see Install).
    explicit Inspector(std::optional<Vector2> pinnedAt) : shown_(pinnedAt.has_value()), pinned_(pinnedAt) {}
    bool shown() const { return shown_; }
    // Toggles on F1 and, while shown, hands this frame's panel to the renderer.
    void Render() override;

    // What lies under a screen point (pixels, bottom-left origin).
    struct Targets {
        // The topmost widget that takes pointers first, then every other shown widget whose rectangle
        // holds the point, topmost first.
        std::vector<GameObject*> widgets;
        // The object whose collider the current camera's ray meets first, and the object of its
        // rigidbody when that is another (a car body's root); empty without a camera or a hit.
        std::vector<GameObject*> hit;
        float hitDistance = 0; // metres from the camera
    };
    static Targets TargetsAt(Vector2 point);
    // The overlay's text for a point: a title, then the lines of every target.
    static std::vector<InspectLine> LinesAt(Vector2 point);
    // The lines as a panel at the top-left of a screen of that size: a translucent backing, then one
    // text run per line. Lines that do not fit the height give way to a last one saying how many.
    static UiDrawList Panel(const std::vector<InspectLine>& lines, Vector2 screenSize);

private:
    bool shown_;
    std::optional<Vector2> pinned_;
};
