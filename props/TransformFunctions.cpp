// Constant motion along and about the object's own axes.
#include "props/TransformFunctions.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

// Scales both rates by frame time, so the motion doesn't depend on frame rate.
PARKYARD_REGISTER(TransformFunctions);

void TransformFunctions::Describe(TypeBuilder<TransformFunctions>& t) {
    t.Field("movementValue", &TransformFunctions::movementValue);
    t.Field("rotationValue", &TransformFunctions::rotationValue);
}

void TransformFunctions::Update() {
    float dt = Time::deltaTime();
    // Follows the heading left by earlier turns, which is how a steady turn rate bends the path
    // into a circle.
    transform()->Translate(movementValue * dt, Space::Self);
    transform()->Rotate(rotationValue * dt, Space::Self);
}
