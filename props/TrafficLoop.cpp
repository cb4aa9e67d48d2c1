// The loop's geometry and the look ahead. The car is moved in fixed steps, so its body's velocity
// (what it pushes with) is steady.
#include "props/TrafficLoop.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

PARKYARD_REGISTER(TrafficLoop);

namespace {
// Heights of the look-ahead rays, metres: a car's body and its cabin, a lowered barrier arm.
constexpr float kProbeHeights[] = {0.55f, 1.05f};
constexpr float kProbeStep = 0.75f; // metres of loop per ray, so the rays bend with the corners

Vector2 LeftOf(Vector2 heading) {
    return {-heading.y, heading.x};
}
// The ground direction to the left of a heading of `yaw` degrees.
Vector2 LeftOfYaw(float yaw) {
    return LeftOf({std::sin(yaw * Mathf::Deg2Rad), std::cos(yaw * Mathf::Deg2Rad)});
}
float YawOf(Vector2 heading) {
    return std::atan2(heading.x, heading.y) * Mathf::Rad2Deg;
}

float Radius(const TrafficLoop::Shape& s) {
    return std::clamp(s.cornerRadius, 0.0f, std::min(s.width, s.length) * 0.5f);
}
} // namespace

void TrafficLoop::Describe(TypeBuilder<TrafficLoop>& t) {
    t.Field("speed", &TrafficLoop::speed);
    t.Field("startDistance", &TrafficLoop::startDistance);
    t.Field("clearance", &TrafficLoop::clearance);
    t.Field("distance", &TrafficLoop::distance);
    t.Field("isWaiting", &TrafficLoop::isWaiting);
}

float TrafficLoop::Perimeter(const Shape& shape) {
    float r = Radius(shape);
    return 2.0f * (shape.width - 2.0f * r) + 2.0f * (shape.length - 2.0f * r) + 2.0f * Mathf::PI * r;
}

TrafficLoop::Pose TrafficLoop::PoseAt(const Shape& shape, float s) {
    float r = Radius(shape), a = shape.width * 0.5f, b = shape.length * 0.5f;
    float perimeter = Perimeter(shape);
    if (perimeter <= 0.0f) return {};
    s = std::fmod(s, perimeter);
    if (s < 0.0f) s += perimeter;
    Vector2 p{a, -(b - r)}, h{0.0f, 1.0f};
    const float arc = Mathf::PI * 0.5f * r;
    for (int side = 0; side < 4; ++side) {
        float straight = side % 2 == 0 ? shape.length - 2.0f * r : shape.width - 2.0f * r;
        if (s < straight) return {p + h * s, YawOf(h)};
        s -= straight;
        p += h * straight;
        Vector2 centre = p + LeftOf(h) * r;
        if (s < arc) {
            float phi = r > 0.0f ? s / r : 0.0f;
            Vector2 heading = h * std::cos(phi) + LeftOf(h) * std::sin(phi);
            return {centre - LeftOf(h) * (r * std::cos(phi)) + h * (r * std::sin(phi)), YawOf(heading)};
        }
        s -= arc;
        p = centre + h * r;
        h = LeftOf(h);
    }
    return {p, YawOf(h)}; // rounding left a sliver past the last corner
}

void TrafficLoop::OnEnable() {
    distance = startDistance;
    isWaiting = false;
    Place();
}

void TrafficLoop::FixedUpdate() {
    isWaiting = WayIsBlocked();
    if (isWaiting) return;
    distance = std::fmod(distance + speed * Time::fixedDeltaTime(), std::max(Perimeter(shape), 1e-3f));
    Place();
}

void TrafficLoop::Place() {
    Pose pose = PoseAt(shape, distance);
    transform()->SetLocalPosition({pose.position.x, 0.0f, pose.position.y});
    transform()->SetLocalEulerAngles({0.0f, pose.yaw, 0.0f});
}

bool TrafficLoop::WayIsBlocked() const {
    // Rays from just past the front bumper to `clearance` beyond it, following the loop, down the
    // middle and along both sides of the car.
    Transform* frame = transform()->parent();
    auto world = [frame](Vector2 p, float height) {
        Vector3 local{p.x, height, p.y};
        return frame ? frame->TransformPoint(local) : local;
    };
    float front = distance + carLength * 0.5f + 0.05f;
    int steps = std::max(1, static_cast<int>(std::ceil(clearance / kProbeStep)));
    float step = clearance / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        Pose from = PoseAt(shape, front + step * static_cast<float>(i));
        Pose to = PoseAt(shape, front + step * static_cast<float>(i + 1));
        const Vector2 left = LeftOfYaw(from.yaw), leftTo = LeftOfYaw(to.yaw);
        for (float side : {-0.5f, 0.0f, 0.5f})
            for (float height : kProbeHeights) {
                Vector3 a = world(from.position + left * (side * carWidth), height);
                Vector3 b = world(to.position + leftTo * (side * carWidth), height);
                Vector3 d = b - a;
                float length = Vec3::Magnitude(d);
                if (length > 1e-4f && Physics::Raycast(a, d / length, length)) return true;
            }
    }
    return false;
}
