// Sweep filtering by layer and body; triggers never stop a sweep.
#include "platform/physics/SweepFilter.h"

SweepFilter::SweepFilter(const btVector3& from, const btVector3& to, const QueryRules& rules)
    : ClosestConvexResultCallback(from, to), rules_(rules) {
    rules_.hitTriggers = false;
}

bool SweepFilter::needsCollision(btBroadphaseProxy* proxy) const {
    if (!rules_.MayTest(static_cast<const btCollisionObject*>(proxy->m_clientObject))) return false;
    return ClosestConvexResultCallback::needsCollision(proxy);
}

btScalar SweepFilter::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) {
    int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* hit = rules_.Accept(result.m_hitCollisionObject, part);
    if (!hit) return m_closestHitFraction;
    // A sphere that starts in contact would stop at once; it is let through, as a ray from inside is.
    if (result.m_hitFraction <= 0.0f) return m_closestHitFraction;
    collider = hit;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
}
