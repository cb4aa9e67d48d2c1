// The command line: values, and the mistakes that must be refused with a message.
#include "app/Options.h"

#include <gtest/gtest.h>

TEST(OptionsTest, HeadlessRunValues) {
    ParseResult r = ParseOptions({"--headless", "--frames", "600", "--seed", "7", "--data-dir", "/tmp/x"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames.value_or(-1), 600);
    EXPECT_EQ(r.options.seed.value_or(0), 7u);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
}

TEST(OptionsTest, InspectOverlayValues) {
    ParseResult plain = ParseOptions({"--inspect"});
    ASSERT_EQ(plain.error, "");
    EXPECT_TRUE(plain.options.inspect);
    EXPECT_FALSE(plain.options.inspectAt);

    ParseResult pinned = ParseOptions({"--inspect-at", "640.5,360", "--screenshot", "a.png"});
    ASSERT_EQ(pinned.error, "");
    EXPECT_TRUE(pinned.options.inspect) << "--inspect-at implies the overlay";
    ASSERT_TRUE(pinned.options.inspectAt);
    EXPECT_EQ(*pinned.options.inspectAt, Vector2(640.5f, 360.0f));
    EXPECT_NE(UsageText().find("--inspect-at X,Y"), std::string::npos);
}

TEST(OptionsTest, MistakesAreRefused) {
    struct Case {
        std::vector<std::string> args;
        std::string errorPart;
    };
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
    };
    for (const Case& c : cases) {
        ParseResult r = ParseOptions(c.args);
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    }
}
