// One view of a follow camera: where the rig sits relative to the car and how fast it follows.
// Scene builders fill one record per view; the camera eases its working values toward the selected one.
#pragma once

struct CameraSettings {
    float cam_distance = 6.0f;           // metres, horizontal, behind the look-at target along the view
    float cam_height = 2.5f;             // metres above the target
    float cam_height_damping = 2.0f;     // 1/second: how fast the rig's height follows
    float cam_rotation_damping = 3.0f;   // 1/second: how fast the rig's heading follows
    float cam_view_angle_adjst_y = 0.0f; // degrees off the car's heading; 0 behind the car, 180 in front
    float cam_view_angle_adjst_Z = 0.0f; // metres: the look-at target's forward offset along the car
    float cam_fov = 60.0f;               // degrees, vertical field of view
};
