// The base of widgets a finger works: an interactable switch and the colour tints that show the
// normal, highlighted (mouse over), pressed and disabled states on a target graphic.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.961f, 0.961f, 0.961f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
};

class Selectable : public Behaviour, public PointerHandler {
    PARKYARD_BEHAVIOUR(Selectable)
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    bool navigable = true; // the keyboard and controller focus may visit it
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Handle<Graphic> targetGraphic; // tinted by the state; the graphic on this object when unset

    // Interactable and not locked by a canvas group above it.
    bool IsInteractable() const;
    State currentState() const;
    // Lays the state's tint on the target graphic; the UI's frame step calls it before drawing.
    void ApplyTint();

    unsigned HandledPointerEvents() const override { return kPointerDown | kPointerUp; }
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    // The focused widget is pressed with Return or a controller's A.
    virtual void Submit() {}
    // A left (-1) or right (1) key on the focused widget: true when the widget takes it (a slider
    // moves), false to let the focus move on.
    virtual bool TakeSideways(int /*sign*/) { return false; }
    // Set each frame by the event system: the mouse rests over this widget.
    void SetHovered(bool hovered) { hovered_ = hovered; }

    static void Describe(TypeBuilder<Selectable>& t);

protected:
    void OnDisable() override;

private:
    int pressCount_ = 0; // fingers that went down on this widget and are still down
    bool hovered_ = false;
};
