// The static physics face over the one world.
#include "platform/physics/Physics.h"

#include "platform/engine/Component.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

// Forwards the static physics calls to the one PhysicsWorld and keeps no state of its own, so
// queries, gravity, layer rules and stepping all act on the same world. A hit stores only its
// collider; body and transform are looked up through it when asked, so they reflect that moment
// and not the cast.
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

// This is the collider's own transform, which may lie below its body's in the hierarchy.
Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

Vector3 Physics::gravity() {
    return PhysicsWorld::Get().gravity();
}

void Physics::SetGravity(Vector3 gravity) {
    PhysicsWorld::Get().SetGravity(gravity);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      bool hitTriggers, const Rigidbody* ignoreBody) {
    return PhysicsWorld::Get().Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers,
                                       ignoreBody);
}

void Physics::Raycasts(std::span<const Ray> rays, std::span<RaycastHit> hits, std::span<bool> found,
                       float maxDistance, int layerMask, bool hitTriggers, const Rigidbody* ignoreBody) {
    PhysicsWorld::Get().Raycasts(rays, hits, found, maxDistance, layerMask, hitTriggers, ignoreBody);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, const Rigidbody* ignoreBody) {
    return PhysicsWorld::Get().SphereCast(origin, radius, direction, hit, maxDistance, layerMask, ignoreBody);
}

bool Physics::BoxCast(Vector3 center, Vector3 halfExtents, Quaternion orientation, Vector3 direction,
                      RaycastHit& hit, float maxDistance, int layerMask, const Rigidbody* ignoreBody) {
    return PhysicsWorld::Get().BoxCast(center, halfExtents, orientation, direction, hit, maxDistance,
                                       layerMask, ignoreBody);
}

// Passing a hit selects the full overload, whose defaults leave triggers out and ignore no body.
// The hit itself is dropped.
bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

void Physics::Simulate(float seconds) {
    PhysicsWorld::Get().Step(seconds);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld::Get().SetLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return PhysicsWorld::Get().LayersIgnored(a, b);
}

// Tests each of the 32 layers and sets the bit of every one not ignored: if layer 2 alone is
// ignored, all bits but bit 2 are set.
int Physics::CollidingLayers(int layer) {
    if (layer < 0 || layer > 31) return AllLayers;
    // Unsigned, so bit 31 is handled like the others; with nothing ignored the cast gives -1, the
    // same as AllLayers.
    unsigned mask = 0;
    for (int other = 0; other < 32; ++other)
        if (!PhysicsWorld::Get().LayersIgnored(layer, other)) mask |= 1u << other;
    return static_cast<int>(mask);
}
