// The one Bullet world behind the physics components, stepped by the engine after each fixed step's
// FixedUpdate calls. It is created with the first collider, body or vehicle and dropped with the last,
// so every run (and every test after Engine::Reset) starts from a fresh world and repeats bit for bit.
// Internal to the physics layer.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/physics/ContactTracker.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <btBulletDynamicsCommon.h>

class Collider;
class Rigidbody;
struct QueryRules;
class VehiclePhysics;
struct Ray;
struct RaycastHit;

class PhysicsWorld final : public EngineModule {
public:
    static PhysicsWorld& Get();

    // What a Bullet object's user index says it stands for; its user pointer is that component.
    enum ObjectKind : int { kBodyObject = 1, kStaticObject = 2, kTriggerObject = 3 };

    void FixedStep(float dt) override { Step(dt); }
    // One step: bring the world up to date, drive the vehicles, simulate, write poses back, notify.
    void Step(float dt);
    // Places new and changed colliders and bodies and pushes poses set by code, before a step or a query.
    void Sync();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(VehiclePhysics& vehicle);
    void Remove(VehiclePhysics& vehicle);
    // The collider's dimensions or trigger flag changed.
    void ShapeChanged(Collider& collider);
    void TriggerChanged(Collider& collider);
    // The body's kinematic flag or centre of mass changed: its shape and place in the world are redone.
    void BodyChanged(Rigidbody& body);

    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 gravity);
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                 bool hitTriggers, const Rigidbody* ignoreBody);
    void Raycasts(std::span<const Ray> rays, std::span<RaycastHit> hits, std::span<bool> found,
                  float maxDistance, int layerMask, bool hitTriggers, const Rigidbody* ignoreBody);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                    int layerMask, const Rigidbody* ignoreBody);
    bool BoxCast(Vector3 center, Vector3 halfExtents, Quaternion orientation, Vector3 direction,
                 RaycastHit& hit, float maxDistance, int layerMask, const Rigidbody* ignoreBody);

    btDiscreteDynamicsWorld* world() { return world_.get(); }

    // Layers whose solid colliders pass through each other (Physics::IgnoreLayerCollision).
    void SetLayerCollision(int a, int b, bool ignore);
    bool LayersIgnored(int a, int b) const;
    // The layers that layer `layer` passes through, one bit each.
    uint32_t IgnoredLayers(int layer) const { return layer >= 0 && layer < 32 ? ignored_[layer] : 0u; }
    // The layer a Bullet object was given when it entered the world.
    static int LayerOf(const btCollisionObject* object) { return object->getUserIndex2(); }

    // The collider behind a Bullet object; `part` is the child index inside a body of several colliders.
    static Collider* ColliderOf(const btCollisionObject* object, int part);
    // The rigid body a Bullet object belongs to or rides on, nullptr for a static collider.
    static Rigidbody* BodyOf(const btCollisionObject* object);
    static bool IsTrigger(const btCollisionObject* object);

    // Bullet's damping factor for a drag per second at the given step length.
    static float DampingFor(float drag, float stepSeconds);
    // Mass, inertia, damping, gravity and freezes of a body, applied in place.
    void ApplyMassProperties(Rigidbody& body);
    void ApplyDamping(Rigidbody& body);
    void ApplyGravity(Rigidbody& body);
    static void ApplyConstraints(Rigidbody& body);

private:
    PhysicsWorld() = default;

    // One ray against the world as it stands, without bringing it up to date first.
    bool RayTest(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                 const QueryRules& rules);
    void EnsureWorld();
    void TearDownIfEmpty();
    // Structure, shapes, bodies and vehicles, in that order.
    void PlaceComponents();
    void Home(Collider& collider);
    // Takes a collider out of its body or out of the world; `forget` drops its contact pairs too.
    void Unhome(Collider& collider, bool forget);
    void BuildShape(Collider& collider);
    void BuildBody(Rigidbody& body);
    // Moves bodies whose transforms code has set; true when some collider's scale changed and its
    // shape must be rebuilt first.
    bool PushPoses();
    void PullPoses();
    static Rigidbody* FindBody(const Collider& collider);
    bool ScaleChanged(Collider& collider) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    btEmptyShape emptyShape_; // the shape of a body with no solid collider

    std::vector<Collider*> colliders_;  // registered, in registration order
    std::vector<Collider*> standalone_; // colliders in the world as their own object
    std::vector<Rigidbody*> bodies_;
    std::vector<VehiclePhysics*> vehicles_;
    ContactTracker contacts_;

    // Leaves out of the broadphase the pairs of solid objects on layers that ignore each other.
    struct LayerFilter : btOverlapFilterCallback {
        const PhysicsWorld* world = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };
    LayerFilter layerFilter_;
    uint32_t ignored_[32] = {};

    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    float stepSeconds_ = 0.02f; // the step the bodies' damping was worked out for
    uint32_t nextSerial_ = 1;
    bool structureDirty_ = false; // some collider needs a (new) home
    bool shapesDirty_ = false;
    bool bodiesDirty_ = false;
    bool vehiclesPending_ = false;
    bool stepping_ = false;
    bool moduleAdded_ = false;
};
