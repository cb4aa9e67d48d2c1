// A level's parking spot: while the player's car is inside its trigger it compares the car's heading
// and position with its own every frame, and reports a correct park the first time both fit.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class GameObject;

// The unsigned angle between two directions in degrees (0 … 180), worked out in double precision so
// that a car turned by a whole number of degrees reads that number to within 0.0001°.
double HeadingAngle(Vector3 spotForward, Vector3 carForward);
// The heading difference the spot judges, in whole degrees: `angleDegrees` (0 … 180, between the
// spot's and the car's forward directions) truncated, or its distance from 180 for reverse parking.
// The angle is first rounded to a thousandth of a degree, so that 11° read as 10.99999° counts as 11.
int HeadingDifference(double angleDegrees, bool reverseParking);

enum class ParkVerdict { badOrientation, tooFar, parked };
// Heading first, then distance; both limits are inclusive.
ParkVerdict JudgePark(int headingDifference, float distance, float allowedDeviationAngle,
                      float allowedDeviationDistance);
// The park arrow after a correct park: on while the car rolls at most 1 m/s and no park counter runs.
bool ParkArrowAfterPark(float speed, bool isParkCounterOn);

class ParkingPointController : public Behaviour {
    PARKYARD_BEHAVIOUR(ParkingPointController)
public:
    GameObject* wrongParkIndicator1 = nullptr; // shown while the car is not parked correctly
    GameObject* wrongParkIndicator2 = nullptr; // kept hidden
    GameObject* wrongParkIndicator3 = nullptr; // not driven by code
    GameObject* rightParkIndicator1 = nullptr; // kept hidden
    GameObject* reverseParkSign = nullptr;     // asks for reverse parking
    bool correctPark = false;                  // the last check found the car parked correctly
    float allowedDeviationAngle = 10.0f;       // degrees
    float allowedDeviationDistance = 1.0f;     // metres, between the car's origin and the spot's
    float angleDiff = 0.0f;                    // degrees, found by the last check
    bool checkCarOrientation = false;          // the player's car is inside the trigger
    bool hasCarParked = false;                 // the level has been won here; the check stops

    // Back to idle: wrong-park indicator shown, no park remembered, park arrow off.
    void ResetConditions();
    void SetReverseParkSign(bool should_park_reverse);
    void ShowWrongParkIndicators();
    void HideWrongParkIndicators();

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    // The park check.
    void Update() override;

    static void Describe(TypeBuilder<ParkingPointController>& t);

private:
    // A failed check: the reason's log line, indicators back, arrow off.
    void RejectPark(const char* reason);
};
