// Guide lines behind a car in reverse gear: two lines on the ground along the path the rear wheels
// would take with the steering as it is now, bending as it turns, with marks across them at 0.5, 1
// and 2 m past the bumper. Shown only in reverse, and only while "AID_GUIDES" is on.
#pragma once

#include "vehicle/DrivingAidRules.h"

#include "platform/engine/Behaviour.h"

#include <memory>

class Mesh;
class VehiclePhysics;

class ReverseGuideLines : public Behaviour {
    PARKYARD_BEHAVIOUR(ReverseGuideLines)
public:
    static constexpr float kLength = 2.5f;                 // metres of path drawn past the bumper
    static constexpr float kLineWidth = 0.07f;             // metres
    static constexpr int kSegments = 14;                   // per line
    static constexpr float kMarks[3] = {0.5f, 1.0f, 2.0f}; // metres past the bumper

    VehiclePhysics* vehicle = nullptr; // the steering read; the one on this object if unset
    WheelBase wheels;                  // the car's rear axle and bumper, set by the builder
    GameObject* lines = nullptr;       // the two lines, a child of the car
    GameObject* marks[3] = {};         // the marks at kMarks, children of the car
    // The inner front wheel's angle the lines were last bent for, degrees (positive right).
    float steerDegrees = 0.0f;

    // Whether the lines show now: reverse gear and the aid on.
    bool shown() const;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder<ReverseGuideLines>& t);

    // The strip of a line `width` metres wide along the rear wheel on `side` from `from` to `to`
    // metres past the bumper, `segments` quads, written into `mesh` (car space, just over the ground).
    static void StripAlongWheel(Mesh& mesh, const WheelBase& car, float steerDegrees, int side, float from,
                                float to, int segments, float width);

private:
    void Bend(float degrees);
    void Show(bool on);
    bool built_ = false;
};
