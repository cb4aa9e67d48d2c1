// The follow cameras' shared easing and follow step.
#include "vehicle/CarCameraRig.h"

#include "vehicle/DrivingAids.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

#include <cmath>

PARKYARD_REGISTER(CarCameraRig);

namespace {
// Lerp along the shorter arc, the difference taken in -180..180 degrees.
float LerpAngle(float from, float to, float t) {
    return from + Mathf::DeltaAngle(from, to) * Mathf::Clamp01(t);
}

// The arm starts this far over the look-at target, just over a car's roof, so that a camera pulled in
// close still looks down on the car rather than at its side.
constexpr float kArmRise = 1.6f;
// The sphere the arm sweeps; the camera keeps this far from what stopped it.
constexpr float kArmRadius = 0.3f;
constexpr float kLookPeriod = 1.0f / 30.0f; // seconds of game time between two sweeps
} // namespace

void CarCameraRig::Describe(TypeBuilder<CarCameraRig>& t) {
    t.Field("distance", &CarCameraRig::distance);
    t.Field("height", &CarCameraRig::height);
    t.Field("heightDamping", &CarCameraRig::heightDamping);
    t.Field("rotationDamping", &CarCameraRig::rotationDamping);
    t.Field("viewAngleAdjuster_Y", &CarCameraRig::viewAngleAdjuster_Y);
    t.Field("viewAngleAdjuster_Z", &CarCameraRig::viewAngleAdjuster_Z);
    t.Property("armPulled", [](const CarCameraRig& c) { return Value(c.arm_.pulled); });
    t.Property("viewCount",
               [](const CarCameraRig& c) { return Value(static_cast<int>(c.cameraTypeArray.size())); });
}

void CarCameraRig::AttachCameraToActiveVehicle(GameObject* cur_active_vehicle, int /*level_number*/) {
    if (!target || !cur_active_vehicle) {
        Log::Warning("Camera: nothing to attach (no target or no car)");
        return;
    }
    target->SetParent(cur_active_vehicle->transform(), false);
    target->SetLocalPosition(Vec3::zero);
    target->SetLocalRotation(Quat::identity);
}

void CarCameraRig::AssignCameraSettings(const CameraSettings& s) {
    const float t = 2.0f * Time::deltaTime();
    viewAngleAdjuster_Y = s.cam_view_angle_adjst_y;
    distance = Mathf::Lerp(distance, s.cam_distance, t);
    height = Mathf::Lerp(height, s.cam_height, t);
    heightDamping = Mathf::Lerp(heightDamping, s.cam_height_damping, t);
    rotationDamping = Mathf::Lerp(rotationDamping, s.cam_rotation_damping, t);
    viewAngleAdjuster_Z = Mathf::Lerp(viewAngleAdjuster_Z, s.cam_view_angle_adjst_Z, t);
    if (mCamera) mCamera->fieldOfView = Mathf::Lerp(mCamera->fieldOfView, s.cam_fov, t);
}

void CarCameraRig::Follow(float extraHeading, float extraHeight) {
    Transform* look = target.Get();
    if (!look) return;
    const float dt = Time::deltaTime();
    Transform* rig = transform();

    // A pulled rig stands off the follow path; the easing goes on from where that path had it.
    const float fromHeading = arm_.pulled ? followHeading_ : rig->eulerAngles().y;
    const float fromHeight = arm_.pulled ? followHeight_ : rig->position().y;
    const float wantedHeading = look->eulerAngles().y + viewAngleAdjuster_Y + extraHeading;
    const float wantedHeight = look->position().y + height + extraHeight;
    const float heading = LerpAngle(fromHeading, wantedHeading, rotationDamping * dt);
    const float newHeight = Mathf::Lerp(fromHeight, wantedHeight, heightDamping * dt);
    followHeading_ = heading;
    followHeight_ = newHeight;

    // The target's position is still last frame's offset along the car; the look below sees the new one.
    const float a = heading * Mathf::Deg2Rad;
    Vector3 place = look->position() - Vector3(std::sin(a), 0.0f, std::cos(a)) * distance;
    place.y = newHeight;
    // switched off while pulled in, the arm eases back out as if the way were clear, never in one jump
    const bool pullOn = DrivingAids::CameraPullOn();
    if (pullOn || arm_.pulled) place = PullIn(*look, place, pullOn);
    rig->SetPosition(place);
    look->SetLocalPosition(Vector3(0.0f, 0.0f, viewAngleAdjuster_Z));
    rig->LookAt(*look);
}

Vector3 CarCameraRig::PullIn(const Transform& look, Vector3 place, bool sweep) {
    const Vector3 origin = look.position() + Vec3::up * kArmRise;
    const Vector3 along = place - origin;
    const float wanted = Vec3::Magnitude(along);
    if (wanted < 1e-4f) return place;
    const Vector3 direction = along / wanted;
    // the car's own body never pulls the camera, nor does a car it passes through, and triggers never
    // stop a sweep
    const GameObject* car = look.parent() ? look.parent()->gameObject() : nullptr;
    const Rigidbody* body = car ? car->GetComponentInParent<Rigidbody>() : nullptr;
    const int layers = body ? Physics::CollidingLayers(body->gameObject()->layer) : Physics::AllLayers;
    // Thirty looks a second: the arm moves at a limited speed anyway, so the frame between two looks
    // goes by the last one (held as the share of the arm that was clear).
    sinceLook_ += Time::deltaTime();
    if (!sweep) {
        clearShare_ = 1.0f;
    } else if (!(sinceLook_ < kLookPeriod)) {
        sinceLook_ = 0.0f;
        RaycastHit hit;
        clearShare_ = Physics::SphereCast(origin, kArmRadius, direction, hit, wanted, layers, body)
                          ? hit.distance / wanted
                          : 1.0f;
    }
    arm_ = NextCameraArm(arm_, wanted, clearShare_ < 1.0f ? clearShare_ * wanted : wanted, Time::deltaTime());
    return arm_.pulled ? origin + direction * arm_.length : place;
}

// Before Start has named the views there is nothing to switch between.
void CarCameraRig::EaseToView(std::span<const CameraSettings> views, int view) {
    if (views.empty()) return;
    const bool known = view >= 0 && view < static_cast<int>(views.size());
    AssignCameraSettings(views[known ? static_cast<size_t>(view) : 0]);
}

int CarCameraRig::NextView(int current, int count) {
    if (count <= 0) return current;
    return current + 1 == count ? 0 : current + 1;
}

int CarCameraRig::PreviousView(int current, int count) {
    if (count <= 0) return current;
    return current == 0 ? count - 1 : current - 1;
}
