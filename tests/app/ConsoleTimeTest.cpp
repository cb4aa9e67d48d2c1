// The console's `time N`: runs N frames like `frames N` and prints one line of their wall times. The
// times themselves are the machine's; only the line's form and the frames run are checked here.
#include "ConsoleFixture.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <cstdint>
#include <regex>
#include <string>

#include <gtest/gtest.h>

namespace {
// Ends the run from inside the frame it counts down to, as the game's quit button does.
class QuitAfterFrames : public Behaviour {
    PARKYARD_BEHAVIOUR(QuitAfterFrames)
public:
    int framesLeft = 0;
    static void Describe(TypeBuilder<QuitAfterFrames>&) {}
    void Update() override {
        if (--framesLeft == 0) Engine::Get().RequestQuit();
    }
};
PARKYARD_REGISTER(QuitAfterFrames);

class ConsoleTimeTest : public ConsoleTest {
protected:
    // a run that ended leaves the engine asking to quit; the next test starts on a fresh one
    void TearDown() override {
        if (Engine::Get().quitRequested()) Engine::Reset();
    }
};

TEST_F(ConsoleTimeTest, TimeRunsTheFramesAndPrintsOneLineOfTheirTimes) {
    for (int frames : {1, 5}) {
        int64_t before = Time::frameCount();
        EXPECT_EQ(Run("time " + std::to_string(frames)), 0) << Printed();
        EXPECT_EQ(Time::frameCount() - before, frames);
        ASSERT_EQ(printed_.size(), 1u);
        std::regex line("time: " + std::to_string(frames) +
                        R"( frames, mean \d+\.\d\d ms, median \d+\.\d\d ms)");
        EXPECT_TRUE(std::regex_match(printed_[0], line)) << printed_[0];
    }
    // the frames are the game's own: the probe's label follows on the next frame, as after `frames`
    EXPECT_EQ(Run("set ConsoleProbe.label timed"), 0);
    EXPECT_EQ(Run("time 1"), 0);
    EXPECT_EQ(Run("expect text label timed"), 0) << Printed();
}

TEST_F(ConsoleTimeTest, ACountThatIsNoWholeNumberOfFramesIsAScriptError) {
    struct Case {
        const char* line;
        const char* messagePart;
    };
    const Case cases[] = {
        {"time 0", "time takes a whole number of frames: '0'"},
        {"time -3", "time takes a whole number of frames: '-3'"},
        {"time x", "time takes a whole number of frames: 'x'"},
        {"time 2.5", "time takes a whole number of frames: '2.5'"},
        {"time 99999999999", "'99999999999' is out of range"},
        {"time", "time takes a whole number of frames"},
        {"time 1 2", "time takes a whole number of frames"},
    };
    for (const Case& c : cases) {
        int64_t before = Time::frameCount();
        EXPECT_EQ(Run(c.line), 2) << c.line;
        EXPECT_NE(Printed().find(c.messagePart), std::string::npos) << c.line << " printed: " << Printed();
        EXPECT_EQ(Time::frameCount(), before) << c.line << " ran frames";
    }
}

// However the run ended, `time` runs no frame after the end and prints no measure of frames it did
// not run: a command the end cuts short is not judged.
TEST_F(ConsoleTimeTest, AfterTheGameEndedTimePrintsNothing) {
    struct Case {
        const char* name;
        const char* before; // the line that sees the end, if any
        int quitAfter;      // the frame of `time` that quits; 0: quit before it
    };
    const Case cases[] = {
        {"a frame before saw the end", "frames 1", 0},
        {"quit asked between frames", nullptr, 0},
        {"quit inside the timed frames", nullptr, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Console console("ended");
        std::vector<std::string> printed;
        console.print = [&](const std::string& s) { printed.push_back(s); };
        ASSERT_EQ(console.RunLine("scene console_test"), 0);
        if (c.quitAfter > 0)
            GameObject::Create("quitter")->AddComponent<QuitAfterFrames>()->framesLeft = c.quitAfter;
        else
            Engine::Get().RequestQuit();
        if (c.before) {
            EXPECT_EQ(console.RunLine(c.before), 0);
        }
        int64_t before = Time::frameCount();
        printed.clear();
        EXPECT_EQ(console.RunLine("time 5"), 0);
        EXPECT_EQ(Time::frameCount() - before, c.quitAfter);
        EXPECT_TRUE(printed.empty()) << printed.front();
    }
}
} // namespace
