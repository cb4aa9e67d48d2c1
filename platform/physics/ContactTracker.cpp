// From manifolds to OnCollisionEnter/Exit and OnTriggerEnter/Exit. Pairs are kept sorted by the
// registration numbers of their sides, so the order of the notifications repeats from run to run.
#include "platform/physics/ContactTracker.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <limits>

namespace {
// Shapes this close count as touching when a pair starts; Bullet keeps contact points up to about two
// centimetres apart, and a pair ends only once they are all gone.
constexpr float kTouchSlop = 0.01f;

// Puts the lower serial above the higher one, so both argument orders give one key: 7 and 3 give 3
// << 32 | 7. Bit 63 keeps a trigger pair apart from a collision pair with equal serials and sorts
// it after the collisions. The lower serial must stay below 2^31 to leave that bit free.
uint64_t KeyOf(uint32_t a, uint32_t b, bool trigger) {
    if (a > b) std::swap(a, b);
    return (trigger ? (1ull << 63) : 0ull) | (static_cast<uint64_t>(a) << 32) | b;
}

// The objects whose behaviours hear about one side: its body's object first, then its colliders'.
std::vector<GameObject*> Receivers(Rigidbody* body, std::initializer_list<Collider*> colliders) {
    std::vector<GameObject*> out;
    auto add = [&](GameObject* go) {
        // A collider on the body's own object adds nothing new, so that object is told once.
        if (go && std::find(out.begin(), out.end(), go) == out.end()) out.push_back(go);
    };
    if (body) add(body->gameObject());
    for (Collider* c : colliders)
        if (c) add(c->gameObject());
    return out;
}
} // namespace

// Works in stages: manifolds become keyed entries, runs of equal keys become this step's pairs,
// and a walk against the previous step's pairs finds the exits. Callbacks run last, when all the
// lists are complete.
void ContactTracker::Update(btCollisionWorld& world) {
    btCollisionDispatcher& dispatcher = *static_cast<btCollisionDispatcher*>(world.getDispatcher());
    entries_.clear();
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int n = m->getNumContacts();
        // Bullet keeps a manifold while two bounding boxes overlap, so one without points is no
        // contact.
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const btManifoldPoint& first = m->getContactPoint(0);
        Collider* c0 = PhysicsWorld::ColliderOf(o0, first.m_index0);
        Collider* c1 = PhysicsWorld::ColliderOf(o1, first.m_index1);
        if (!c0 || !c1) continue;
        bool trigger = PhysicsWorld::IsTrigger(o0) || PhysicsWorld::IsTrigger(o1);
        Rigidbody* b0 = PhysicsWorld::BodyOf(o0);
        Rigidbody* b1 = PhysicsWorld::BodyOf(o1);
        if (trigger && b0 && b0 == b1) continue; // a body does not enter its own trigger
        // collisions pair bodies (or static colliders); triggers pair colliders
        Side s0{trigger || !b0 ? c0->serial_ : b0->serial_, b0, c0};
        Side s1{trigger || !b1 ? c1->serial_ : b1->serial_, b1, c1};
        float closest = std::numeric_limits<float>::max();
        for (int k = 0; k < n; ++k)
            closest = std::min(closest, m->getContactPoint(k).getDistance());
        // Side a takes the lower serial, whichever way round Bullet holds the two objects.
        bool aIsBody0 = s0.serial < s1.serial;
        entries_.push_back({KeyOf(s0.serial, s1.serial, trigger), i, trigger, aIsBody0, closest,
                            aIsBody0 ? s0 : s1, aIsBody0 ? s1 : s0});
    }
    // Grouping below needs the entries of a pair next to each other. The manifold index settles
    // ties, as std::sort does not keep equal elements in order.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& x, const Entry& y) {
        return x.key != y.key ? x.key < y.key : x.manifold < y.manifold;
    });

    current_.clear();
    points_.clear();
    events_.clear();
    // exits first, so a car crossing from one zone into the next leaves before it enters
    std::vector<Event> enters;
    for (size_t i = 0; i < entries_.size();) {
        size_t end = i;
        float closest = std::numeric_limits<float>::max();
        for (; end < entries_.size() && entries_[end].key == entries_[i].key; ++end)
            closest = std::min(closest, entries_[end].closest);
        const Entry& e = entries_[i];
        bool was = WasTouching(e.key);
        // A new collision needs a gap of at most 0.01 m and a new trigger pair needs none, but a
        // known pair goes on with any point left. At 0.015 m an old contact therefore lasts while
        // a new one does not start, which stops pairs flickering at the limit.
        if (was || closest <= (e.trigger ? 0.0f : kTouchSlop)) {
            current_.push_back({e.key, e.trigger, e.a, e.b});
            if (!was) {
                // The event notes its points by offset, because points_ may reallocate as later
                // pairs add theirs.
                Event enter{e.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, current_.back(),
                            points_.size(), 0};
                if (!e.trigger)
                    for (size_t k = i; k < end; ++k)
                        CollectPoints(dispatcher, entries_[k]);
                enter.pointCount = points_.size() - enter.firstPoint;
                enters.push_back(enter);
            }
        }
        i = end;
    }
    size_t k = 0;
    held_.clear();
    // Both lists are sorted by key, so one forward walk finds the pairs that are gone: with 3, 5,
    // 8 before and 3, 8 now, only 5 is left to examine.
    for (const Pair& p : previous_) {
        while (k < current_.size() && current_[k].key < p.key)
            ++k;
        if (k < current_.size() && current_[k].key == p.key) continue;
        if (!p.trigger && StillTogether(world, p)) {
            held_.push_back(p);
            continue;
        }
        events_.push_back({p.trigger ? Kind::TriggerExit : Kind::CollisionExit, p, 0, 0});
    }
    // Held pairs were taken from previous_ in order, so a merge is enough to keep current_ sorted.
    // WasTouching and the walk above rely on that order in the next step.
    if (!held_.empty()) {
        const auto middle = current_.insert(current_.end(), held_.begin(), held_.end());
        std::inplace_merge(current_.begin(), middle, current_.end(),
                           [](const Pair& x, const Pair& y) { return x.key < y.key; });
    }
    events_.insert(events_.end(), enters.begin(), enters.end());
    // The swap comes before the callbacks, so a Forget made during one edits the list that the
    // next step compares against.
    previous_.swap(current_);
    Dispatch();
}

bool ContactTracker::WasTouching(uint64_t key) const {
    auto it = std::lower_bound(previous_.begin(), previous_.end(), key,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != previous_.end() && it->key == key;
}

// Asked only about collision pairs. A body's own Bullet object stands for its solid colliders; a
// side without a body is a static collider with an object of its own.
btCollisionObject* ContactTracker::ObjectOf(const Side& side) {
    if (side.body) return side.body->body_.get();
    return side.collider ? side.collider->object_.get() : nullptr;
}

bool ContactTracker::StillTogether(btCollisionWorld& world, const Pair& pair) {
    btCollisionObject* a = ObjectOf(pair.a);
    btCollisionObject* b = ObjectOf(pair.b);
    // a side that has left the world has parted from everything
    if (!a || !b || !a->getBroadphaseHandle() || !b->getBroadphaseHandle()) return false;
    struct Nearest : btCollisionWorld::ContactResultCallback {
        bool found = false;
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // One point within the gap is enough, so found stays set whatever points follow.
            found = found || point.getDistance() <= m_closestDistanceThreshold;
            return 0;
        }
    } nearest;
    // Without this the query would count only shapes that touch or overlap. With it, a gap of 0.02
    // m keeps the pair and one of 0.05 m lets it end.
    nearest.m_closestDistanceThreshold = kApartGap;
    // A query on its own algorithm and manifold: the world's manifolds and the simulation are untouched.
    world.contactPairTest(a, b, nearest);
    return nearest.found;
}

// Stores the points in terms of sides a and b, so delivery need not know the manifold's own order.
void ContactTracker::CollectPoints(btCollisionDispatcher& dispatcher, const Entry& entry) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(entry.manifold);
    for (int i = 0; i < m->getNumContacts(); ++i) {
        const btManifoldPoint& p = m->getContactPoint(i);
        // Points of the same manifold may still be up to two centimetres apart; those are left
        // out. A collision starts only with some point inside this limit, so its enter has at
        // least one.
        if (p.getDistance() > kTouchSlop) continue;
        Collider* c0 = PhysicsWorld::ColliderOf(m->getBody0(), p.m_index0);
        Collider* c1 = PhysicsWorld::ColliderOf(m->getBody1(), p.m_index1);
        // Bullet's normal points from the manifold's second object towards its first
        Vector3 normal = ToGlm(p.m_normalWorldOnB);
        // When a is the manifold's second object, positions and colliders trade places and the
        // normal is negated, so it still points towards a.
        if (entry.aIsBody0)
            points_.push_back({ToGlm(p.getPositionWorldOnA()), ToGlm(p.getPositionWorldOnB()), normal,
                               p.getDistance(), c0, c1});
        else
            points_.push_back({ToGlm(p.getPositionWorldOnB()), ToGlm(p.getPositionWorldOnA()), -normal,
                               p.getDistance(), c1, c0});
    }
}

// Both sides hear of one event before the next begins, side a first.
void ContactTracker::Dispatch() {
    for (const Event& e : events_) {
        bool trigger = e.kind == Kind::TriggerEnter || e.kind == Kind::TriggerExit;
        for (bool toA : {true, false}) {
            if (trigger)
                DeliverTrigger(e, toA);
            else
                DeliverCollision(e, toA);
        }
    }
}

// Builds one Collision as self sees it and hands the same one to each receiver.
void ContactTracker::DeliverCollision(const Event& e, bool toA) {
    const Side& self = toA ? e.pair.a : e.pair.b;
    const Side& other = toA ? e.pair.b : e.pair.a;
    Collision collision;
    collision.rigidbody_ = other.body;
    std::vector<GameObject*> receivers = Receivers(self.body, {self.collider});
    for (size_t i = 0; i < e.pointCount; ++i) {
        const Point& p = points_[e.firstPoint + i];
        ContactPoint cp;
        cp.point = toA ? p.onB : p.onA;
        // A stored normal of (0, 1, 0) reaches side a unchanged and side b as (0, -1, 0), so each
        // sees it pointing towards itself.
        cp.normal = toA ? p.normalTowardsA : -p.normalTowardsA;
        cp.separation = p.distance;
        cp.thisCollider = toA ? p.colliderA : p.colliderB;
        cp.otherCollider = toA ? p.colliderB : p.colliderA;
        collision.contacts_.push_back(cp);
        // Contacts can involve more of the body's colliders than the first, and their objects must
        // hear too.
        if (cp.thisCollider &&
            std::find(receivers.begin(), receivers.end(), cp.thisCollider->gameObject()) == receivers.end())
            receivers.push_back(cp.thisCollider->gameObject());
    }
    // An exit has no points, so the collider remembered with the pair is used instead.
    collision.collider_ = collision.contacts_.empty() ? other.collider : collision.contacts_[0].otherCollider;
    bool enter = e.kind == Kind::CollisionEnter;
    for (GameObject* go : receivers) {
        if (!go->activeInHierarchy()) continue; // deactivated by an earlier callback
        for (Behaviour* b : go->GetComponents<Behaviour>()) {
            if (enter)
                b->OnCollisionEnter(collision);
            else
                b->OnCollisionExit(collision);
        }
    }
}

// Triggers pair single colliders, so the callback gets the other collider itself and no contact
// points.
void ContactTracker::DeliverTrigger(const Event& e, bool toA) {
    const Side& self = toA ? e.pair.a : e.pair.b;
    const Side& other = toA ? e.pair.b : e.pair.a;
    bool enter = e.kind == Kind::TriggerEnter;
    for (GameObject* go : Receivers(self.body, {self.collider})) {
        if (!go->activeInHierarchy()) continue;
        for (Behaviour* b : go->GetComponents<Behaviour>()) {
            if (enter)
                b->OnTriggerEnter(*other.collider);
            else
                b->OnTriggerExit(*other.collider);
        }
    }
}

// Erasing keeps the rest in order, so previous_ stays sorted. If the two touch in a later step,
// they count as a new pair and enter again.
void ContactTracker::Forget(const Collider& collider) {
    std::erase_if(previous_,
                  [&](const Pair& p) { return p.a.collider == &collider || p.b.collider == &collider; });
}

// Matches the body of either side, so trigger pairs of colliders riding on it go too.
void ContactTracker::Forget(const Rigidbody& body) {
    std::erase_if(previous_, [&](const Pair& p) { return p.a.body == &body || p.b.body == &body; });
}

// With previous_ empty, contacts that still exist are reported as enters by the next Update.
void ContactTracker::Clear() {
    previous_.clear();
    current_.clear();
    held_.clear();
    entries_.clear();
    points_.clear();
    events_.clear();
}
