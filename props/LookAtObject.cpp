// Turns the object towards its target every frame.
#include "props/LookAtObject.h"

#include "platform/engine/Transform.h"

PARKYARD_REGISTER(LookAtObject);

void LookAtObject::Update() {
    if (target) transform()->LookAt(*target, Vec3::up);
}
