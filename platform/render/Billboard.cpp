// Turning with the camera that draws the frame.
#include "platform/render/Billboard.h"

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

PARKYARD_REGISTER(Billboard);

void Billboard::LateUpdate() {
    if (const Camera* camera = Camera::current()) transform()->SetRotation(camera->transform()->rotation());
}
