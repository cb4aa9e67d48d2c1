// Wheel rays against solid ground.
#include "platform/physics/VehicleRaycaster.h"

#include "platform/physics/RayFilter.h"

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    RayFilter ray(from, to, &chassis_, ~0, false);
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
