// A coloured or textured rectangle; as a filled image it shows only part of itself, which is how
// bars, gauges and round timers are drawn.
#pragma once

#include "platform/ui/Graphic.h"

#include <string>

class Image : public Graphic {
    PARKYARD_BEHAVIOUR(Image)
public:
    using BaseType = Graphic;
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite; // a texture by name; empty draws the plain colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    // The shown part of a filled image, 0..1.
    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1; a value that is not a number logs and reads as 0.
    void SetFillAmount(float amount);

    void Draw(UiDrawList& out, const RectTransform::Layout& layout, float alpha) const override;
    static void Describe(TypeBuilder<Image>& t);

private:
    float fillAmount_ = 1.0f;
};
