// Turns Bullet's contact manifolds into enter and exit notifications. Collisions are counted per pair of
// bodies (a rigid body, or a static collider on its own), so a car sliding along a wall gets one enter;
// triggers are counted per pair of colliders. A pair starts when its shapes come within a centimetre.
// A trigger pair ends when Bullet drops its last contact point. A collision pair ends only when the
// two bodies have come apart: Bullet drops every point of a resting or sliding contact for a step now
// and then and finds them again, so a collision pair that loses its points is kept while its shapes
// stay within a few centimetres of each other.
#pragma once

#include "platform/engine/Math.h"

#include <cstdint>
#include <vector>

class Collider;
class Rigidbody;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionWorld;

class ContactTracker {
public:
    // Closest distance between two bodies' shapes, metres, beyond which a collision pair that has lost
    // its contact points is over.
    static constexpr float kApartGap = 0.03f;

    // Compares the manifolds after a step with the pairs of the step before and calls the behaviours.
    void Update(btCollisionWorld& world);
    // Drops every pair involving the collider or body, without notifications.
    void Forget(const Collider& collider);
    void Forget(const Rigidbody& body);
    void Clear();

private:
    struct Side {
        uint32_t serial = 0; // the body's, or the static collider's
        Rigidbody* body = nullptr;
        Collider* collider = nullptr; // the first collider of this side in the pair
    };
    struct Pair {
        uint64_t key = 0;
        bool trigger = false;
        Side a, b; // a has the lower serial
    };
    // One manifold's part in a pair.
    struct Entry {
        uint64_t key;
        int manifold;
        bool trigger;
        bool aIsBody0; // side a is the manifold's first object
        float closest; // smallest distance among the manifold's points, metres
        Side a, b;
    };
    struct Point {
        Vector3 onA, onB;
        Vector3 normalTowardsA;
        float distance;
        Collider* colliderA;
        Collider* colliderB;
    };
    enum class Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
    struct Event {
        Kind kind;
        Pair pair;
        size_t firstPoint = 0, pointCount = 0;
    };

    bool WasTouching(uint64_t key) const;
    // A collision pair without contact points whose shapes are still within kApartGap.
    static bool StillTogether(btCollisionWorld& world, const Pair& pair);
    static btCollisionObject* ObjectOf(const Side& side);
    void CollectPoints(btCollisionDispatcher& dispatcher, const Entry& entry);
    void Dispatch();
    void DeliverCollision(const Event& e, bool toA);
    void DeliverTrigger(const Event& e, bool toA);

    std::vector<Pair> previous_; // sorted by key
    std::vector<Pair> current_;
    std::vector<Pair> held_; // this step's pairs kept by StillTogether, sorted by key
    std::vector<Entry> entries_;
    std::vector<Point> points_;
    std::vector<Event> events_;
};
