// A sphere collider: balls, bollard tops, round props.
#pragma once

#include "platform/physics/Collider.h"

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, Vector3 center = Vec3::zero) : radius_(radius), center_(center) {}

    // Centre in the object's local space, metres.
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    // Radius before scale, metres; the largest axis of the object's scale applies.
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) override;
    Vector3 shapeCenter() const override { return center_; }
    float Volume(Vector3 scale) const override;

private:
    float radius_ = 0.5f;
    Vector3 center_{0.0f};
};
