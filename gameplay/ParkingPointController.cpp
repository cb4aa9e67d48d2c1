// The parking spot's trigger handlers, its per-frame heading and distance check, and its indicators.
#include "gameplay/ParkingPointController.h"

#include "gameplay/GamePlayManager.h"
#include "vehicle/PlayerVehiclesManager.h"

#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/VehiclePhysics.h"

#include <cmath>
#include <cstdlib>

double HeadingAngle(Vector3 spotForward, Vector3 carForward) {
    // atan2 of the cross and dot products keeps its precision near 0° and 180°, where acos of a float
    // dot product loses up to a thousandth of a degree
    const glm::dvec3 a(spotForward), b(carForward);
    const double radians = std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b));
    return radians * (180.0 / std::numbers::pi);
}

int HeadingDifference(double angleDegrees, bool reverseParking) {
    // The directions come from float rotations, a few hundred-thousandths of a degree off; without the
    // rounding a car turned exactly 11° reads 10.99999° and would count as 10.
    const double settled = std::round(angleDegrees * 1000.0) / 1000.0;
    const int a = static_cast<int>(settled); // whole degrees, truncated: 10.9 counts as 10
    return reverseParking ? std::abs(a - 180) : a;
}

ParkVerdict JudgePark(int headingDifference, float distance, float allowedDeviationAngle,
                      float allowedDeviationDistance) {
    if (static_cast<float>(headingDifference) > allowedDeviationAngle) return ParkVerdict::badOrientation;
    if (distance > allowedDeviationDistance) return ParkVerdict::tooFar;
    return ParkVerdict::parked;
}

bool ParkArrowAfterPark(float speed, bool isParkCounterOn) {
    return std::fabs(speed) <= 1.0f && !isParkCounterOn;
}

namespace {
void SetActive(GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}
void ParkArrow(bool on) {
    if (GamePlayManager* run = GamePlayManager::instance.Get()) run->SetParkArrowUI_ArrowState(on);
}
} // namespace

void ParkingPointController::ShowWrongParkIndicators() {
    SetActive(wrongParkIndicator1, true);
    SetActive(wrongParkIndicator2, false);
    SetActive(rightParkIndicator1, false);
}

void ParkingPointController::HideWrongParkIndicators() {
    SetActive(wrongParkIndicator1, false);
    SetActive(wrongParkIndicator2, false);
    SetActive(rightParkIndicator1, false);
}

void ParkingPointController::ResetConditions() {
    ShowWrongParkIndicators();
    correctPark = false;
    checkCarOrientation = false;
    hasCarParked = false;
    ParkArrow(false);
}

void ParkingPointController::SetReverseParkSign(bool should_park_reverse) {
    SetActive(reverseParkSign, should_park_reverse);
}

void ParkingPointController::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    Log::Info("Player Car has Entered Parking Area!");
    checkCarOrientation = true;
}

void ParkingPointController::OnTriggerExit(Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    Log::Info("Player Car has Left Parking Area!");
    correctPark = false;
    checkCarOrientation = false;
    ShowWrongParkIndicators();
    ParkArrow(false);
}

void ParkingPointController::RejectPark(const char* reason) {
    Log::Info(reason);
    correctPark = false;
    ShowWrongParkIndicators();
    ParkArrow(false);
}

void ParkingPointController::Update() {
    if (hasCarParked || !checkCarOrientation) return;
    GamePlayManager* run = GamePlayManager::instance.Get();
    PlayerVehiclesManager* cars = run ? run->playerVehiclesManager : nullptr;
    GameObject* car = cars ? cars->currentActivePlayerVehicle : nullptr;
    if (!car) return; // nothing to judge until a car is active
    const Transform* carPose = car->transform();
    const double angle = HeadingAngle(transform()->forward(), carPose->forward());
    const int difference = HeadingDifference(angle, run->hasReverseParking);
    angleDiff = static_cast<float>(difference);
    const float distance = Vec3::Distance(transform()->position(), carPose->position());
    switch (JudgePark(difference, distance, allowedDeviationAngle, allowedDeviationDistance)) {
    case ParkVerdict::badOrientation:
        RejectPark("Car bad orientation!");
        return;
    case ParkVerdict::tooFar:
        RejectPark("Car angle is OK but is too far!");
        return;
    case ParkVerdict::parked:
        break;
    }
    // The car need not stand still: the first frame inside both limits wins the level. Its speed is
    // read before the park is reported, because the report freezes the car, which stops it dead.
    const float speed =
        cars->activeVehicleControllerScript ? cars->activeVehicleControllerScript->speed() : 0.0f;
    Log::Info("Car good orientation!");
    correctPark = true;
    HideWrongParkIndicators();
    run->OnCorrectlyParked();
    ParkArrow(ParkArrowAfterPark(speed, run->isParkCounterOn));
}

void ParkingPointController::Describe(TypeBuilder<ParkingPointController>& t) {
    t.Field("correctPark", &ParkingPointController::correctPark);
    t.Field("allowedDeviationAngle", &ParkingPointController::allowedDeviationAngle);
    t.Field("allowedDeviationDistance", &ParkingPointController::allowedDeviationDistance);
    t.Field("angleDiff", &ParkingPointController::angleDiff);
    t.Field("checkCarOrientation", &ParkingPointController::checkCarOrientation);
    t.Field("hasCarParked", &ParkingPointController::hasCarParked);
    t.Op("ResetConditions", &ParkingPointController::ResetConditions);
    t.Op("SetReverseParkSign", &ParkingPointController::SetReverseParkSign);
    t.Op("ShowWrongParkIndicators", &ParkingPointController::ShowWrongParkIndicators);
    t.Op("HideWrongParkIndicators", &ParkingPointController::HideWrongParkIndicators);
}

PARKYARD_REGISTER(ParkingPointController);
