// The car's input adapter: the input manager's values, the gear and the forward/reverse rule into the
// vehicle physics component, once per physics step.
#include "vehicle/VehicleStandardInput.h"

#include "vehicle/MobileInputManager.h"

#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehiclePhysics.h"

PARKYARD_REGISTER(VehicleStandardInput);

ThrottleAndBrake ThrottleAndBrakeFor(float forward, float brake, float speed, bool continuous,
                                     bool controlHeld) {
    if (!continuous) return controlHeld ? ThrottleAndBrake{-brake, 0.0f} : ThrottleAndBrake{forward, brake};
    if (speed > 0.1f) return {forward, brake};
    if (brake > 0.1f) return {-brake, 0.0f};
    if (forward > 0.1f && speed < -0.1f) return {0.0f, forward};
    if (forward > 0.1f) return {forward, 0.0f};
    return {0.0f, 0.0f};
}

void VehicleStandardInput::Describe(TypeBuilder<VehicleStandardInput>& t) {
    t.Field("continuousForwardAndReverse", &VehicleStandardInput::continuousForwardAndReverse);
    t.Field("handbrakeAxis", &VehicleStandardInput::handbrakeAxis);
    t.Field("m_doReset", &VehicleStandardInput::m_doReset);
    t.Field("steerInput", &VehicleStandardInput::steerInput);
    t.Property(
        "resetVehicleKey",
        [](const VehicleStandardInput& v) { return Value(std::string(KeyCodeName(v.resetVehicleKey))); },
        [](VehicleStandardInput& v, const Value& value) {
            const auto* name = std::get_if<std::string>(&value);
            const auto key = name ? KeyCodeFromName(*name) : std::nullopt;
            if (key) v.resetVehicleKey = *key;
            return key.has_value();
        });
}

void VehicleStandardInput::OnEnable() {
    if (!target) target = GetComponent<VehiclePhysics>();
}

bool VehicleStandardInput::IsCarFrozen() const {
    const Rigidbody* body = GetComponent<Rigidbody>();
    return body && body->constraints() == RigidbodyConstraints::FreezeAll;
}

void VehicleStandardInput::Update() {
    // A frozen car (parked, celebrating) would hover where the reset lifts it; and the key is a
    // driving key, so it waits for the play panel's controls like the others.
    if (target && Input::GetKeyDown(resetVehicleKey) && !IsCarFrozen() && MobileInputManager::DrivingKeysAct())
        m_doReset = true;
}

void VehicleStandardInput::FixedUpdate() {
    if (!target) return;
    const float handbrake = Mathf::Clamp01(Input::GetAxis(handbrakeAxis));
    // Without an input manager (tools, tests) the component keeps what others wrote into it.
    if (const MobileInputManager* input = MobileInputManager::instance.Get()) {
        steerInput = input->mobile_steerInput;
        const float forward =
            input->mobile_throttleInput * static_cast<float>(static_cast<int>(input->gearState));
        const bool control = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
        const ThrottleAndBrake out = ThrottleAndBrakeFor(forward, input->mobile_brakeInput, target->speed(),
                                                         continuousForwardAndReverse, control);
        target->steerInput = steerInput;
        target->throttleInput = out.throttle;
        target->brakeInput = out.brake;
        target->handbrakeInput = handbrake;
    }
    if (m_doReset) {
        // frozen since the key went down
        if (!IsCarFrozen()) target->ResetVehicle();
        m_doReset = false;
    }
}
