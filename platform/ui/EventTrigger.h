// A list of pointer entries on a widget: each entry names an event (down, up, drag, end of drag)
// and what to call. Entries can be appended and removed at any time, also while one runs.
// The trigger takes every pointer event that reaches its object, whether or not an entry wants it.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvent.h"

#include <functional>
#include <vector>

enum class EventTriggerType { PointerDown, PointerUp, Drag, EndDrag };

class EventTrigger : public Behaviour, public PointerHandler {
    PARKYARD_BEHAVIOUR(EventTrigger)
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerDown;
        UiEvent<PointerEventData&> callback;
    };
    std::vector<Entry> triggers; // run in list order

    // Appends an entry with one listener; the reference holds until the list changes.
    Entry& AddEntry(EventTriggerType type, std::function<void(PointerEventData&)> listener);
    // Removes every entry of that type; returns how many went.
    int RemoveEntries(EventTriggerType type);

    unsigned HandledPointerEvents() const override {
        return kPointerDown | kPointerUp | kPointerClick | kDrag;
    }
    void OnPointerDown(PointerEventData& data) override { Run(EventTriggerType::PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Run(EventTriggerType::PointerUp, data); }
    void OnDrag(PointerEventData& data) override { Run(EventTriggerType::Drag, data); }
    void OnEndDrag(PointerEventData& data) override { Run(EventTriggerType::EndDrag, data); }

private:
    void Run(EventTriggerType type, PointerEventData& data);
};
