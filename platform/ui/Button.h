// A button: a click (a finger down and up on it) runs its onClick bindings while it is
// interactable.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class Button : public Selectable {
    PARKYARD_BEHAVIOUR(Button)
public:
    using BaseType = Selectable;
    UiEvent<> onClick;

    unsigned HandledPointerEvents() const override { return kPointerDown | kPointerUp | kPointerClick; }
    void OnPointerClick(PointerEventData& data) override;
    void Submit() override; // a click
};
