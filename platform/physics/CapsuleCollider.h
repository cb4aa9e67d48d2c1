// A capsule collider: posts, poles, pedestrians.
#pragma once

#include "platform/physics/Collider.h"

class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, Axis direction = Axis::Y)
        : radius_(radius), height_(height), direction_(direction) {}

    // Centre in the object's local space, metres.
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    // Radius of the round ends before scale, metres.
    float radius() const { return radius_; }
    void SetRadius(float radius);
    // Length from tip to tip along `direction`, ends included, before scale, metres; never less than
    // twice the radius.
    float height() const { return height_; }
    void SetHeight(float height);
    // The object's local axis the capsule lies along.
    Axis direction() const { return direction_; }
    void SetDirection(Axis direction);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) override;
    Vector3 shapeCenter() const override { return center_; }
    float Volume(Vector3 scale) const override;

private:
    // Radius and straight length between the end centres at a given scale.
    void Scaled(Vector3 scale, float& radius, float& straight) const;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
    Vector3 center_{0.0f};
};
