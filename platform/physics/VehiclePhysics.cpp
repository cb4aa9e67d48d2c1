// The car's drive: inputs to wheel forces before each step, wheel states and models after it. Built on
// Bullet's raycast vehicle, whose engine force and brake are per wheel and exclusive: a wheel with
// engine force ignores its brake, so a braked wheel gets no engine force.
#include "platform/physics/VehiclePhysics.h"

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleRaycaster.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace {
constexpr float kResetLift = 1.6f;       // metres
constexpr float kTopSpeedFade = 1.0f;    // metres per second below top speed over which the drive fades
constexpr float kMaxSuspensionG = 20.0f; // a spring pushes with at most this many newtons per kg of car
constexpr float kNoThrottle = 1e-3f;

bool IsRear(int wheel) {
    return wheel >= VehiclePhysics::RearLeft;
}

bool IsDriven(DriveWheels drive, int wheel) {
    switch (drive) {
    case DriveWheels::Front:
        return !IsRear(wheel);
    case DriveWheels::Rear:
        return IsRear(wheel);
    default:
        return true;
    }
}
} // namespace

VehiclePhysics::VehiclePhysics() = default;

VehiclePhysics::~VehiclePhysics() {
    PhysicsWorld::Get().Remove(*this);
}

void VehiclePhysics::OnActivation(bool activeInHierarchy) {
    if (activeInHierarchy)
        PhysicsWorld::Get().Add(*this);
    else
        PhysicsWorld::Get().Remove(*this);
}

float VehiclePhysics::speed() const {
    const Rigidbody* rb = body_ ? body_ : GetComponent<Rigidbody>();
    if (!rb) return 0.0f;
    return Vec3::Dot(rb->velocity(), transform()->forward());
}

void VehiclePhysics::SetWheel(int index, GameObject* visual, float radius) {
    assert(index >= FrontLeft && index <= RearRight &&
           "SetWheel takes FrontLeft, FrontRight, RearLeft or RearRight");
    assert(visual && "SetWheel needs the wheel's model");
    if (!(radius > 0.0f)) {
        Log::Error("Physics: wheel radius " + std::to_string(radius) + " m refused for '" +
                   gameObject()->name + "'");
        return;
    }
    const Transform* car = transform();
    const Transform* model = visual->transform();
    Quaternion toCar = glm::inverse(car->rotation());
    VehicleWheel& wheel = wheels_[static_cast<size_t>(index)];
    wheel.visual = visual;
    wheel.radius = radius;
    wheel.restPosition = toCar * (model->position() - car->position());
    wheel.restRotation = toCar * model->rotation();
    wheel.isSet = true;
}

void VehiclePhysics::ResetVehicle() {
    Transform* car = transform();
    Vector3 forward = car->forward();
    Vector3 heading(forward.x, 0.0f, forward.z);
    if (Vec3::Magnitude(heading) < 1e-3f) {
        // nose straight up or down: the roof points the way the car was heading, or away from it
        Vector3 up = car->up();
        heading = Vector3(up.x, 0.0f, up.z) * (forward.y > 0.0f ? -1.0f : 1.0f);
    }
    float yaw = std::atan2(heading.x, heading.z) * Mathf::Rad2Deg;
    car->SetPositionAndRotation(car->position() + Vec3::up * kResetLift, Quat::Euler(0.0f, yaw, 0.0f));
    if (Rigidbody* rb = GetComponent<Rigidbody>()) {
        rb->SetVelocity(Vec3::zero);
        rb->SetAngularVelocity(Vec3::zero);
    }
}

bool VehiclePhysics::Build() {
    Rigidbody* rb = GetComponent<Rigidbody>();
    bool wheelsSet =
        std::all_of(wheels_.begin(), wheels_.end(), [](const VehicleWheel& w) { return w.isSet; });
    if (!rb || !wheelsSet) {
        if (!warnedUnready_) {
            Log::Error("Physics: the car '" + gameObject()->name + "' " +
                       (rb ? "has not got all four wheels set" : "needs a Rigidbody on its own object") +
                       "; it will not drive");
            warnedUnready_ = true;
        }
        return false;
    }
    btDiscreteDynamicsWorld* world = PhysicsWorld::Get().world();
    if (!world || !rb->inWorld_) return false; // the body is placed at the next step

    raycaster_ = std::make_unique<VehicleRaycaster>(*world, *rb->body_);
    btRaycastVehicle::btVehicleTuning defaults; // overwritten by the tuning before every step
    vehicle_ = std::make_unique<btRaycastVehicle>(defaults, rb->body_.get(), raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2); // X right, Y up, Z forward
    for (size_t i = 0; i < wheels_.size(); ++i) {
        const VehicleWheel& w = wheels_[i];
        btWheelInfo& info = vehicle_->addWheel(ToBt(w.restPosition), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                               tuning.suspensionRestLength, w.radius, defaults, i < 2);
        info.m_rotation = w.rollAngle * Mathf::Deg2Rad;
    }
    body_ = rb;
    rb->keepAwake_ = true;
    rb->body_->forceActivationState(DISABLE_DEACTIVATION);
    warnedUnready_ = false;
    return true;
}

void VehiclePhysics::Release() {
    if (vehicle_) {
        vehicle_.reset();
        raycaster_.reset();
    }
    if (body_) {
        body_->keepAwake_ = false;
        if (body_->inWorld_) body_->body_->forceActivationState(ACTIVE_TAG);
        body_ = nullptr;
    }
}

void VehiclePhysics::ClampInputs() {
    auto clamp = [&](float& value, float lo, float hi) {
        if (std::isnan(value)) {
            if (!warnedNaN_) {
                Log::Warning("Physics: the car '" + gameObject()->name +
                             "' got an input that is not a number; read as 0");
                warnedNaN_ = true;
            }
            value = 0.0f;
        }
        value = std::clamp(value, lo, hi);
    };
    clamp(steerInput, -1.0f, 1.0f);
    clamp(throttleInput, -1.0f, 1.0f);
    clamp(brakeInput, 0.0f, 1.0f);
    clamp(handbrakeInput, 0.0f, 1.0f);
}

void VehiclePhysics::ApplyInputs(float dt) {
    ClampInputs();
    if (!vehicle_) return;
    const VehicleTuning& t = tuning;
    const btRigidBody& chassis = *body_->body_;

    // The tuning is read every step, so a car can be retuned while it drives.
    float rest = std::max(0.0f, t.suspensionRestLength);
    float stiffness = std::max(0.0f, t.suspensionStiffness);
    // four springs carry the car: critical damping per wheel is sqrt(stiffness) per kilogram
    float damping = std::max(0.0f, t.suspensionDamping) * std::sqrt(stiffness);
    Vector3 centerOfMass = body_->builtCenterOfMass_;
    for (int i = 0; i < 4; ++i) {
        btWheelInfo& w = vehicle_->getWheelInfo(i);
        const VehicleWheel& wheel = wheels_[static_cast<size_t>(i)];
        w.m_chassisConnectionPointCS = ToBt(wheel.restPosition + Vec3::up * rest - centerOfMass);
        w.m_suspensionRestLength1 = rest;
        w.m_maxSuspensionTravelCm = std::max(0.0f, t.suspensionTravel) * 100.0f;
        w.m_wheelsRadius = wheel.radius;
        w.m_suspensionStiffness = stiffness;
        w.m_wheelsDampingCompression = damping;
        w.m_wheelsDampingRelaxation = damping;
        w.m_frictionSlip = std::max(0.0f, t.tyreGrip);
        w.m_rollInfluence = std::clamp(t.rollInfluence, 0.0f, 1.0f);
        w.m_maxSuspensionForce = body_->mass_ * kMaxSuspensionG;
    }

    // Steering: the inner wheel takes the full angle, the outer one the angle of the same turning circle.
    const auto& p = wheels_;
    float wheelbase = 0.5f * (p[FrontLeft].restPosition.z + p[FrontRight].restPosition.z -
                              p[RearLeft].restPosition.z - p[RearRight].restPosition.z);
    float track = std::fabs(p[FrontRight].restPosition.x - p[FrontLeft].restPosition.x);
    float inner = steerInput * t.maxSteerAngle * Mathf::Deg2Rad;
    float outer = inner;
    if (std::fabs(inner) > 1e-4f && wheelbase > 0.1f) {
        float innerRadius = wheelbase / std::tan(std::fabs(inner));
        outer = std::copysign(std::atan(wheelbase / (innerRadius + track)), inner);
    }
    vehicle_->setSteeringValue(inner > 0.0f ? outer : inner, FrontLeft);
    vehicle_->setSteeringValue(inner > 0.0f ? inner : outer, FrontRight);

    // Drive, fading out near the top speed of the direction asked for.
    float speed = chassis.getLinearVelocity().dot(chassis.getWorldTransform().getBasis().getColumn(2));
    float top = throttleInput >= 0.0f ? t.maxForwardSpeed : t.maxReverseSpeed;
    float along = throttleInput >= 0.0f ? speed : -speed;
    float drive = throttleInput * t.engineForce * std::clamp((top - along) / kTopSpeedFade, 0.0f, 1.0f);
    int driven = t.driveWheels == DriveWheels::All ? 4 : 2;
    bool coasting = std::fabs(throttleInput) < kNoThrottle;

    for (int i = 0; i < 4; ++i) {
        float brake = brakeInput * t.brakeForce / 4.0f;
        if (IsRear(i)) brake += handbrakeInput * t.handbrakeForce / 2.0f;
        if (coasting) brake = std::max(brake, t.rollingResistance / 4.0f);
        bool drives = IsDriven(t.driveWheels, i) && brake <= 0.0f;
        vehicle_->applyEngineForce(drives ? drive / static_cast<float>(driven) : 0.0f, i);
        // Bullet reads the brake as the most impulse a wheel may take in one step
        vehicle_->setBrake(std::max(0.0f, brake) * dt, i);
    }

    // Run before the step rather than as Bullet's action after it, so that the springs and tyres act
    // in the same step as gravity: a standing car then reads zero velocity instead of one step of
    // suspension push.
    vehicle_->updateVehicle(dt);
}

void VehiclePhysics::UpdateWheels() {
    if (!vehicle_) return;
    Transform* car = transform();
    Vector3 carPosition = car->position();
    Quaternion carRotation = car->rotation();
    bool unscaled = car->lossyScale() == Vec3::one;
    float rest = std::max(0.0f, tuning.suspensionRestLength);
    for (int i = 0; i < 4; ++i) {
        btWheelInfo& w = vehicle_->getWheelInfo(i);
        VehicleWheel& wheel = wheels_[static_cast<size_t>(i)];
        // keep the rolling angle in one turn so it never loses precision
        float turn = std::fmod(w.m_rotation, 2.0f * Mathf::PI);
        if (turn < 0.0f) turn += 2.0f * Mathf::PI;
        w.m_rotation = turn;
        wheel.isGrounded = w.m_raycastInfo.m_isInContact;
        wheel.compression = std::max(0.0f, rest - w.m_raycastInfo.m_suspensionLength);
        wheel.steerAngle = w.m_steering * Mathf::Rad2Deg;
        wheel.rollAngle = std::min(turn * Mathf::Rad2Deg, std::nextafter(360.0f, 0.0f));
        wheel.contactPoint = ToGlm(w.m_raycastInfo.m_contactPointWS);

        GameObject* visual = wheel.visual.Get();
        if (!visual) continue;
        Vector3 position = wheel.restPosition + Vec3::up * wheel.compression;
        // steer about the car's up axis after rolling about its right axis, built from half angles
        float cs = std::cos(0.5f * w.m_steering), ss = std::sin(0.5f * w.m_steering);
        float cr = std::cos(0.5f * turn), sr = std::sin(0.5f * turn);
        Quaternion steerAndRoll(cs * cr, cs * sr, ss * cr, -ss * sr);
        Quaternion rotation = steerAndRoll * wheel.restRotation;
        Transform* model = visual->transform();
        if (model->parent() == car && unscaled) {
            model->SetLocalPosition(position);
            model->SetLocalRotation(rotation);
        } else {
            model->SetPositionAndRotation(carPosition + carRotation * position, carRotation * rotation);
        }
    }
}
