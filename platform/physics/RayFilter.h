// The nearest hit of a ray query that leaves out triggers (unless asked) and objects whose layer is
// outside a mask; it also names the collider that was hit.
#pragma once

#include <btBulletDynamicsCommon.h>

class Collider;

class RayFilter : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayFilter(const btVector3& from, const btVector3& to, int layerMask, bool hitTriggers);

    Collider* collider = nullptr; // of the nearest hit

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

private:
    int layerMask_;
    bool hitTriggers_;
};
