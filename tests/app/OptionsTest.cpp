// The command line: values, and the mistakes that must be refused with a message.
#include "app/Options.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

TEST(OptionsTest, HeadlessRunValues) {
    // The list starts directly with an option; there is no program name in front of it.
    ParseResult r = ParseOptions({"--headless", "--frames", "600", "--seed", "7", "--data-dir", "/tmp/x",
                                  "--device-ram", "2048", "--developer"});
    // An empty error means the line was accepted. The test stops otherwise, as the options of a
    // refused line say nothing useful.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    // The value is optional, and the fallback differs from the expected number, so an option that
    // was dropped fails the check too.
    EXPECT_EQ(r.options.frames.value_or(-1), 600);
    EXPECT_EQ(r.options.seed.value_or(0), 7u);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.deviceRamMB, 2048);
    EXPECT_TRUE(r.options.developer);
    // The same flag left out must give false, which shows that it is off by default.
    EXPECT_FALSE(ParseOptions({"--headless"}).options.developer);
}

TEST(OptionsTest, InspectOverlayValues) {
    ParseResult plain = ParseOptions({"--inspect"});
    ASSERT_EQ(plain.error, "");
    EXPECT_TRUE(plain.options.inspect);
    // Without a position the overlay is asked for but not pinned, so the point stays unset.
    EXPECT_FALSE(plain.options.inspectAt);

    ParseResult pinned = ParseOptions({"--inspect-at", "640.5,360", "--screenshot", "a.png"});
    ASSERT_EQ(pinned.error, "");
    EXPECT_TRUE(pinned.options.inspect) << "--inspect-at implies the overlay";
    ASSERT_TRUE(pinned.options.inspectAt);
    // Fractions of a pixel are kept. Both numbers are exact in a float, so a plain equality is
    // enough.
    EXPECT_EQ(*pinned.options.inspectAt, Vector2(640.5f, 360.0f));
    EXPECT_NE(UsageText().find("--inspect-at X,Y"), std::string::npos);
}

TEST(OptionsTest, AdvertsFillInPlayAndPicturesUnlessTheRunSaysOtherwise) {
    // Whether there is a window is handed to AdvertsFill separately from the parsed options, so
    // each row states it alongside its arguments. The rows show the rule: a window run gets
    // adverts, even for a screenshot, while a script or a headless run gets none. An explicit
    // --adverts value overrides both, in either direction.
    struct Case {
        std::vector<std::string> args;
        bool window;
        AdvertFill fill;
    } cases[] = {
        {{}, true, AdvertFill::on},
        {{"--screenshot", "a.png"}, true, AdvertFill::on},
        {{"--script", "s.txt"}, true, AdvertFill::off},
        {{"--headless", "--script", "s.txt"}, false, AdvertFill::off},
        {{"--headless", "--frames", "10"}, false, AdvertFill::off},
        {{"--headless", "--script", "s.txt", "--adverts", "always"}, false, AdvertFill::always},
        {{"--adverts", "off"}, true, AdvertFill::off},
        {{"--headless", "--adverts", "on"}, false, AdvertFill::on},
    };
    for (const Case& c : cases) {
        ParseResult r = ParseOptions(c.args);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(AdvertsFill(r.options, c.window), c.fill) << ::testing::PrintToString(c.args);
    }
}

TEST(OptionsTest, MistakesAreRefused) {
    // The second member is only a part of the expected message, so the wording around it may
    // change without breaking the test.
    struct Case {
        std::vector<std::string> args;
        std::string errorPart;
    };
    // Several rows sit just past a limit that LimitsAreTaken accepts: 5184001 frames is one more
    // than 86400 seconds at 60 frames each, and level -1 is one below the lowest. When a limit
    // moves, both tests have to move with it. The --headless and --screenshot pair appears in both
    // orders because a clash must be found whichever option comes first.
    const Case cases[] = {
        {{"--frames"}, "needs a value"},
        {{"--frames", "ten"}, "whole number"},
        {{"--frames", "-3"}, "whole number"},
        {{"--seconds", "nan"}, "number of seconds"},
        {{"--frames", "1", "--seconds", "1"}, "cannot be combined"},
        {{"--fly"}, "unknown option '--fly'"},
        {{"--inspect-at", "640"}, "pixel position X,Y"},
        {{"--inspect-at", "640,"}, "pixel position X,Y"},
        {{"--inspect-at", "a,b"}, "pixel position X,Y"},
        {{"--inspect-at", "-1,5"}, "pixel position X,Y"},
        {{"--inspect", "--headless"}, "needs a window"},
        {{"--adverts", "sometimes"}, "--adverts takes on, off or always"},
        // numbers beyond what they go into, once wrapped or cast into garbage
        {{"--seconds", "inf"}, "'inf' is out of range: seconds from 0 to 86400"},
        {{"--seconds", "1e30"}, "out of range"},
        {{"--after", "1e17"}, "--after takes a number of seconds: '1e17' is out of range"},
        {{"--after", "-1"}, "out of range"},
        {{"--frames", "99999999999999999999"}, "out of range"},
        {{"--frames", "5184001"}, "out of range"},
        {{"--seed", "99999999999"}, "--seed takes a whole number: '99999999999' is out of range"},
        {{"--seed", "-1"}, "out of range"},
        {{"--level", "99999999999"}, "out of range"},
        {{"--level", "-1"}, "'-1' is below 0"},
        {{"--device-ram", "0"}, "--device-ram takes megabytes: '0' is below 1"},
        {{"--device-ram", "lots"}, "--device-ram takes megabytes"},
        {{"--inspect-at", "1e39,5"}, "pixel position X,Y"},
        // an empty name would quietly mean the default folder, no script or no picture
        {{"--data-dir", ""}, "--data-dir needs a name"},
        {{"--assets", ""}, "--assets needs a name"},
        {{"--script", ""}, "--script needs a name"},
        {{"--screenshot", ""}, "--screenshot needs a name"},
        {{"--scene", ""}, "--scene needs a name"},
        // options that the other kind of run would ignore
        {{"--headless", "--screenshot", "a.png"}, "use one or the other"},
        {{"--screenshot", "a.png", "--headless"}, "use one or the other"},
        {{"--script", "a.txt", "--screenshot", "a.png"}, "drop --screenshot"},
        {{"--frames", "10"}, "add --headless, or give a window --seconds"},
    };
    for (const Case& c : cases) {
        ParseResult r = ParseOptions(c.args);
        // A line that was wrongly accepted has an empty error, which contains none of the parts,
        // so it fails here as well.
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    }
}

TEST(OptionsTest, LimitsAreTaken) {
    // These are the end values themselves: a full day of seconds, the largest 32-bit unsigned seed
    // (2^32 - 1) and the lowest level. Each must come through unchanged, not clamped or wrapped.
    ParseResult r =
        ParseOptions({"--headless", "--seconds", "86400", "--seed", "4294967295", "--level", "0"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.seconds.value_or(0), 86400.0);
    EXPECT_EQ(r.options.seed.value_or(0), 4294967295u);
    // Level 0 is a real choice, so the fallback is -1. With 0 as the fallback an unset level would
    // pass unnoticed.
    EXPECT_EQ(r.options.level.value_or(-1), 0);
    // Frames need a parse of their own because --frames and --seconds cannot be combined.
    // --headless is needed too, as a frame count for a window run is refused, and here it may come
    // after the count.
    ParseResult frames = ParseOptions({"--frames", "5184000", "--headless"});
    ASSERT_EQ(frames.error, "");
    EXPECT_EQ(frames.options.frames.value_or(0), 5184000);
}

// The files and folders the options name, checked before anything starts.
TEST(OptionsTest, FilesThatWouldMakeAQuietlyWrongRun) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() /
        ("parkyard-options-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // Leftovers under the same name are cleared first, so that "none" is really missing and
    // "empty" really holds nothing.
    fs::remove_all(root);
    // The levels folder inside is what makes "assets" acceptable; the bare "empty" folder beside
    // it is the counterexample.
    fs::create_directories(root / "assets" / "levels");
    fs::create_directories(root / "empty");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before any check looks at it.
    std::ofstream(root / "script.txt") << "frames 1\n";
    const std::string dir = root.string();

    struct Case {
        std::vector<std::string> args;
        std::string errorPart; // empty: accepted
    };
    // Most paths are built from the test's own folder, so the results do not depend on where the
    // test is started. The exceptions are "-", accepted as a script although the test makes no
    // such file, and "shot.png", which has no folder part to look up.
    const Case cases[] = {
        {{"--headless", "--script", dir + "/script.txt"}, ""},
        {{"--headless", "--script", "-"}, ""},
        {{"--script", dir + "/script.txt"}, ""}, // a window run
        {{"--headless", "--script", dir}, "is a folder, not a script"},
        {{"--headless", "--script", dir + "/none.txt"}, "there is no file"},
        {{"--assets", dir + "/assets"}, ""},
        {{"--assets", dir + "/none"}, "--assets: there is no folder"},
        {{"--assets", dir + "/script.txt"}, "is a file, not a folder"},
        {{"--assets", dir + "/empty"}, "holds no levels folder"},
        {{"--screenshot", dir + "/shot.png"}, ""},
        {{"--screenshot", "shot.png"}, ""}, // the working folder
        {{"--screenshot", dir + "/none/shot.png"}, "there is no folder '" + dir + "/none'"},
        {{"--screenshot", dir + "/script.txt/shot.png"}, "there is no folder"},
        {{"--screenshot", dir + "/empty"}, "is a folder, not a file"},
    };
    for (const Case& c : cases) {
        ParseResult r = ParseOptions(c.args);
        // Parsing has to accept every row, even those naming missing files. A refusal below then
        // comes from CheckFiles, which is the step that looks at the disk.
        ASSERT_EQ(r.error, "") << c.args.back();
        std::string error = CheckFiles(r.options);
        // Accepted rows need their own branch: searching for an empty part succeeds in any text,
        // so the search below would pass them whatever the error was.
        if (c.errorPart.empty())
            EXPECT_EQ(error, "") << c.args.back();
        else
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.args.back() << ": " << error;
    }
    fs::remove_all(root);
}
