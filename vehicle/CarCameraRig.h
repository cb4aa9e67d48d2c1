// What the two follow cameras share: the working view values that ease toward a view's record each
// frame, the look-at target that rides on the car, and the follow step after all frame updates.
#pragma once

#include "vehicle/CameraSettings.h"
#include "vehicle/DrivingAidRules.h"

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

    // The camera's arm from over the car to the rig, while "AID_CAMERA_PULL" is on: pulled in front of
    // a wall or a parked car that would stand between them, eased back out once it is clear.
    const CameraArm& arm() const { return arm_; }

    static void Describe(TypeBuilder<CarCameraRig>& t);

protected:
    // Places the rig behind the target, `extraHeading` degrees and `extraHeight` metres off the view,
    // pulled in front of anything solid in between while that aid is on; does nothing without a target.
    void Follow(float extraHeading, float extraHeight);
    // One easing step toward entry `view` of the views' table; the first entry (the back view) for a
    // view outside it.
    void EaseToView(std::span<const CameraSettings> views, int view);
    // The next and previous view of `count`, wrapping at both ends.
    static int NextView(int current, int count);
    static int PreviousView(int current, int count);

private:
    // Where the view puts the rig, moved along the arm as far as nothing solid is in the way; without
    // `sweep` the way counts as clear, so a pulled-in arm eases back out.
    Vector3 PullIn(const Transform& look, Vector3 place, bool sweep);

    CameraArm arm_;
    float clearShare_ = 1.0f; // of the arm, by the last sweep
    float sinceLook_ = 1.0f;  // seconds since that sweep; the first frame sweeps at once
    // The heading and height the follow step gave the rig before the pull-in moved it; the next
    // frame's easing starts from these, so a pulled camera eases exactly as an unpulled one.
    float followHeading_ = 0.0f;
    float followHeight_ = 0.0f;
};
