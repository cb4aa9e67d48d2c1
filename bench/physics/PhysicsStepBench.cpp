// One physics step of a level-sized yard (ground, 60 static boxes, 6 parked cars, one car driving in
// circles) through our physics layer, against the same yard built and stepped with Bullet alone, both
// measured here in the same run. Both worlds use the same Bullet settings, so the ratio is the cost of
// the layer: keeping transforms in step, the vehicle's inputs and wheel models, and the contact events.
#include "tests/support/SampleCar.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehiclePhysics.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

namespace {
constexpr float kStep = 0.02f;
constexpr float kCarMass = sample_car::kMass;
const Vector3 kCarBox = sample_car::kBodySize;
const Vector3 kCarBoxCenter = sample_car::kBodyCentre;
const Vector3 kCarCenterOfMass = sample_car::kCentreOfMass;
// Both the steering and the drive code take indices 0 and 1 as the steered, driven front pair, so
// the order of this array matters.
const auto& kWheels = sample_car::kWheels;
constexpr float kWheelRadius = sample_car::kWheelRadius;

// The yard's layout, shared by both builds.
struct Yard {
    // Parallel arrays: entry i of one belongs to entry i of the other, and both builders index
    // them together.
    std::vector<Vector3> boxCentres, boxSizes;
    std::vector<Vector3> parkedCars; // origins on the ground
};

Yard Layout() {
    Yard yard;
    // 60 static boxes on a ring of kerbs and barriers well outside the driving circle
    for (int i = 0; i < 60; ++i) {
        // Six degrees per box, with the radius cycling through 22, 26 and 30 m. Box 4, for
        // example, stands at 24 degrees and 26 m.
        float a = static_cast<float>(i) * (2.0f * Mathf::PI / 60.0f);
        float r = 22.0f + static_cast<float>(i % 3) * 4.0f;
        Vector3 size(1.0f + static_cast<float>(i % 4) * 0.5f, 0.5f + static_cast<float>(i % 2), 1.0f);
        // Half the height as the centre puts each box's underside at y = 0, on top of the ground.
        yard.boxCentres.push_back({r * std::sin(a), size.y * 0.5f, r * std::cos(a)});
        yard.boxSizes.push_back(size);
    }
    for (int i = 0; i < 6; ++i)
        yard.parkedCars.push_back({-12.5f + 5.0f * static_cast<float>(i), 0.0f, 16.0f});
    return yard;
}

// The driver of both cars: hold about 6 m/s on a half-lock circle.
float Throttle(float speed) {
    // A plain on/off rule, so the speed hovers around 6 m/s. Both worlds use it, which keeps the
    // two cars doing comparable work.
    return speed < 6.0f ? 1.0f : 0.0f;
}
constexpr float kSteer = 0.5f;

// ---------------------------------------------------------------------------------------------------
// Through the layer

void BuildLayerYard(const Yard& yard, VehiclePhysics*& vehicle) {
    GameObject* ground = GameObject::Create("Ground");
    // One metre thick and centred half a metre down, so the top face is at y = 0. The Bullet yard
    // gets the same slab.
    ground->AddComponent<BoxCollider>(Vector3(200, 1, 200), Vector3(0, -0.5f, 0));
    for (size_t i = 0; i < yard.boxCentres.size(); ++i) {
        GameObject* box = GameObject::Create("Box");
        box->transform()->SetPosition(yard.boxCentres[i]);
        box->AddComponent<BoxCollider>(yard.boxSizes[i]);
    }
    for (Vector3 p : yard.parkedCars) {
        GameObject* parked = GameObject::Create("Parked");
        parked->transform()->SetPosition(p);
        parked->AddComponent<BoxCollider>(kCarBox, Vector3(0, 0.5f, 0));
        parked->AddComponent<Rigidbody>()->SetMass(kCarMass);
    }
    vehicle = MakeCar(Vec3::zero).vehicle;
}

// ---------------------------------------------------------------------------------------------------
// Bullet alone, as a program without our layer would write it

btVector3 Bt(Vector3 v) {
    return btVector3(v.x, v.y, v.z);
}

// Casts the suspension rays for Bullet's vehicle, leaving out the car's own chassis, which a
// wheel's ray could otherwise hit before the ground.
class WheelRays : public btVehicleRaycaster {
public:
    WheelRays(btCollisionWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Ray : btCollisionWorld::ClosestRayResultCallback {
            Ray(const btVector3& a, const btVector3& b, const btCollisionObject* skip)
                : ClosestRayResultCallback(a, b), skip_(skip) {
                // Selects Bullet's GJK convex cast for rays against convex shapes instead of its
                // default subsimplex cast.
                m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            }
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                // The broadphase proxy's client object is the collision object itself, so
                // comparing pointers drops the chassis before any narrow ray test; the base call
                // still applies the collision filter groups.
                return proxy->m_clientObject != skip_ && ClosestRayResultCallback::needsCollision(proxy);
            }
            const btCollisionObject* skip_;
        } ray(from, to, &chassis_);
        world_.rayTest(from, to, ray);
        // Null tells the vehicle that this wheel has no ground under it; the result is then left
        // unfilled.
        if (!ray.hasHit()) return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
        result.m_distFraction = ray.m_closestHitFraction;
        return const_cast<btCollisionObject*>(ray.m_collisionObject);
    }

private:
    btCollisionWorld& world_;
    const btCollisionObject& chassis_;
};

// The configuration, dispatcher, broadphase and solver are declared ahead of the world because
// members are built in declaration order and the world is constructed from them.
struct BulletYard {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet keeps only raw pointers to shapes and bodies, so these vectors own them. Holding them
    // through unique_ptr keeps their addresses fixed when a vector grows.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::unique_ptr<WheelRays> rays;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btRigidBody* chassis = nullptr;

    // A mass of 0 makes a static body, which needs no inertia; any positive mass gets inertia
    // computed from the shape. The returned pointer is borrowed, as the body stays owned here.
    btRigidBody* Add(std::unique_ptr<btCollisionShape> shape, float mass, const btTransform& pose) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        // With no motion state the body itself holds the current pose, which is what Step reads
        // back from the chassis.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform = pose;
        auto body = std::make_unique<btRigidBody>(info);
        body->setSleepingThresholds(0.1f, 0.1f);
        world.addRigidBody(body.get());
        shapes.push_back(std::move(shape));
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }

    explicit BulletYard(const Yard& yard) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bounding boxes are then refreshed only for active bodies, so the static boxes and the
        // sleeping parked cars cost nothing in that pass.
        world.setForceUpdateAllAabbs(false);
        btQuaternion none = btQuaternion::getIdentity();
        // Bullet's box shape takes half extents, so this is the 200 x 1 x 200 ground; the other
        // boxes are halved for the same reason.
        Add(std::make_unique<btBoxShape>(btVector3(100, 0.5f, 100)), 0,
            btTransform(none, btVector3(0, -0.5f, 0)));
        for (size_t i = 0; i < yard.boxCentres.size(); ++i)
            Add(std::make_unique<btBoxShape>(Bt(yard.boxSizes[i] * 0.5f)), 0,
                btTransform(none, Bt(yard.boxCentres[i])));
        for (Vector3 p : yard.parkedCars)
            Add(std::make_unique<btBoxShape>(Bt(kCarBox * 0.5f)), kCarMass,
                btTransform(none, Bt(p + Vector3(0, 0.5f, 0))));

        // the chassis sits at its low centre of mass, its box above it
        auto compound = std::make_unique<btCompoundShape>(false, 1);
        auto box = std::make_unique<btBoxShape>(Bt(kCarBox * 0.5f));
        // A Bullet body's origin is its centre of mass, so the box is shifted by the difference.
        // The compound does not own its child, hence the separate entry in shapes.
        compound->addChildShape(btTransform(none, Bt(kCarBoxCenter - kCarCenterOfMass)), box.get());
        shapes.push_back(std::move(box));
        chassis = Add(std::move(compound), kCarMass, btTransform(none, Bt(kCarCenterOfMass)));
        // Keeps the chassis from being put to sleep while it is slow, for instance before it has
        // pulled away.
        chassis->setActivationState(DISABLE_DEACTIVATION);

        rays = std::make_unique<WheelRays>(world, *chassis);
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = 35.0f;
        // 0.8 * sqrt(35) is about 4.73, which is 0.4 of critical damping in Bullet's suspension
        // model, where critical is 2 * sqrt(stiffness).
        tuning.m_suspensionCompression = tuning.m_suspensionDamping = 0.8f * std::sqrt(35.0f);
        tuning.m_frictionSlip = 1.6f;
        tuning.m_maxSuspensionTravelCm = 20.0f;
        tuning.m_maxSuspensionForce = kCarMass * 20.0f;
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, rays.get());
        // Right is x, up is y and forward is z; Step relies on this when it takes basis column 2
        // as the forward direction.
        vehicle->setCoordinateSystem(0, 1, 2);
        for (int i = 0; i < 4; ++i) {
            // The suspension is attached 0.25 m above the wheel centre and has a rest length of
            // 0.25 m, so at rest length the wheel sits at its listed position. Subtracting the
            // centre of mass converts the point to the chassis body's frame.
            btWheelInfo& w = vehicle->addWheel(Bt(kWheels[i] + Vector3(0, 0.25f, 0) - kCarCenterOfMass),
                                               btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.25f, kWheelRadius,
                                               tuning, i < 2);
            w.m_rollInfluence = 0.1f;
        }
        // As an action the vehicle is updated inside each world step; without this no wheel rays
        // would be cast and no wheel forces applied.
        world.addAction(vehicle.get());
    }

    void Step() {
        const btTransform& t = chassis->getWorldTransform();
        float speed = chassis->getLinearVelocity().dot(t.getBasis().getColumn(2));
        // The last factor fades the force out over the final 1 m/s below 40 km/h (11.1 m/s). The
        // throttle already cuts at 6 m/s, so in this run the drive is either the full 6000 N or 0.
        float drive = Throttle(speed) * 6000.0f * std::clamp(40.0f / 3.6f - speed, 0.0f, 1.0f);
        float inner = kSteer * 35.0f * Mathf::Deg2Rad;
        // Ackermann steering for a 2.6 m wheelbase and 1.6 m track: the inner wheel at 17.5
        // degrees turns about a point 8.25 m away, the outer about one 9.85 m away, which gives it
        // roughly 14.8 degrees.
        float outer = std::atan(2.6f / (2.6f / std::tan(inner) + 1.6f));
        vehicle->setSteeringValue(outer, 0);
        vehicle->setSteeringValue(inner, 1);
        for (int i = 0; i < 4; ++i) {
            bool coasting = drive == 0.0f;
            vehicle->applyEngineForce(i < 2 && !coasting ? drive / 2.0f : 0.0f, i);
            // Bullet takes the brake as an impulse per step, not a force, hence the factor kStep:
            // 450 N per wheel becomes 9 N s. Engine force and brake persist between steps, so both
            // are written every time, zeros included.
            vehicle->setBrake(coasting ? 1800.0f / 4.0f * kStep : 0.0f, i);
        }
        // Zero substeps makes Bullet advance exactly once by the given time, with no accumulator
        // that could skip or double a step.
        world.stepSimulation(kStep, 0, kStep);
    }
};

// Returns the mean time of one call, so the clock is read only twice however many repeats there
// are.
double Seconds(auto&& fn, int repeats) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i)
        fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / repeats;
}
} // namespace

int main() {
    constexpr int kSteps = 500;
    Log::SetEcho(false);
    Yard yard = Layout();

    VehiclePhysics* vehicle = nullptr;
    BuildLayerYard(yard, vehicle);
    auto layerStep = [&] {
        vehicle->throttleInput = Throttle(vehicle->speed());
        vehicle->steerInput = kSteer;
        // Only the physics is stepped, not an engine frame, so update dispatch stays out of the
        // ratio.
        Physics::Simulate(kStep);
    };
    BulletYard bullet(yard);
    auto bulletStep = [&] { bullet.Step(); };

    // settle: the parked cars come to rest and fall asleep, the cars reach their circles
    Seconds(layerStep, 300);
    // 300 steps are 6 s of simulated time; the returned timing is dropped on purpose.
    Seconds(bulletStep, 300);
    // interleave rounds so that drift on a shared machine hits both sides alike; keep the best of each
    double bestLayer = 1e9, bestBullet = 1e9;
    // Neither world is rebuilt between rounds, so each car simply drives on, 10 s of simulated
    // time per round.
    for (int round = 0; round < 9; ++round) {
        bestLayer = std::min(bestLayer, Seconds(layerStep, kSteps));
        bestBullet = std::min(bestBullet, Seconds(bulletStep, kSteps));
    }
    std::printf("Bullet alone:     %.2f us per step\n", bestBullet * 1e6);
    // The printed speed shows whether the car was really driving; it should be near the 6 m/s that
    // Throttle holds.
    std::printf("through the layer: %.2f us per step (car at %.1f m/s)\n", bestLayer * 1e6, vehicle->speed());
    std::printf("BENCH physics.step_ratio %.2f x goal <= 1.2\n", bestLayer / bestBullet);
    Engine::Reset();
    return 0;
}
