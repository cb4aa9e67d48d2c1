// The settings panel's rules case by case: the minus and plus steps at the ends of the sliders, the
// engine level of each quality option and what each memory class offers and picks on a first run.
#include "vehicle/SettingsRules.h"

#include <gtest/gtest.h>

namespace {

TEST(VolumeSteps, StopExactlyAtTheEnds) {
    struct Case {
        float from;
        bool up;
        float to;
    };
    const Case cases[] = {
        {0.85f, true, 0.95f}, {0.95f, true, 1.0f},   {0.9f, true, 1.0f},   {1.0f, true, 1.0f},
        {0.0f, true, 0.1f},   {0.15f, false, 0.05f}, {0.05f, false, 0.0f}, {0.1f, false, 0.0f},
        {0.0f, false, 0.0f},  {1.0f, false, 0.9f},
    };
    for (const auto& c : cases) {
        const float got = c.up ? VolumeStepUp(c.from) : VolumeStepDown(c.from);
        EXPECT_NEAR(got, c.to, 1e-5f) << (c.up ? "plus at " : "minus at ") << c.from;
        if (c.to == 0.0f || c.to == 1.0f) {
            EXPECT_EQ(got, c.to) << "the ends are exact, from " << c.from;
        }
    }
}

TEST(QualityOptions, MapToEngineLevelsAndAnythingElseToTheLowest) {
    const int expected[][2] = {{0, 0}, {1, 2}, {2, 4}, {3, 5}, {4, 0}, {-1, 0}};
    for (const auto& e : expected)
        EXPECT_EQ(ActualQualityLevel(e[0]), e[1]) << "option " << e[0];
}

TEST(MemoryClasses, OfferOptionsAndPickTheFirstRunChoice) {
    struct Case {
        int megabytes;
        int offered, firstRun, engineLevel;
    };
    const Case cases[] = {
        {512, 0, 0, 0},  {1024, 0, 0, 0}, {1025, 1, 1, 2}, {2048, 1, 1, 2},
        {2049, 2, 2, 4}, {4096, 2, 2, 4}, {4097, 3, 3, 5}, {16384, 3, 3, 5},
    };
    for (const auto& c : cases) {
        const MemoryClass m = MemoryClassOf(c.megabytes);
        EXPECT_EQ(m.offeredOptions, c.offered) << c.megabytes << " MB";
        EXPECT_EQ(m.firstRunOption, c.firstRun) << c.megabytes << " MB";
        EXPECT_EQ(ActualQualityLevel(m.firstRunOption), c.engineLevel) << c.megabytes << " MB";
    }
}

} // namespace
