/*
 * Keeps a single registration for the whole program, replaced by each Register call; the raw link
 * is handed out only while its owner's handle resolves.
 */
#include "vehicle/RunLink.h"

#include "platform/engine/Behaviour.h"

namespace {
struct Registration {
    Handle<Behaviour> owner;
    RunLink* link = nullptr;
};
Registration& registration() {
    static Registration r;
    return r;
}
} // namespace

RunLink* RunLink::Current() {
    const Registration& r = registration();
    return r.owner ? r.link : nullptr;
}

void RunLink::Register(Behaviour& owner, RunLink& link) {
    registration() = {Handle<Behaviour>(&owner), &link};
}
