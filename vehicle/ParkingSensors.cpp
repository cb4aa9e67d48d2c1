// The parking sensors: the sweeps ahead of the bumpers, beeps and bars.
#include "vehicle/ParkingSensors.h"

#include "vehicle/DrivingAidRules.h"
#include "vehicle/DrivingAids.h"
#include "vehicle/MobileInputManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

PARKYARD_REGISTER(ParkingSensors);

void ParkingSensors::Describe(TypeBuilder<ParkingSensors>& t) {
    t.Field("frontDistance", &ParkingSensors::frontDistance);
    t.Field("rearDistance", &ParkingSensors::rearDistance);
    t.Field("frontLevel", &ParkingSensors::frontLevel);
    t.Field("rearLevel", &ParkingSensors::rearLevel);
    t.Field("beepInterval", &ParkingSensors::beepInterval);
    t.Field("beepCount", &ParkingSensors::beepCount);
    t.Property("steadyTone", [](const ParkingSensors& s) { return Value(s.steady_); });
}

void ParkingSensors::Awake() {
    body_ = gameObject()->GetComponentInParent<Rigidbody>();
}

void ParkingSensors::OnEnable() {
    beepCount = 0;
    read_ = false;
    sinceBeep_ = kSlowestBeep; // the first beep comes as soon as something is in range
}

void ParkingSensors::OnDisable() {
    Silence();
    if (sensorBars) sensorBars->SetActive(false);
}

Vector2 ParkingSensors::Measure() const {
    Transform* car = transform();
    const Vector3 forward = car->forward();
    const Quaternion turn = car->rotation();
    // a thin slab the bumper's width swept out ahead of each bumper: nothing slips between sensors
    const Vector3 half{0.5f * bumperWidth, kSlabHalfHeight, kSlabHalfDepth};
    // only what the car can run into: a car it passes through (the AI race's opponent) never beeps
    const int layers = Physics::CollidingLayers(body_ ? body_->gameObject()->layer : gameObject()->layer);
    auto look = [&](float bumperZ, Vector3 direction) {
        // the slab starts just inside the bumper, so the distance runs from the bumper's face
        const Vector3 from = car->TransformPoint({0.0f, sensorHeight, bumperZ}) - direction * kSlabHalfDepth;
        RaycastHit hit;
        return Physics::BoxCast(from, half, turn, direction, hit, kSensorReach, layers, body_)
                   ? std::min(hit.distance, kSensorReach)
                   : kSensorReach;
    };
    return {look(frontBumperZ, forward), look(rearBumperZ, -forward)};
}

void ParkingSensors::Update() {
    const bool on = DrivingAids::SensorsOn();
    if (sensorBars && sensorBars->activeSelf() != on) sensorBars->SetActive(on);
    if (!on) {
        Silence();
        read_ = false;
        frontDistance = rearDistance = kSensorReach;
        frontLevel = rearLevel = 0;
        beepInterval = SensorBeepInterval(kSensorReach);
        return;
    }
    // Ten readings a second, as real ultrasonic sensors give: the beeps and the bars follow a car at
    // parking pace just as well, and the sweeps cost a sixth of what they would every frame.
    sinceReading_ += Time::deltaTime();
    if (!read_ || sinceReading_ >= kReadingPeriod) {
        Vector2 reading = Measure();
        frontDistance = reading.x;
        rearDistance = reading.y;
        sinceReading_ = 0.0f;
        read_ = true;
        frontLevel = SensorLevel(frontDistance);
        rearLevel = SensorLevel(rearDistance);
        beepInterval = SensorBeepInterval(std::min(frontDistance, rearDistance));
        ShowBar(frontSensorBar, frontDistance, frontLevel);
        ShowBar(rearSensorBar, rearDistance, rearLevel);
    }
    Sound(beepInterval);
}

void ParkingSensors::Sound(float interval) {
    // Quiet over the pause panel, behind the tutorial and once the car is frozen (parked, or out of
    // lives): the sensors are for driving, not for a celebration.
    const bool frozen = body_ && body_->constraints() == RigidbodyConstraints::FreezeAll;
    if (Time::timeScale() == 0.0f || frozen || !MobileInputManager::DrivingKeysAct()) {
        Silence();
        sinceBeep_ = kSlowestBeep;
        return;
    }
    if (interval == 0.0f) {
        if (!steady_ && beeper && steadyClip) {
            beeper->clip = steadyClip;
            beeper->loop = true;
            beeper->Play();
        }
        steady_ = true;
        return;
    }
    if (steady_) Silence();
    if (std::isinf(interval)) {
        sinceBeep_ = kSlowestBeep;
        return;
    }
    sinceBeep_ += Time::deltaTime();
    if (sinceBeep_ < interval) return;
    sinceBeep_ = 0.0f;
    ++beepCount;
    if (beeper && beepClip) beeper->PlayOneShot(beepClip);
}

void ParkingSensors::Silence() {
    if (steady_ && beeper) beeper->Stop();
    steady_ = false;
}

void ParkingSensors::ShowBar(Image* bar, float distance, int level) const {
    if (!bar) return;
    // only a change redraws the panel
    float fill = SensorFill(distance);
    if (bar->fillAmount() != fill) bar->SetFillAmount(fill);
    Color color = levelColors[static_cast<size_t>(std::clamp(level, 0, 4))];
    if (bar->color != color) bar->color = color;
}
