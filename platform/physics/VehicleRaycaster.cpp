// Wheel rays against solid ground. Four rays a step make up most of a driving car's cost, so this
// filter does no more than it must: no collider lookup, only a bit test for layers the car passes through.
#include "platform/physics/VehicleRaycaster.h"

#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace {
struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
    GroundRay(const btVector3& from, const btVector3& to, const btCollisionObject& chassis, uint32_t ignored)
        : ClosestRayResultCallback(from, to), chassis_(chassis), ignored_(ignored) {
        // the default sub-simplex cast wanders by millimetres on large boxes, which shakes a parked car
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != &chassis_ && object->hasContactResponse() &&
               !(ignored_ >> (PhysicsWorld::LayerOf(object) & 31) & 1u) &&
               ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject& chassis_;
    uint32_t ignored_; // layers the car passes through
};
} // namespace

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    GroundRay ray(from, to, chassis_, PhysicsWorld::Get().IgnoredLayers(PhysicsWorld::LayerOf(&chassis_)));
    world_.rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    // Every solid collider is a rigid body (static ones with no mass), as the vehicle expects of its ground.
    auto* ground = const_cast<btRigidBody*>(btRigidBody::upcast(ray.m_collisionObject));
    if (!ground) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return ground;
}
