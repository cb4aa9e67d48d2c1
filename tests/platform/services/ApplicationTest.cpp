// Links and quitting: only web and mail addresses are opened, headless runs log them, the opener
// receives the address as one untouched argument, and a quit ends the engine loop after its frame.
#include "platform/services/Application.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

// The opener settings are static and outlive a test, so TearDown puts them back; otherwise later
// tests would go on launching the script. The engine is reset on both sides because a quit request
// stays in it until Reset.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Log::Clear();
    }
    void TearDown() override {
        Application::UseSystemOpener(false);
        Application::SetOpenerProgram("");
        Engine::Reset();
    }
};

TEST_F(ApplicationTest, OnlyWebAndMailAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"mailto:help@example.org?subject=Feedback&body=Device%3A%20x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"https://", false},
        {"", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nrm -rf", false},
        {"mailto:a@b.c\t", false},
    };
    for (const Case& c : cases) {
        // Without this, a message logged for an earlier row could satisfy or spoil the checks of
        // the current one.
        Log::Clear();
        EXPECT_EQ(Application::IsOpenableLink(c.url), c.opens) << c.url;
        EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
        EXPECT_EQ(Log::Contains("refused to open"), !c.opens) << c.url;
        EXPECT_EQ(Log::Contains(std::string("open link: ") + c.url), c.opens) << c.url;
    }
}

TEST_F(ApplicationTest, TheOpenerGetsTheAddressAsItsOneArgumentWithoutAShell) {
    // The process id keeps runs side by side apart. Clearing the folder first matters because a
    // leftover argv.txt would end the wait below at once.
    fs::path dir = fs::temp_directory_path() / ("parkyard_opener_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path out = dir / "argv.txt";
    fs::path script = dir / "opener.sh";
    {
        std::ofstream s(script);
        // The script records its argument count and first argument. It writes to a .part file and
        // renames it, so the wait below never finds a half-written result.
        s << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out.string() << ".part'\nmv '" << out.string()
          << ".part' '" << out.string() << "'\n";
    }
    chmod(script.c_str(), 0755);
    Application::SetOpenerProgram(script.string());
    Application::UseSystemOpener(true);
    // A shell would expand the dollar and backquote parts and split at the semicolon and the pipe.
    // The address has no blank, as the link check would refuse one.
    std::string url = "https://example.org/?q=$(touch%20" + (dir / "pwned").string() + ");echo&x=`id`|cat";

    ASSERT_TRUE(Application::OpenURL(url));
    // The opener is a separate process and may finish after OpenURL returns. The wait ends after
    // about 500 x 10 ms = 5 s, and a missing file then fails the comparison.
    for (int i = 0; i < 500 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1|" + url);
    EXPECT_FALSE(fs::exists(dir / "pwned"));

    Application::SetOpenerProgram((dir / "no-such-opener").string());
    Log::Clear();
    EXPECT_FALSE(Application::OpenURL("https://example.org"));
    EXPECT_TRUE(Log::Contains("cannot start"));
    fs::remove_all(dir);
}

namespace {
// Quits from inside its third frame, as a button press would.
class QuitOnThirdFrame : public EngineModule {
public:
    void Render() override {
        // The counter rises before the check, so a fourth frame would show up as 4.
        if (++frames == 3) Application::Quit();
    }
    int frames = 0;
};
} // namespace

TEST_F(ApplicationTest, QuitEndsTheLoopAfterTheFrameThatAsked) {
    QuitOnThirdFrame module;
    Engine& engine = Engine::Get();
    engine.AddModule(&module);
    engine.RunFrames(100);
    EXPECT_EQ(module.frames, 3) << "the frame that asked runs to its end, no frame after it";
    EXPECT_TRUE(engine.quitRequested());
    // The module lives on the stack and must leave the engine before it goes out of scope.
    engine.RemoveModule(&module);

    Engine::Reset();
    EXPECT_FALSE(engine.quitRequested());
    engine.RunFrames(5);
    // 5 and not 3 + 5 = 8, since Reset also sets the frame count back to zero.
    EXPECT_EQ(Time::frameCount(), 5);
}
