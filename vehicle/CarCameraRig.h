// What the two follow cameras share: the working view values that ease toward a view's record each
// frame, the look-at target that rides on the car, and the follow step after all frame updates.
#pragma once

#include "vehicle/CameraSettings.h"

#include "platform/engine/Behaviour.h"

#include <span>
#include <string>
#include <vector>

class Camera;

class CarCameraRig : public Behaviour {
    PARKYARD_BEHAVIOUR(CarCameraRig)
public:
    std::vector<std::string> cameraTypeArray; // the view names; its length is the number of views
    Camera* mCamera = nullptr;                // the camera whose field of view eases with the view
    Handle<Transform> target;                 // the look-at target; a child of the active car once attached

    // Working values, eased toward the selected view's record.
    float distance = 10.0f;           // metres
    float height = 5.0f;              // metres
    float heightDamping = 2.0f;       // 1/second
    float rotationDamping = 3.0f;     // 1/second
    float viewAngleAdjuster_Y = 0.0f; // degrees, taken from the record at once
    float viewAngleAdjuster_Z = 0.0f; // metres

    // Makes `target` a child of the car at its origin with no rotation. `level_number` is unused.
    void AttachCameraToActiveVehicle(GameObject* cur_active_vehicle, int level_number);
    // One easing step toward `cam_settings`: 2 x frame time of each gap closes (at most all of it).
    void AssignCameraSettings(const CameraSettings& cam_settings);

    static void Describe(TypeBuilder<CarCameraRig>& t);

protected:
    // Places the rig behind the target, `extraHeading` degrees and `extraHeight` metres off the view;
    // does nothing without a target.
    void Follow(float extraHeading, float extraHeight);
    // One easing step toward entry `view` of the views' table; the first entry (the back view) for a
    // view outside it.
    void EaseToView(std::span<const CameraSettings> views, int view);
    // The next and previous view of `count`, wrapping at both ends.
    static int NextView(int current, int count);
    static int PreviousView(int current, int count);
};
