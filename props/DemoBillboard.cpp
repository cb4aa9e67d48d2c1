// The demo's name tag turning.
#include "props/DemoBillboard.h"

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

// Copies the current camera's whole rotation instead of aiming at its position, and keeps the last
// rotation while there is no camera.
PARKYARD_REGISTER(DemoBillboard);

void DemoBillboard::LateUpdate() {
    if (const Camera* camera = Camera::current()) transform()->SetRotation(camera->transform()->rotation());
}
