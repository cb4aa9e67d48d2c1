// The root of a screen of widgets: lays its rectangle over the whole window, scaled from the
// 1920 x 1080 reference so a layout keeps its proportions on any window, and orders itself among
// the other canvases. A canvas below another canvas is an ordinary rectangle of its parent.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/ui/RectTransform.h"

class Canvas : public Behaviour {
    PARKYARD_BEHAVIOUR(Canvas)
public:
    int sortingOrder = 0;                    // higher draws on top and takes pointers first
    Vector2 referenceResolution{1920, 1080}; // the size a layout is made for
    float matchWidthOrHeight = 0.5f;         // 0: scale with the width, 1: with the height
    // Scale by the smaller of the two instead, so the whole reference rectangle always fits: a phone
    // wider than 16:9 or a tablet narrower shows every widget, with room to spare on the long side.
    bool expand = false;

    // Window pixels per reference unit.
    float scaleFactor() const;
    // True when no canvas sits above this one.
    bool isRootCanvas() const;
    // The whole window in reference units, origin at the bottom-left.
    RectTransform::Layout RootLayout() const;

protected:
    void OnAttached() override;
};
