// Screen points to camera rays: the centre looks along the camera's forward, the edges of the view
// lie half the field of view away (the horizontal one widened by the aspect), and the camera's turn
// and position carry over.
#include "app/inspect/PointerRay.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {
struct RayCase {
    const char* name;
    Vector3 euler;  // the camera's turn, degrees
    Vector2 point;  // pixels on a 1280 x 720 screen, bottom-left origin
    Vector3 expect; // direction before normalising
};

float TanHalf(float fovDegrees) {
    return std::tan(glm::radians(fovDegrees) * 0.5f);
}

const float kT = TanHalf(60.0f);
const float kAspect = 1280.0f / 720.0f;
} // namespace

TEST(PointerRayTest, PointsOfTheScreenGiveTheRaysOfThePerspective) {
    const RayCase cases[] = {
        {"centre", {0, 0, 0}, {640, 360}, {0, 0, 1}},
        {"top edge", {0, 0, 0}, {640, 720}, {0, kT, 1}},
        {"bottom edge", {0, 0, 0}, {640, 0}, {0, -kT, 1}},
        {"right edge", {0, 0, 0}, {1280, 360}, {kT * kAspect, 0, 1}},
        {"bottom-left corner", {0, 0, 0}, {0, 0}, {-kT * kAspect, -kT, 1}},
        {"turned right", {0, 90, 0}, {640, 360}, {1, 0, 0}},
        {"tipped down", {90, 0, 0}, {640, 360}, {0, -1, 0}},
        {"turned right, right edge", {0, 90, 0}, {1280, 360}, {1, 0, -kT * kAspect}},
    };
    Vector3 position{3, 4, 5};
    for (const RayCase& c : cases) {
        PointerRay ray = RayThroughScreenPoint(position, Quat::Euler(c.euler), 60.0f, {1280, 720}, c.point);
        Vector3 want = Vec3::Normalized(c.expect);
        EXPECT_LT(Vec3::Distance(ray.direction, want), 1e-4f) << c.name;
        EXPECT_NEAR(Vec3::Magnitude(ray.direction), 1.0f, 1e-5f) << c.name;
        EXPECT_EQ(ray.origin, position) << c.name;
    }
}

TEST(PointerRayTest, DegenerateScreensAndFieldsOfViewStillGiveAUsableRay) {
    // a zero-sized screen (a minimised window) and an extreme field of view are clamped, never NaN
    PointerRay flat = RayThroughScreenPoint({0, 0, 0}, Quat::identity, 60.0f, {0, 0}, {0, 0});
    PointerRay wide = RayThroughScreenPoint({0, 0, 0}, Quat::identity, 400.0f, {1280, 720}, {1280, 720});
    for (const PointerRay& r : {flat, wide}) {
        EXPECT_TRUE(std::isfinite(r.direction.x) && std::isfinite(r.direction.y) &&
                    std::isfinite(r.direction.z));
        EXPECT_NEAR(Vec3::Magnitude(r.direction), 1.0f, 1e-5f);
        EXPECT_GT(r.direction.z, 0.0f);
    }
}
