// The base of every widget that draws: a colour, whether fingers hit it, and how it turns into draw
// items once its rectangle is laid out.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/RectTransform.h"

class Graphic : public Behaviour {
    PARKYARD_BEHAVIOUR(Graphic)
public:
    Color color = Color::White();
    bool raycastTarget = true; // false: fingers pass through to what lies below

    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }

    // Adds this widget's draw items for its laid-out rectangle, with `alpha` from its canvas groups.
    virtual void Draw(UiDrawList& out, const RectTransform::Layout& layout, float alpha) const = 0;

    // The colour a selectable's state lays over this graphic (multiplied), white when none.
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

protected:
    void OnAttached() override;
    // Colour after the tint and the groups' alpha.
    Color DrawColor(float alpha) const;

    // Placement of an unturned rectangle in the renderer's space (top-left origin, y down) plus the
    // clockwise turn about its pivot.
    struct Placement {
        UiRect rect;
        Vector2 pivot{0.5f, 0.5f};
        float rotationDegrees = 0;
        float verticalScale = 1; // screen pixels per reference unit, upwards
    };
    static Placement Place(const RectTransform::Layout& layout);

private:
    Color tint_ = Color::White();
};
