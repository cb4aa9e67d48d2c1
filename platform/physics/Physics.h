// The physics world's static face: gravity, ray queries and a manual step. The engine steps the world
// itself after each fixed step's FixedUpdate calls; Simulate is for tools and benchmarks.
#pragma once

#include "platform/engine/Math.h"

#include <span>

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point{0.0f};   // world, metres
    Vector3 normal{0.0f};  // unit surface normal at the hit
    float distance = 0.0f; // metres from the ray's origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f}; // need not be unit length
};

class Physics {
public:
    static constexpr int AllLayers = ~0;
    static constexpr float MaxRayDistance = 100000.0f; // metres; longer rays are cut here

    // Metres per second squared; (0, -9.81, 0) unless changed. Kept across scenes and resets.
    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);

    // The nearest collider along the ray, skipping triggers unless asked, objects whose layer is not
    // in `layerMask` and every collider that moves with `ignoreBody` (a car looking out past its own
    // body). A ray that starts inside a collider does not hit that collider. Transforms moved by code
    // since the last step are taken into account.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = MaxRayDistance, int layerMask = AllLayers,
                        bool hitTriggers = false, const Rigidbody* ignoreBody = nullptr);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = MaxRayDistance,
                        int layerMask = AllLayers);

    // Each of `rays` as Raycast answers it, with one look at the poses set by code for all of them
    // (a car's sensors cast several at once): `found[i]` says whether `hits[i]` holds a hit. The three
    // spans are of one length.
    static void Raycasts(std::span<const Ray> rays, std::span<RaycastHit> hits, std::span<bool> found,
                         float maxDistance, int layerMask = AllLayers, bool hitTriggers = false,
                         const Rigidbody* ignoreBody = nullptr);
    // The first solid collider a sphere of `radius` metres touches as it sweeps from `origin` along
    // `direction`, with the same exclusions as Raycast and never a trigger; `hit.distance` is how far
    // the sphere's centre travelled before touching. A sphere that starts overlapping a collider does
    // not hit that collider.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = MaxRayDistance, int layerMask = AllLayers,
                           const Rigidbody* ignoreBody = nullptr);
    // The same for a box of `halfExtents` turned by `orientation`, swept from `center`: a sensor that
    // must see everything across a width, however thin.
    static bool BoxCast(Vector3 center, Vector3 halfExtents, Quaternion orientation, Vector3 direction,
                        RaycastHit& hit, float maxDistance = MaxRayDistance, int layerMask = AllLayers,
                        const Rigidbody* ignoreBody = nullptr);
    // Solid colliders on layers `a` and `b` (0 … 31) pass through each other: no contact response,
    // no collision callbacks, and a vehicle's wheels on one do not stand on the other. Triggers still
    // report both. A body or collider takes its object's layer when it enters the world. Kept across
    // scenes, like gravity; a layer outside 0 … 31 is refused with a log line.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // The layer mask of every layer whose solid colliders meet those on `layer`: what a body on it
    // can run into, and so what its own looks ahead should see. AllLayers for a layer outside 0 … 31.
    static int CollidingLayers(int layer);

    // Runs one physics step of `seconds` now, with its collision and trigger callbacks.
    static void Simulate(float seconds);
};
