// A view into the scene: field of view, clip planes and the colour behind everything. Y is up and
// the camera looks along its transform's forward (+Z).
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

#include <cstdint>
#include <vector>

class Camera : public Behaviour {
public:
    ~Camera() override;

    float fieldOfView = 60.0f;    // vertical, degrees
    float nearClipPlane = 0.3f;   // metres
    float farClipPlane = 1000.0f; // metres
    Color backgroundColor{0.62f, 0.74f, 0.86f, 1.0f};
    // Among active cameras the one of greatest depth draws the frame; among equals, the one
    // enabled last (a celebration camera switched on over the follow camera takes the view).
    float depth = 0.0f;

    // Width over height of the screen.
    static float aspect();
    Matrix4 projectionMatrix() const;
    // The same projection cut at `farPlane` metres (a quality level's draw distance).
    Matrix4 projectionMatrix(float farPlane) const;
    Matrix4 worldToCameraMatrix() const;

    // The first active and enabled camera tagged "MainCamera"; nullptr when there is none.
    static Camera* main();
    // The camera that draws the frame (see depth); nullptr when no camera is active and enabled.
    static Camera* current();
    static const std::vector<Camera*>& allCameras();

    void OnEnable() override;

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    void Unlist();
    uint64_t enableStamp_ = 0;
};
