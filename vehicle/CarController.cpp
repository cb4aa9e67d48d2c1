// The keyboard car driver. Torques are turned into the component's inputs through the wheel radius,
// so the same numbers drive the car as they would on wheels of their own.
#include "vehicle/CarController.h"

#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehiclePhysics.h"

#include <string>

PARKYARD_REGISTER(CarController);

namespace {
constexpr float kBrakeTorque = 3000.0f; // newton-metres on every wheel while braking
} // namespace

void CarController::Describe(TypeBuilder<CarController>& t) {
    t.Field("maxSteeringAngle", &CarController::maxSteeringAngle);
    t.Field("motorForce", &CarController::motorForce);
    t.Field("brakeForce", &CarController::brakeForce);
    t.Field("staticDrag", &CarController::staticDrag);
    t.Field("movingDrag", &CarController::movingDrag);
    t.Field("horizontalInput", &CarController::horizontalInput);
    t.Field("verticalInput", &CarController::verticalInput);
    t.Field("steerAngle", &CarController::steerAngle);
    t.Field("isBreaking", &CarController::isBreaking);
}

void CarController::FixedUpdate() {
    horizontalInput = Input::GetAxis("Horizontal");
    verticalInput = Input::GetAxis("Vertical");
    isBreaking = Input::GetKey(KeyCode::Space);
    Log::Info("vertInp :  " + std::to_string(verticalInput));

    if (mRb) mRb->SetDrag(verticalInput > 0.0f ? movingDrag : staticDrag);

    brakeForce = isBreaking ? kBrakeTorque : 0.0f;
    steerAngle = maxSteeringAngle * horizontalInput;
    if (!vehicle) return;

    // Torque at a wheel pushes the car with torque / radius at the ground.
    const float frontRadius = vehicle->wheels()[VehiclePhysics::FrontLeft].radius;
    const float rearRadius = vehicle->wheels()[VehiclePhysics::RearLeft].radius;
    if (frontRadius <= 0.0f || rearRadius <= 0.0f) return;
    const VehicleTuning& tuning = vehicle->tuning;
    const float driveForce = 2.0f * verticalInput * motorForce / frontRadius;
    const float brakingForce = 2.0f * brakeForce / frontRadius + 2.0f * brakeForce / rearRadius;
    vehicle->throttleInput = tuning.engineForce > 0.0f ? driveForce / tuning.engineForce : 0.0f;
    vehicle->brakeInput = tuning.brakeForce > 0.0f ? brakingForce / tuning.brakeForce : 0.0f;
    vehicle->steerInput = tuning.maxSteerAngle > 0.0f ? steerAngle / tuning.maxSteerAngle : 0.0f;
}
