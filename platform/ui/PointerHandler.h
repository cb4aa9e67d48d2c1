// The side of a widget that the event system talks to: which pointer events it takes and what it
// does with them. Widgets mix it in next to their Behaviour base.
#pragma once

#include "platform/ui/PointerEventData.h"

class PointerHandler {
public:
    enum Events : unsigned {
        kPointerDown = 1u << 0,
        kPointerUp = 1u << 1,
        kPointerClick = 1u << 2,
        kDrag = 1u << 3, // drag and end of drag
    };
    // The events this handler answers; the event system delivers a finger's press, click and drag
    // to the nearest object, from the one hit upwards, that answers them.
    virtual unsigned HandledPointerEvents() const = 0;
    // False: a drag starts with the first movement instead of after the drag threshold.
    virtual bool UsesDragThreshold() const { return true; }

    virtual void OnPointerDown(PointerEventData& /*data*/) {}
    virtual void OnPointerUp(PointerEventData& /*data*/) {}
    virtual void OnPointerClick(PointerEventData& /*data*/) {}
    virtual void OnDrag(PointerEventData& /*data*/) {}
    virtual void OnEndDrag(PointerEventData& /*data*/) {}

protected:
    ~PointerHandler() = default;
};
