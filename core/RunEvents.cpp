// The run's channel: subscriptions kept in order, removal during delivery by tombstones swept once
// the outermost delivery ends.
#include "core/RunEvents.h"

#include <algorithm>

namespace {
struct Entry {
    int id = 0;
    RunEvents::Handler handler; // empty once unsubscribed
};

struct Channel {
    std::vector<Entry> entries;
    int lastId = 0;
    int depth = 0; // deliveries under way; a handler may publish in turn
    RunEvent last; // the run's last moment, for stamping a hit
};

Channel& channel() {
    static Channel c;
    return c;
}

void Sweep(Channel& c) {
    if (c.depth == 0) std::erase_if(c.entries, [](const Entry& e) { return !e.handler; });
}
} // namespace

RunSubscription& RunSubscription::operator=(RunSubscription&& other) noexcept {
    if (this != &other) {
        Reset();
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void RunSubscription::Reset() {
    if (id_ == 0) return;
    RunEvents::Unsubscribe(id_);
    id_ = 0;
}

RunSubscription RunEvents::Subscribe(Handler handler) {
    Channel& c = channel();
    if (!handler) return {};
    c.entries.push_back({++c.lastId, std::move(handler)});
    return RunSubscription(c.lastId);
}

void RunEvents::Unsubscribe(int id) {
    Channel& c = channel();
    for (Entry& e : c.entries)
        if (e.id == id) e.handler = nullptr;
    Sweep(c);
}

void RunEvents::Publish(const RunEvent& event) {
    Channel& c = channel();
    if (event.moment != RunMoment::hurdleHit) c.last = event;
    ++c.depth;
    // Entries added meanwhile sit past `count`; the vector may grow, so index rather than iterate.
    const size_t count = c.entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (!c.entries[i].handler) continue;
        // A copy: the handler may unsubscribe itself and so empty its own entry while it runs.
        Handler h = c.entries[i].handler;
        h(event);
    }
    --c.depth;
    Sweep(c);
}

void RunEvents::ReportHurdleHit(GameObject* car, Vector3 point) {
    RunEvent hit = channel().last;
    hit.moment = RunMoment::hurdleHit;
    hit.car = car;
    hit.point = point;
    Publish(hit);
}

int RunEvents::subscriberCount() {
    const auto& entries = channel().entries;
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [](const Entry& e) { return static_cast<bool>(e.handler); }));
}

void RunEvents::Reset() {
    Channel& c = channel();
    for (Entry& e : c.entries)
        e.handler = nullptr;
    Sweep(c);
    c.last = {};
}
