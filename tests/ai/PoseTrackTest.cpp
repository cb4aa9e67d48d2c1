// Reading a drive at any time (blends between samples, angles the short way, both ends held) and the
// replay's play head (speed, pause, the stop at the end, refused speeds).
#include "ai/PoseTrack.h"

#include "platform/engine/Log.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

RecordableData Pose(float x, float z, float yaw) {
    return {{x, 0.0f, z}, {0.0f, yaw, 0.0f}};
}

// Three samples 0.02 s apart: along x by 1 m a step, the heading through north (350 -> 10 -> 30).
const std::vector<RecordableData> kDrive = {Pose(0, 5, 350), Pose(1, 5, 10), Pose(3, 5, 30)};

TEST(PoseTrack, ReadsBlendedPosesAndHoldsTheEnds) {
    const PoseTrack track(&kDrive);
    EXPECT_FLOAT_EQ(track.duration(), 0.04f);
    struct Case {
        float t;
        float x, yaw;
    } cases[] = {
        {0.0f, 0.0f, 350.0f},    // the first sample
        {0.005f, 0.25f, 355.0f}, // a quarter of the way, turning through north, not back round
        {0.01f, 0.5f, 0.0f},     // half way: due north, read back in [0, 360)
        {0.02f, 1.0f, 10.0f},    // on a sample
        {0.03f, 2.0f, 20.0f},    // half way through the second step
        {0.04f, 3.0f, 30.0f},    // the last sample
        {9.0f, 3.0f, 30.0f},     // past the end: the last pose (the parked one)
        {-1.0f, 0.0f, 350.0f},   // before the start: the first pose
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, 350.0f},
    };
    for (const Case& c : cases) {
        const RecordableData pose = track.At(c.t);
        EXPECT_NEAR(pose.position.x, c.x, 1e-4f) << "t " << c.t;
        EXPECT_FLOAT_EQ(pose.position.z, 5.0f) << "t " << c.t;
        EXPECT_NEAR(pose.rotation.y, c.yaw, 1e-3f) << "t " << c.t;
    }
}

TEST(PoseTrack, ShortTracks) {
    const std::vector<RecordableData> one = {Pose(4, 2, 90)};
    const std::vector<RecordableData> none;
    EXPECT_EQ(PoseTrack(&one).duration(), 0.0f);
    EXPECT_EQ(PoseTrack(&one).At(1.0f), one[0]);
    EXPECT_EQ(PoseTrack(&none).At(1.0f), RecordableData{});
    EXPECT_EQ(PoseTrack().At(0.5f), RecordableData{});
    // a broken step falls back to the physics step
    EXPECT_FLOAT_EQ(PoseTrack(&kDrive, 0.0f).duration(), 0.04f);
    EXPECT_FLOAT_EQ(PoseTrack(&kDrive, 0.1f).duration(), 0.2f);
}

TEST(ReplayClock, PlaysAtItsSpeedAndStopsAtTheEnd) {
    struct Case {
        float speed;
        int frames; // of 0.1 s
        float time;
        bool playing;
    } cases[] = {
        {1.0f, 5, 0.5f, true},   {0.5f, 5, 0.25f, true},
        {2.0f, 4, 0.8f, true},   {2.0f, 5, 1.0f, false}, // reaching the end stops it there
        {2.0f, 6, 1.0f, false},                          // 1.2 s asked of a 1 s drive: held at the end
        {1.0f, 11, 1.0f, false}, {0.25f, 41, 1.0f, false},
    };
    for (const Case& c : cases) {
        ReplayClock clock;
        clock.Reset(1.0f);
        ASSERT_TRUE(clock.SetSpeed(c.speed));
        for (int i = 0; i < c.frames; ++i)
            clock.Advance(0.1f);
        EXPECT_NEAR(clock.time(), c.time, 1e-5f) << c.speed << "x, " << c.frames << " frames";
        EXPECT_EQ(clock.playing(), c.playing) << c.speed << "x, " << c.frames << " frames";
    }
}

TEST(ReplayClock, PauseHoldsAndPlayFromTheEndStartsAgain) {
    ReplayClock clock;
    clock.Reset(1.0f);
    clock.Advance(0.3f);
    clock.TogglePlay();
    EXPECT_FALSE(clock.playing());
    clock.Advance(0.5f);
    EXPECT_NEAR(clock.time(), 0.3f, 1e-6f);
    clock.TogglePlay();
    clock.Advance(2.0f);
    EXPECT_TRUE(clock.atEnd());
    EXPECT_FALSE(clock.playing());
    clock.Play();
    EXPECT_EQ(clock.time(), 0.0f);
    EXPECT_TRUE(clock.playing());
    // bad frame times move nothing
    clock.Advance(-1.0f);
    clock.Advance(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(clock.time(), 0.0f);
}

TEST(ReplayClock, RefusesSpeedsOutsideItsRangeWithALogLine) {
    Log::Clear();
    Log::SetEcho(false);
    ReplayClock clock;
    clock.Reset(3.0f);
    ASSERT_TRUE(clock.SetSpeed(2.0f));
    for (float bad : {0.0f, -1.0f, 0.1f, 8.0f, std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_FALSE(clock.SetSpeed(bad)) << bad;
        EXPECT_EQ(clock.speed(), 2.0f) << bad;
    }
    EXPECT_TRUE(Log::Contains("ReplayClock: speed"));
    // a drive of no length is over at once
    clock.Reset(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(clock.duration(), 0.0f);
    clock.Advance(0.1f);
    EXPECT_FALSE(clock.playing());
}

} // namespace
