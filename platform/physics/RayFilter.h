// The nearest hit of a ray query that leaves out triggers (unless asked), objects whose layer is
// outside a mask and the colliders of one body; it also names the collider that was hit.
#pragma once

#include <btBulletDynamicsCommon.h>

class Collider;
class Rigidbody;

// What a ray or sweep query leaves out, shared by both.
struct QueryRules {
    int layerMask = ~0;
    bool hitTriggers = false;
    const Rigidbody* ignoreBody = nullptr; // its colliders are never hit

    // Whether the query may look at `object` at all (trigger flag and body).
    bool MayTest(const btCollisionObject* object) const;
    // The collider behind a hit on `object` (`part` the child index, -1 for none), or nullptr when its
    // layer is left out.
    Collider* Accept(const btCollisionObject* object, int part) const;
};

class RayFilter : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayFilter(const btVector3& from, const btVector3& to, const QueryRules& rules);

    Collider* collider = nullptr; // of the nearest hit

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

private:
    QueryRules rules_;
};
