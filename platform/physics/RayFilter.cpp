// Ray filtering by trigger flag, layer and body.
#include "platform/physics/RayFilter.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

// Filters a ray's candidates in two stages. Triggers and the ignored body drop out in the
// broadphase, before their shapes are tested, while the layer waits until a hit names its
// collider, since one object can hold several. Accepted hits then go on to Bullet's closest-hit
// callback.
bool QueryRules::MayTest(const btCollisionObject* object) const {
    if (!hitTriggers && !object->hasContactResponse()) return false;
    return !ignoreBody || PhysicsWorld::BodyOf(object) != ignoreBody;
}

Collider* QueryRules::Accept(const btCollisionObject* object, int part) const {
    Collider* hit = PhysicsWorld::ColliderOf(object, part);
    if (!hit) return nullptr;
    int layer = hit->gameObject()->layer;
    // A layer outside 0 to 31 has no bit in the mask and passes; with mask 5, layers 0 and 2 pass
    // and layer 1 is dropped.
    if (layer >= 0 && layer < 32 && !(layerMask & (1 << layer))) return nullptr;
    return hit;
}

RayFilter::RayFilter(const btVector3& from, const btVector3& to, const QueryRules& rules)
    : ClosestRayResultCallback(from, to), rules_(rules) {
    // exact to a fraction of a millimetre, where the default sub-simplex cast wanders on large boxes
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

bool RayFilter::needsCollision(btBroadphaseProxy* proxy) const {
    if (!rules_.MayTest(static_cast<const btCollisionObject*>(proxy->m_clientObject))) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
}

btScalar RayFilter::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* hit = rules_.Accept(result.m_collisionObject, part);
    // The unchanged fraction keeps the ray's reach, so a collider behind the skipped one can still
    // be hit.
    if (!hit) return m_closestHitFraction;
    collider = hit;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
}
