// Ray filtering by trigger flag and layer.
#include "platform/physics/RayFilter.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

RayFilter::RayFilter(const btVector3& from, const btVector3& to, int layerMask, bool hitTriggers)
    : ClosestRayResultCallback(from, to), layerMask_(layerMask), hitTriggers_(hitTriggers) {
    // exact to a fraction of a millimetre, where the default sub-simplex cast wanders on large boxes
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

bool RayFilter::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!hitTriggers_ && !object->hasContactResponse()) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
}

btScalar RayFilter::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* hit = PhysicsWorld::ColliderOf(result.m_collisionObject, part);
    if (!hit) return m_closestHitFraction;
    int layer = hit->gameObject()->layer;
    if (layer >= 0 && layer < 32 && !(layerMask_ & (1 << layer))) return m_closestHitFraction;
    collider = hit;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
}
