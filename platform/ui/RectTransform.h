// A widget's rectangle: anchors in its parent's rectangle, a pivot, a position and a size, in
// reference units of its canvas (1920 x 1080 scaled to the window). Rotation and scale live on the
// object's Transform (the local angle about the screen normal and the local x/y scale), so moving
// or turning a UI object reads the same as for any other object.
//
// Screen positions are window pixels with the origin at the bottom-left, y up, like touches.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Rect.h"

#include <glm/mat3x3.hpp>

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f}; // 0..1 of the parent's rectangle
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};         // 0..1 of this rectangle; the point it turns about
    Vector2 anchoredPosition{0.0f};    // reference units from the anchors' reference point to the pivot
    Vector2 sizeDelta{100.0f, 100.0f}; // reference units: the size less the anchors' span

    // Where a rectangle sits: its extent in its own space (reference units, origin at the pivot,
    // y up) and the map from that space to screen pixels.
    struct Layout {
        Rect rect;
        glm::mat3 toScreen{1.0f};
        Vector2 ToScreen(Vector2 local) const { return Vector2(toScreen * glm::vec3(local, 1.0f)); }
        // Whether a screen point lies on the rectangle, turned as it is drawn (edges included).
        bool Contains(Vector2 screenPoint) const;
        // Screen-aligned bounds, pixels.
        Rect ScreenBounds() const;
    };

    // Degrees about the screen normal, counter-clockwise, as held by the Transform.
    float rotation() const;
    void SetRotation(float degrees);

    // The rectangle in its own space, reference units, origin at the pivot.
    Rect rect() const { return layout().rect; }
    // The pivot on screen, pixels (z is 0).
    Vector3 position() const;
    // The screen-aligned bounds of the (possibly turned) rectangle, pixels.
    Rect screenRect() const;
    // Whether a screen point lies on the rectangle, turned as it is drawn.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // Convenience for builders: anchors, pivot, position and size in one call.
    void Set(Vector2 anchorMinValue, Vector2 anchorMaxValue, Vector2 pivotValue, Vector2 position,
             Vector2 size);
    // Stretches across the parent, `inset` reference units in from each edge.
    void Stretch(float inset = 0.0f);

    // The full layout, walking up to the canvas. Each call computes it afresh.
    Layout layout() const;
    // This rectangle's layout inside a parent's.
    Layout LayoutIn(const Layout& parent) const;
    // The screen itself, for rectangles without a canvas above them.
    static Layout ScreenLayout();

protected:
    void OnAttached() override;
};
