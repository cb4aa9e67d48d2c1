// Sphere shapes; a non-uniform scale takes its largest axis.
#include "platform/physics/SphereCollider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

// Builds a sphere from the radius times the largest scale component, so radius 0.5 at scale (1, 2,
// 1) gives 1 m; both setters report their change through ShapeChanged.
void SphereCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 scale) {
    float r = std::fabs(radius_) * std::max({scale.x, scale.y, scale.z});
    // A zero radius yields no shape, and the negated test catches NaN too.
    if (!(r > 0.0f)) return nullptr;
    return std::make_unique<btSphereShape>(r);
}

float SphereCollider::Volume(Vector3 scale) const {
    float r = std::fabs(radius_) * std::max({scale.x, scale.y, scale.z});
    return 4.0f / 3.0f * Mathf::PI * r * r * r;
}
