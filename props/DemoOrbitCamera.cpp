// The demo camera's circling.
#include "props/DemoOrbitCamera.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

#include <cmath>

// Advances an angle by frame time and places the object on its circle before aiming it, since
// LookAt works from the current position.
PARKYARD_REGISTER(DemoOrbitCamera);

void DemoOrbitCamera::LateUpdate() {
    angle = Mathf::Repeat360(angle + degreesPerSecond * Time::deltaTime());
    float a = angle * Mathf::Deg2Rad;
    transform()->SetPosition(target + Vector3(std::sin(a) * radius, height, std::cos(a) * radius));
    transform()->LookAt(target);
}
