// Camera matrices in the left-handed, Y-up frame the game uses, and the choice of the drawing camera.
#include "platform/render/Camera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace {
// Built on the first call, so the list exists whichever static initialiser asks first. It holds
// plain pointers and owns no camera, so each one must leave through Unlist before its memory goes.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
uint64_t gEnableCounter = 0;
} // namespace

Camera::~Camera() {
    // Covers a camera destroyed without OnDetached; after OnDetached the repeat finds nothing to
    // erase.
    Unlist();
}

float Camera::aspect() {
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())
                                : 1.0f;
}

Matrix4 Camera::projectionMatrix() const {
    return projectionMatrix(farClipPlane);
}

Matrix4 Camera::projectionMatrix(float farPlane) const {
    // A near plane at zero would collapse the depth range, and a far plane equal to it would
    // divide by zero. Near 0 and far 0 become 0.001 and 0.002.
    float nearPlane = std::max(nearClipPlane, 1e-3f);
    farPlane = std::max(farPlane, nearPlane + 1e-3f);
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect(), nearPlane,
                                 farPlane);
}

Matrix4 Camera::worldToCameraMatrix() const {
    Transform* t = transform();
    // Built from position and rotation only, so the object's scale does not distort the view.
    Matrix4 pose = glm::translate(Matrix4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    return glm::inverse(pose);
}

Camera* Camera::main() {
    for (Camera* c : Cameras())
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

Camera* Camera::current() {
    Camera* best = nullptr;
    for (Camera* c : Cameras()) {
        if (!c->isActiveAndEnabled() || c->gameObject()->IsBeingDestroyed()) continue;
        if (!best || c->depth > best->depth ||
            (c->depth == best->depth && c->enableStamp_ > best->enableStamp_))
            best = c;
    }
    return best;
}

const std::vector<Camera*>& Camera::allCameras() {
    return Cameras();
}

void Camera::OnEnable() {
    // The stamp settles equal depths in current(): of two cameras at depth 0 stamped 3 and 5, the
    // second draws.
    enableStamp_ = ++gEnableCounter;
}

void Camera::OnAttached() {
    Cameras().push_back(this);
}

void Camera::OnDetached() {
    Unlist();
}

void Camera::Unlist() {
    auto& list = Cameras();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}
