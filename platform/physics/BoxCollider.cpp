// Box shapes. Bullet keeps a box's collision margin inside its extents, so the box is as big as asked.
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

void BoxCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 scale) {
    Vector3 half = glm::abs(size_) * scale * 0.5f;
    float smallest = std::min({half.x, half.y, half.z});
    if (!(smallest > 0.0f)) return nullptr;
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // thin boxes (kerbs, signs) keep a margin that fits inside them
    box->setMargin(std::min(box->getMargin(), 0.2f * smallest));
    return box;
}

float BoxCollider::Volume(Vector3 scale) const {
    Vector3 s = glm::abs(size_) * scale;
    return s.x * s.y * s.z;
}
