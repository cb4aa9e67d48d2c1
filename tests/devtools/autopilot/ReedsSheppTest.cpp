// Reeds-Shepp curves: every family's answer really ends at the goal, the shortest length matches the
// cases worked by hand, and it keeps the symmetries of a car that may drive either way.
#include "devtools/autopilot/ReedsShepp.h"

#include <cmath>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

namespace {

// The remainder lies within half a turn of zero, so headings a whole turn apart count as equal:
// 3.1 against -3.1 gives about 0.083, not 6.2.
float HeadingError(float a, float b) {
    return std::fabs(std::remainder(a - b, 2.0f * std::numbers::pi_v<float>));
}

// The seed fixes the generator's sequence, so a failing pair comes back on the next run with the
// same standard library.
std::vector<std::pair<AxlePose, AxlePose>> RandomPairs(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> place(-15.0f, 15.0f), near(-2.0f, 2.0f),
        heading(-std::numbers::pi_v<float>, std::numbers::pi_v<float>);
    std::vector<std::pair<AxlePose, AxlePose>> pairs;
    for (int i = 0; i < count; ++i) {
        // Braces evaluate their values left to right, which fixes the draws as x, z, heading;
        // moving them into a function call's parentheses would leave the order open.
        AxlePose a{place(random), place(random), heading(random)};
        AxlePose b{place(random), place(random), heading(random)};
        // Pairs 0, 3, 6 and so on get a new goal at most 2 units from the start on either axis,
        // often inside the turning circle.
        if (i % 3 == 0) b = {a.x + near(random), a.z + near(random), heading(random)}; // close manoeuvres
        pairs.emplace_back(a, b);
    }
    return pairs;
}

TEST(ReedsShepp, EveryCandidateEndsAtTheGoal) {
    for (float radius : {1.0f, 3.7f, 5.2f}) {
        const ReedsShepp rs(radius);
        for (const auto& [from, to] : RandomPairs(1500, 3)) {
            std::vector<ReedsSheppPath> paths;
            rs.Candidates(from, to, paths);
            // With no candidates the loop below would check nothing and leave the shortest length
            // at 1e9.
            ASSERT_FALSE(paths.empty());
            float shortest = 1e9f;
            for (const ReedsSheppPath& path : paths) {
                const AxlePose end = rs.Sample(from, path, path.Length());
                ASSERT_NEAR(end.x, to.x, 2e-3f) << "radius " << radius << ", " << path.count << " pieces";
                ASSERT_NEAR(end.z, to.z, 2e-3f) << "radius " << radius << ", " << path.count << " pieces";
                // The angle is compared modulo a full turn, since a path may reach the goal's
                // heading from the other side.
                ASSERT_LT(HeadingError(end.heading, to.heading), 1e-3f);
                shortest = std::min(shortest, path.Length());
            }
            EXPECT_NEAR(rs.ShortestLength(from, to), shortest, 1e-3f);
            // never shorter than the straight line
            EXPECT_GE(shortest, std::hypot(to.x - from.x, to.z - from.z) - 1e-3f);
        }
    }
}

struct KnownCase {
    const char* name;
    AxlePose to; // from the origin facing +Z
    float length;
};

// With radius 4 a quarter turn ends 4 across and 4 along, after 4 * pi / 2, about 6.283; the
// straight of 3 after it makes 9.283. Reversing on the same lock mirrors the end to z = -4 and
// turns the heading the other way.
TEST(ReedsShepp, ShortestLengthsWorkedByHand) {
    const float r = 4.0f;
    const KnownCase cases[] = {
        {"straight ahead", {0.0f, 10.0f, 0.0f}, 10.0f},
        {"straight back", {0.0f, -7.0f, 0.0f}, 7.0f},
        {"quarter turn right", {r, r, std::numbers::pi_v<float> / 2}, r * std::numbers::pi_v<float> / 2},
        {"quarter turn left", {-r, r, -std::numbers::pi_v<float> / 2}, r * std::numbers::pi_v<float> / 2},
        {"quarter turn right, reversing",
         {r, -r, -std::numbers::pi_v<float> / 2},
         r * std::numbers::pi_v<float> / 2},
        {"quarter turn, then straight",
         {r + 3.0f, r, std::numbers::pi_v<float> / 2},
         r * std::numbers::pi_v<float> / 2 + 3.0f},
        {"no move", {0.0f, 0.0f, 0.0f}, 0.0f},
    };
    const ReedsShepp rs(r);
    for (const KnownCase& c : cases)
        EXPECT_NEAR(rs.ShortestLength({}, c.to), c.length, 1e-3f) << c.name;
}

TEST(ReedsShepp, LengthsKeepTheCarsSymmetries) {
    const ReedsShepp rs(3.5f);
    for (const auto& [a, b] : RandomPairs(800, 5)) {
        const float forward = rs.ShortestLength(a, b);
        // any path driven the other way round leads back
        EXPECT_NEAR(rs.ShortestLength(b, a), forward, 2e-3f);
        // mirrored across the Z axis, the same path with the turns swapped
        EXPECT_NEAR(rs.ShortestLength({-a.x, a.z, -a.heading}, {-b.x, b.z, -b.heading}), forward, 2e-3f);
        // moved and turned together
        const float t = 0.7f, s = std::sin(t), c = std::cos(t);
        // Turns by t about the origin, then shifts by (4, -2). The signs follow a heading that
        // grows from +Z towards +X: the point (0, 1) lands at about (4.644, -1.235), and the
        // heading grows by the same t.
        auto move = [&](const AxlePose& p) {
            return AxlePose{p.x * c + p.z * s + 4.0f, -p.x * s + p.z * c - 2.0f, p.heading + t};
        };
        EXPECT_NEAR(rs.ShortestLength(move(a), move(b)), forward, 2e-3f);
    }
}

TEST(ReedsShepp, DriveArcFollowsTheGamesHeading) {
    // heading 90 degrees faces +X; a positive curvature turns right, raising the heading
    const AxlePose east = DriveArc({0.0f, 0.0f, std::numbers::pi_v<float> / 2}, 0.0f, 5.0f);
    EXPECT_NEAR(east.x, 5.0f, 1e-5f);
    EXPECT_NEAR(east.z, 0.0f, 1e-5f);
    // Curvature 0.25 is a radius of 4, so this distance turns the car by pi / 2 about the point
    // (4, 0).
    const AxlePose turned = DriveArc({}, 0.25f, 4.0f * std::numbers::pi_v<float> / 2);
    EXPECT_NEAR(turned.x, 4.0f, 1e-4f);
    EXPECT_NEAR(turned.z, 4.0f, 1e-4f);
    EXPECT_NEAR(turned.heading, std::numbers::pi_v<float> / 2, 1e-5f);
    // A negative distance reverses on the same curvature: the turning centre stays on the right,
    // but the heading falls.
    const AxlePose backed = DriveArc({}, 0.25f, -4.0f * std::numbers::pi_v<float> / 2);
    EXPECT_NEAR(backed.x, 4.0f, 1e-4f);
    EXPECT_NEAR(backed.z, -4.0f, 1e-4f);
    EXPECT_NEAR(backed.heading, -std::numbers::pi_v<float> / 2, 1e-5f);
}

} // namespace
