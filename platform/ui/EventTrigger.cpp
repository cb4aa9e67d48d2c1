// Event triggers: entries run from a copy, so an entry that edits the list cannot upset the walk.
#include "platform/ui/EventTrigger.h"

#include "platform/ui/CanvasGroup.h"

#include <algorithm>

PARKYARD_REGISTER(EventTrigger);

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type,
                                            std::function<void(PointerEventData&)> listener) {
    Entry& e = triggers.emplace_back();
    e.eventID = type;
    e.callback.AddListener(std::move(listener));
    return e;
}

int EventTrigger::RemoveEntries(EventTriggerType type) {
    return static_cast<int>(std::erase_if(triggers, [type](const Entry& e) { return e.eventID == type; }));
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& data) {
    if (!CanvasGroup::AllowInteraction(gameObject())) return;
    auto entries = triggers;
    for (const Entry& e : entries)
        if (e.eventID == type) e.callback.Invoke(data);
}
