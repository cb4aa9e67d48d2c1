// A label: a string drawn in the system's sans font, sized in reference units, aligned and wrapped
// inside its rectangle.
#pragma once

#include "platform/ui/Graphic.h"

#include <string>

using TextAnchor = UiAlign;

class Text : public Graphic {
    PARKYARD_BEHAVIOUR(Text)
public:
    using BaseType = Graphic;
    Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

    std::string text;  // UTF-8; '\n' breaks lines
    int fontSize = 14; // reference units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true; // false: long lines run past the rectangle
    bool bold = false;

    void Draw(UiDrawList& out, const RectTransform::Layout& layout, float alpha) const override;
    static void Describe(TypeBuilder<Text>& t);
};
