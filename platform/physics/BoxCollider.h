// A box collider: the usual shape for walls, kerbs, crates, parked cars and the car body itself.
#pragma once

#include "platform/physics/Collider.h"

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vector3 size, Vector3 center = Vec3::zero) : size_(size), center_(center) {}

    // Centre of the box in the object's local space, metres.
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    // Edge lengths along the object's axes before its scale, metres; negative values count as positive.
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) override;
    Vector3 shapeCenter() const override { return center_; }
    float Volume(Vector3 scale) const override;

private:
    Vector3 size_{1.0f};
    Vector3 center_{0.0f};
};
