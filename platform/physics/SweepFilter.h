// The first hit of a sphere swept through the world, by the same rules as a ray query.
#pragma once

#include "platform/physics/RayFilter.h"

class SweepFilter : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepFilter(const btVector3& from, const btVector3& to, const QueryRules& rules);

    Collider* collider = nullptr; // of the first hit

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

private:
    QueryRules rules_;
};
