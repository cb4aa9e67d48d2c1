// The play panel's display rules: the countdown's warning pose over its last seconds and when the
// arrow over the car is drawn.
#include "gameplay/ParkingDirectionPointerManager.h"
#include "gameplay/TimeCounterAnimationManager.h"

#include <gtest/gtest.h>

namespace {

TEST(CountdownAlertPose, RestsAboveFiveSecondsThenPopsOnEachNewSecondAndTwiceInTheLast) {
    struct Case {
        float secondsLeft;
        float scale;
        float alarm;
    };
    const Case cases[] = {
        {60.0f, 1.0f, 0.0f},    {5.01f, 1.0f, 0.0f},                      // at rest
        {5.0f, 1.12f, 0.55f},                                             // "05s": the warning begins, calm
        {4.999f, 1.4f, 1.0f},                                             // "04s" has just appeared: the pop
        {4.5f, 1.19f, 0.6625f},                                           // halfway through it
        {4.001f, 1.12f, 0.55f},                                           // settled before the next one
        {1.0f, 1.12f, 0.55f},                                             // the end of "01s"
        {0.999f, 1.45f, 1.0f},                                            // "0s" has just appeared
        {0.75f, 1.2625f, 1.0f}, {0.5f, 1.2f, 1.0f},                       // half a second in: a second pop
        {0.499f, 1.45f, 1.0f},  {0.0f, 1.2f, 1.0f},  {-0.5f, 1.2f, 1.0f}, // past zero it holds the last pose
    };
    for (const Case& c : cases) {
        CountdownAlertPose pose = CountdownAlertPoseAt(c.secondsLeft);
        EXPECT_NEAR(pose.scale, c.scale, 0.01f) << c.secondsLeft << " s left";
        EXPECT_NEAR(pose.alarm, c.alarm, 0.01f) << c.secondsLeft << " s left";
    }
}

TEST(CountdownAlertPose, NeverShrinksOrPalesBelowTheWarningWithinIt) {
    for (float s = 5.0f; s >= 0.0f; s -= 0.01f) {
        CountdownAlertPose pose = CountdownAlertPoseAt(s);
        EXPECT_GE(pose.scale, 1.12f) << s;
        EXPECT_GE(pose.alarm, s < 1.0f ? 1.0f : 0.55f) << s;
    }
}

TEST(PointerArrow, HiddenInTheSideViewsAndOnceTheLevelIsWon) {
    struct Case {
        CameraType view;
        bool won;
        bool shown;
    };
    const Case cases[] = {
        {CameraType::back, false, true},  {CameraType::front, false, true},  {CameraType::top, false, true},
        {CameraType::left, false, false}, {CameraType::right, false, false}, {CameraType::back, true, false},
        {CameraType::top, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointerArrowShown(c.view, c.won), c.shown) << static_cast<int>(c.view) << " won " << c.won;
}

} // namespace
