// Choosing the paces of a level's drives against model levels whose times fall with the inverse of
// the pace: a short level gets the whole band, a long one a band cut by the cap, one too long fails,
// and paces at which the drive goes wrong are stepped round.
#include "tools/recorddrives/PaceSearch.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace {
// A level driven at `pace` up to the finish line and at full pace after it, as the recorder drives:
// `start` seconds that do not scale, then `toLine` seconds to the line and `toPark` to the park at
// full pace.
struct ModelLevel {
    const char* name;
    float toLine, toPark;
    float badFrom = 0.0f, badTo = 0.0f; // paces in this range hit a hurdle
    float start = 1.0f;

    float Best() const { return start + toLine; }
    Trial Drive(float pace) const {
        Trial t;
        t.ok = !(pace >= badFrom && pace < badTo);
        if (!t.ok) t.failure = "a hurdle contact";
        t.lineSeconds = start + toLine / pace;
        t.steps = static_cast<int>(std::ceil((start + toLine / pace + toPark - toLine) / 0.02f));
        return t;
    }
};

struct Case {
    ModelLevel level;
    float topAtLeast, topAtMost; // the highest ratio the set reaches
};

TEST(PaceSearch, FiveDrivesSpreadOverTheBandWithinTheCap) {
    const PaceBand band;
    for (const Case& c : {Case{{"short", 8.0f, 15.0f}, 1.72f, 1.8f},
                          // the cap allows at most 1.54x and 1.235x the best to the line
                          Case{{"longCutByTheCap", 25.0f, 35.0f}, 1.45f, 1.54f},
                          Case{{"longLeavingANarrowBand", 33.0f, 41.0f}, 1.21f, 1.236f},
                          Case{{"contactsAtSomePaces", 8.0f, 15.0f, 0.55f, 0.6f}, 1.6f, 1.8f},
                          Case{{"tiny", 2.0f, 3.0f}, 1.72f, 1.8f}}) {
        SCOPED_TRACE(c.level.name);
        PaceChoice choice = ChoosePaces(
            c.level.Best(), [&](float pace) { return c.level.Drive(pace); }, band);
        ASSERT_EQ(choice.drives.size(), 5u) << choice.error;
        EXPECT_TRUE(choice.error.empty());
        for (size_t i = 0; i < choice.drives.size(); ++i) {
            const ChosenDrive& d = choice.drives[i];
            EXPECT_TRUE(d.trial.ok);
            EXPECT_GE(d.ratio, band.low);
            EXPECT_LE(d.ratio, band.high);
            EXPECT_LE(d.trial.steps, band.maxSteps);
            EXPECT_FLOAT_EQ(d.ratio, c.level.Drive(d.pace).lineSeconds / c.level.Best())
                << "ratio of its pace";
            if (i > 0) {
                EXPECT_GT(d.ratio, choice.drives[i - 1].ratio) << "the races differ";
            }
        }
        // spread over the band: the fastest near its foot, and no two alike
        EXPECT_LE(choice.drives.front().ratio, std::min(1.3f, c.topAtLeast));
        for (size_t i = 1; i < choice.drives.size(); ++i)
            EXPECT_GT(choice.drives[i].ratio - choice.drives[i - 1].ratio,
                      0.1f * (choice.top - choice.drives.front().ratio));
        EXPECT_GE(choice.drives.back().ratio, c.topAtLeast);
        EXPECT_LE(choice.drives.back().ratio, c.topAtMost);
        EXPECT_LT(choice.trials, 30);
    }
}

// The replay meets the line a little sooner than the drive did: on a short level that lead is a
// large share of the time, and the band's foot rises with it.
TEST(PaceSearch, TheAiCarsLeadAtTheLineRaisesTheBandsFoot) {
    PaceBand band;
    band.leadSeconds = 0.25f;
    const ModelLevel shortest{"shortest", 1.5f, 6.0f}; // 2.5 s to the line at best: the foot at 1.3x
    PaceChoice choice = ChoosePaces(
        shortest.Best(), [&](float pace) { return shortest.Drive(pace); }, band);
    ASSERT_EQ(choice.drives.size(), 5u) << choice.error;
    for (const ChosenDrive& d : choice.drives) {
        EXPECT_GE(d.trial.lineSeconds - band.leadSeconds, 1.2f * shortest.Best()) << d.ratio;
        EXPECT_LE(d.ratio, band.high);
    }
    const ModelLevel longer{"longer", 24.0f, 30.0f}; // 25 s: the foot at 1.21x
    EXPECT_FLOAT_EQ(band.For(longer.Best()).low, 1.21f);
    EXPECT_FLOAT_EQ(band.For(longer.Best()).targetLow, 1.25f);
    EXPECT_FLOAT_EQ(PaceBand{}.For(longer.Best()).low, 1.2f) << "no lead, no change";
}

TEST(PaceSearch, ALevelTooLongForTheBandFailsAndSaysWhy) {
    const ModelLevel tooLong{"tooLong", 38.0f, 45.0f}; // 1.2x the best to the line is over the cap
    PaceChoice choice = ChoosePaces(tooLong.Best(), [&](float pace) { return tooLong.Drive(pace); });
    EXPECT_TRUE(choice.drives.empty());
    EXPECT_NE(choice.error.find("within the cap"), std::string::npos) << choice.error;
    EXPECT_NE(choice.error.find("over the cap of 2500 samples"), std::string::npos) << choice.error;

    const ModelLevel alwaysHits{"alwaysHits", 8.0f, 15.0f, 0.0f, 2.0f};
    choice = ChoosePaces(alwaysHits.Best(), [&](float pace) { return alwaysHits.Drive(pace); });
    EXPECT_TRUE(choice.drives.empty());
    EXPECT_NE(choice.error.find("a hurdle contact"), std::string::npos) << choice.error;

    choice = ChoosePaces(0.0f, [&](float pace) { return alwaysHits.Drive(pace); });
    EXPECT_TRUE(choice.drives.empty());
    EXPECT_EQ(choice.trials, 0);
    EXPECT_FALSE(choice.error.empty());
}
} // namespace
