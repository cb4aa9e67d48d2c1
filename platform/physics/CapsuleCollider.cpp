// Capsule shapes along one of the object's axes.
#include "platform/physics/CapsuleCollider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

// Turns a radius, a tip-to-tip height and an axis into a Bullet capsule. Each setter stores its
// value and reports it through ShapeChanged; CreateShape and Volume both take their dimensions
// from Scaled, so shape and volume agree.
void CapsuleCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis direction) {
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider::Scaled(Vector3 scale, float& radius, float& straight) const {
    int along = static_cast<int>(direction_);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != along) across = std::max(across, scale[i]);
    radius = std::fabs(radius_) * across;
    // Both round ends come off the height: radius 0.5 and height 2 at scale 1 leave 1, while
    // height 0.8 clamps to 0, a sphere.
    straight = std::max(0.0f, std::fabs(height_) * scale[along] - 2.0f * radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 scale) {
    float r = 0.0f, straight = 0.0f;
    Scaled(scale, r, straight);
    // Written as a negation so that a NaN radius gives no shape either.
    if (!(r > 0.0f)) return nullptr;
    switch (direction_) {
    case Axis::X:
        return std::make_unique<btCapsuleShapeX>(r, straight);
    case Axis::Z:
        return std::make_unique<btCapsuleShapeZ>(r, straight);
    default:
        return std::make_unique<btCapsuleShape>(r, straight);
    }
}

float CapsuleCollider::Volume(Vector3 scale) const {
    float r = 0.0f, straight = 0.0f;
    Scaled(scale, r, straight);
    return Mathf::PI * r * r * (straight + 4.0f / 3.0f * r);
}
