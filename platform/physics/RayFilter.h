// The nearest hit of a Bullet ray that leaves out triggers (unless asked), one body, and objects whose
// layer is outside a mask; it also names the collider that was hit. Shared by ray queries and by the
// vehicle's wheel rays.
#pragma once

#include <btBulletDynamicsCommon.h>

class Collider;

class RayFilter : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayFilter(const btVector3& from, const btVector3& to, const btCollisionObject* ignore, int layerMask,
              bool hitTriggers);

    Collider* collider = nullptr; // of the nearest hit

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

private:
    const btCollisionObject* ignore_;
    int layerMask_;
    bool hitTriggers_;
};
