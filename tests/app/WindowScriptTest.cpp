// A console script run in a window: the same fixed frames as headless (the car ends where it ends
// headless), and its screenshot command writes the window's real picture. Runs under Xvfb or SDL's
// offscreen driver; where neither can give a GL context the test says so and is skipped.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string out; // standard output and error
};

RunResult RunParkyard(const std::string& args) {
    std::string command =
        std::string("SDL_AUDIODRIVER=dummy \"") + PARKYARD_EXECUTABLE + "\" " + args + " 2>&1";
    RunResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 512> chunk;
    while (size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
        r.out.append(chunk.data(), n);
    int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The lines the script printed (the console's own output), without the log's.
std::string PrintedLines(const std::string& out, const std::string& prefix) {
    std::string kept;
    size_t at = 0;
    while (at < out.size()) {
        size_t end = out.find('\n', at);
        if (end == std::string::npos) end = out.size();
        std::string line = out.substr(at, end - at);
        if (line.rfind(prefix, 0) == 0) kept += line + "\n";
        at = end + 1;
    }
    return kept;
}
// A fresh folder for one test's script, stores and pictures, gone at the end.
struct TestFolder {
    fs::path path;
    explicit TestFolder(const std::string& name)
        : path(fs::temp_directory_path() / ("parkyard_" + name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TestFolder() { fs::remove_all(path); }
};

// True when the run failed only because no window with GL could be opened here.
bool NoWindowHere(const RunResult& r) {
    return r.status != 0 && (r.out.find("Window: no video") != std::string::npos ||
                             r.out.find("Window: no OpenGL") != std::string::npos);
}
} // namespace

TEST(WindowScriptTest, ScreenshotIsTheRealPictureOfTheSameFrames) {
    TestFolder folder("window_script");
    const fs::path& dir = folder.path;
    fs::path shot = dir / "play.png";
    fs::path script = dir / "drive.txt";
    std::ofstream(script) << "set MainMenuManager.selectedMode expert\n"
                             "set MainMenuManager.selectedLevel 2\n"
                             "scene 3_Gameplay\n"
                             "press gasButton\n"
                             "wait 1.5\n"
                             "release gasButton\n"
                             "screenshot "
                          << shot.string()
                          << "\n"
                             "print allPlayerVehicles[0]\n";
    auto run = [&](const std::string& kind, const std::string& data) {
        return RunParkyard(kind + " --data-dir \"" + (dir / data).string() + "\" --script \"" +
                           script.string() + "\"");
    };
    RunResult window = run("", "window-store");
    if (NoWindowHere(window)) {
        GTEST_SKIP() << "no GL context for a window here (neither a display nor SDL's offscreen driver "
                        "gives one): "
                     << window.out;
    }
    ASSERT_EQ(window.status, 0) << window.out;
    RunResult headless = run("--headless", "headless-store");
    ASSERT_EQ(headless.status, 0) << headless.out;
    EXPECT_NE(headless.out.find("screenshot skipped: no renderer in this run"), std::string::npos);

    // the car has moved off its start and stands at the same place after the same frames
    std::string where = PrintedLines(window.out, "allPlayerVehicles[0]");
    ASSERT_FALSE(where.empty()) << window.out;
    EXPECT_EQ(where, PrintedLines(headless.out, "allPlayerVehicles[0]"));

    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(shot.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(data, nullptr) << "no picture at " << shot;
    std::set<int> colours;
    for (size_t i = 0; i < static_cast<size_t>(w) * h * 3; i += 3)
        colours.insert((data[i] >> 4) << 8 | (data[i + 1] >> 4) << 4 | data[i + 2] >> 4);
    stbi_image_free(data);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // a yard, a car and the controls, not one flat colour (a back buffer read after the swap)
    EXPECT_GT(colours.size(), 50u);
}

// A script is a test even in a window: a link it opens is only logged, never handed to a browser.
TEST(WindowScriptTest, LinksAreOnlyLogged) {
    TestFolder folder("window_links");
    const fs::path& dir = folder.path;
    fs::path script = dir / "links.txt";
    std::ofstream(script) << "set pref int IsFirstTimePlayed 1\n"
                             "scene 2_MainMenu\n"
                             "tap mainPanel/Show_PolicyPanel\n"
                             "tap policyPanel/OpenPrivacyPage\n"
                             "expect log \"open link: https://\"\n"
                             "expect no-log \"(with \"\n";
    RunResult r =
        RunParkyard("--data-dir \"" + (dir / "store").string() + "\" --script \"" + script.string() + "\"");
    if (NoWindowHere(r)) GTEST_SKIP() << "no GL context for a window here: " << r.out;
    EXPECT_EQ(r.status, 0) << r.out;
}
