// A window stepped by its caller: each step runs one fixed frame, the frame just run can be pictured,
// and once the window is closed no frame runs any more. Runs under Xvfb or SDL's offscreen driver.
#include "RenderFixture.h"

#include "platform/engine/Time.h"
#include "platform/render/WindowLoop.h"

#include <cstdlib>

#include <SDL.h>

TEST(SteppedWindowTest, RunsFixedFramesUntilTheWindowIsClosed) {
    Engine::Reset();
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SteppedWindow window;
    if (!window.Open(640, 360, "stepped")) GTEST_SKIP() << "no GL context for a window here";
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(window.Step());
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_FALSE(window.closed());

    // the player closes the window between two frames
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window.Step());
    EXPECT_TRUE(window.closed());
    EXPECT_FALSE(window.Step());
    EXPECT_EQ(Time::frameCount(), 3);
    window.Close();
    Engine::Reset();
}
