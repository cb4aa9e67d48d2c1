// The turntable's idle spin and its drag, read from the first finger.
#include "props/OrbitObject.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"

// With no touch the object spins by rotDir; otherwise the first finger's horizontal movement turns
// it and sets the direction that the next idle spin takes.
PARKYARD_REGISTER(OrbitObject);

void OrbitObject::Describe(TypeBuilder<OrbitObject>& t) {
    t.Field("rotDir", &OrbitObject::rotDir);
}

float OrbitObject::DragTurn(float dx, float dt) {
    // A rightward drag turns negative: 20 pixels over 0.02 seconds gives 20 * -5 * 0.02 = -2
    // degrees.
    return Mathf::Clamp(dx, -kMaxDragPixels, kMaxDragPixels) * -kDragFactor * dt;
}

void OrbitObject::Update() {
    float dt = Time::deltaTime();
    if (Input::touchCount() == 0) {
        transform()->Rotate(Vec3::up, static_cast<float>(rotDir) * kIdleDegreesPerSecond * dt, Space::Self);
        return;
    }
    const Touch& touch = Input::GetTouch(0);
    if (touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Moved &&
        touch.phase != TouchPhase::Stationary)
        return;
    float dx = touch.deltaPosition.x;
    transform()->Rotate(Vec3::up, DragTurn(dx, dt), Space::Self);
    // Matches the sign of DragTurn; a finger held still leaves rotDir alone.
    if (dx > 0.0f)
        rotDir = -1;
    else if (dx < 0.0f)
        rotDir = 1;
}
