/*
 * Holds at most one handler per purpose in a table shared by the whole process. Register stores it
 * under a fresh id, which the returned link carries, and resetting or destroying the link takes
 * the entry out again. Nothing here locks, so all calls belong on one thread.
 */
#include "services/RewardHandlers.h"

#include <map>

namespace {
struct Entry {
    int id = 0;
    RewardHandlers::Handler handler;
};
struct Table {
    std::map<int, Entry> byPurpose; // keyed by the purpose's number, so unknown values fit too
    int lastId = 0;
};
Table& table() {
    static Table t;
    return t;
}
} // namespace

RewardHandlerLink& RewardHandlerLink::operator=(RewardHandlerLink&& other) noexcept {
    if (this != &other) {
        Reset();
        purpose_ = other.purpose_;
        id_ = other.id_;
        // Left with its id, the moved-from link would unregister the handler on its own
        // destruction.
        other.id_ = 0;
    }
    return *this;
}

void RewardHandlerLink::Reset() {
    if (id_ == 0) return;
    RewardHandlers::Unregister(purpose_, id_);
    id_ = 0;
}

RewardHandlerLink RewardHandlers::Register(RewardedAdPurpose purpose, Handler handler) {
    if (!handler) return {};
    Table& t = table();
    t.byPurpose[static_cast<int>(purpose)] = {++t.lastId, std::move(handler)};
    return RewardHandlerLink(purpose, t.lastId);
}

bool RewardHandlers::Dispatch(RewardedAdPurpose purpose) {
    Table& t = table();
    auto it = t.byPurpose.find(static_cast<int>(purpose));
    if (it == t.byPurpose.end()) return false;
    // a copy: the handler may close its screen, and with it this registration
    Handler handler = it->second.handler;
    handler();
    return true;
}

bool RewardHandlers::HasHandler(RewardedAdPurpose purpose) {
    return table().byPurpose.count(static_cast<int>(purpose)) > 0;
}

void RewardHandlers::Reset() {
    // lastId is kept, so a link from before the reset can never match a later registration.
    table().byPurpose.clear();
}

void RewardHandlers::Unregister(RewardedAdPurpose purpose, int id) {
    Table& t = table();
    auto it = t.byPurpose.find(static_cast<int>(purpose));
    // If screen A holds id 1 and screen B has since registered id 2, A's closing link finds 2 and
    // leaves B's handler alone.
    if (it != t.byPurpose.end() && it->second.id == id) t.byPurpose.erase(it);
}
