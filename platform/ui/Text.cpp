// Labels: one text run each, its size scaled with the canvas like everything else.
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

// Turns a label into one UiText item at the end of the draw list, or into nothing when it is
// transparent, empty or without area.
PARKYARD_REGISTER(Text);

void Text::Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
}

void Text::Draw(UiDrawList& out, const RectTransform::Layout& layout, float alpha) const {
    Color c = DrawColor(alpha);
    if (c.a <= 0.0f || text.empty()) return;
    Placement p = Place(layout);
    if (p.rect.width <= 0 || p.rect.height <= 0) return;
    UiText t;
    t.rect = p.rect;
    t.text = text;
    // Size 14 at a vertical scale of 0.5 gives 7; the floor of 1 stops a tiny scale from rounding
    // to 0.
    t.fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * p.verticalScale)));
    t.color = c;
    t.align = alignment;
    t.wrap = wrap;
    t.bold = bold;
    t.rotationDegrees = p.rotationDegrees;
    out.items.emplace_back(std::move(t));
}
