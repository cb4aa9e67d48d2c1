// The program's own picture with the overlay pinned on the console scene's covered button: the
// panel's lines are drawn in the top-left corner, and its translucent backing lies over the widgets.
// Runs under Xvfb or SDL's offscreen driver.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

TEST(InspectorScreenshotTest, OverlayIsDrawnOverTheWidgets) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("parkyard_inspect_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path out = dir / "inspect.png";
    std::string command = std::string("SDL_AUDIODRIVER=dummy \"") + PARKYARD_EXECUTABLE +
                          "\" --scene console_test --inspect-at 640,360 --data-dir \"" + dir.string() +
                          "\" --screenshot \"" + out.string() + "\" --after 0.1 > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(out.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(data, nullptr);
    std::vector<unsigned char> rgb(data, data + static_cast<size_t>(w) * h * 3);
    stbi_image_free(data);
    fs::remove_all(dir);
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    // rows from the top, as the panel is laid out
    auto at = [&](int x, int y) { return &rgb[(static_cast<size_t>(y) * w + x) * 3]; };

    // the title line's yellow text in the top-left corner (the scene is black there)
    int yellow = 0;
    for (int y = 12; y < 36; ++y)
        for (int x = 12; x < 260; ++x) {
            const unsigned char* p = at(x, y);
            if (p[0] > 180 && p[1] > 140 && p[2] < 120) ++yellow;
        }
    EXPECT_GT(yellow, 100);

    // the COUNT button's top edge lies under the backing and is darkened; lower down it is not
    const unsigned char* covered = at(240, 330);
    const unsigned char* open = at(240, 390);
    EXPECT_GT(open[2], 180) << "the button's own blue";
    EXPECT_LT(covered[2], open[2] / 2) << "darkened by the panel's backing";
    EXPECT_GT(covered[2], covered[0]) << "yet still the button's blue, seen through it";
}
