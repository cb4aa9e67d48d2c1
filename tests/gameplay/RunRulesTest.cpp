// The run controller's rules, case by case: countdown text, lives display, mode set-up, panel effects,
// progress after a completion, the complete panel's message and where "next" leads.
#include "gameplay/RunRules.h"

#include <gtest/gtest.h>

namespace {
struct CountdownCase {
    float seconds;
    const char* text;
};
// Fractions are cut off, not rounded, so 59.99 still reads 59s. Seconds are padded to two digits,
// as in 1m 05s or 09s, except that anything below one second, negatives included, gives a plain
// 0s. Minutes never turn into hours: 3600 gives 60m 00s.
TEST(CountdownText, TruncatesAndPadsSeconds) {
    const CountdownCase cases[] = {
        {75.0f, "1m 15s"}, {65.0f, "1m 05s"}, {130.0f, "2m 10s"}, {60.0f, "1m 00s"},    {59.99f, "59s"},
        {42.0f, "42s"},    {10.0f, "10s"},    {9.0f, "09s"},      {9.9f, "09s"},        {1.0f, "01s"},
        {0.99f, "0s"},     {0.0f, "0s"},      {-0.01f, "0s"},     {3600.0f, "60m 00s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountdownText(c.seconds), c.text) << c.seconds << " s";
}

struct LivesCase {
    int lives;
    const char* label;
    // Raw fill before any limit, lives / 20, so 100 lives give 5.0.
    float fill;
    Color color;
};
// The rows sit on both sides of each boundary. The label turns into the given symbol above 100
// lives; the colour is green from 11 up, yellow from 10 down to 5 and red from 4 down.
TEST(LivesDisplay, LabelFillAndColourByLives) {
    const Color green{0, 1, 0, 1}, yellow{1, 0.9215686f, 0.0156863f, 1}, red{1, 0, 0, 1};
    const LivesCase cases[] = {
        {10000, "~", 500.0f, green}, // the widget clamps the fill to a full bar
        {101, "~", 5.05f, green},    {100, "100", 5.0f, green}, {20, "20", 1.0f, green},
        {11, "11", 0.55f, green},    {10, "10", 0.5f, yellow},  {5, "5", 0.25f, yellow},
        {4, "4", 0.2f, red},         {1, "1", 0.05f, red},      {0, "0", 0.0f, red},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LivesLabelText(c.lives, "~"), c.label) << c.lives;
        EXPECT_FLOAT_EQ(LivesBarFill(c.lives), c.fill) << c.lives;
        EXPECT_EQ(LivesBarColor(c.lives), c.color) << c.lives;
    }
    // The symbol for unlimited lives comes from the caller, so a second one shows that it is not
    // fixed inside the function.
    EXPECT_EQ(LivesLabelText(500, "inf"), "inf");
}

struct ModeCase {
    GameModes mode;
    bool reverse, timed;
    // Lives with the recording switch off, then with it on. Only the AI race has 10000 in both.
    int lives, recordingLives;
};
TEST(ModeSetUp, FlagsAndLivesPerMode) {
    const ModeCase cases[] = {
        {GameModes::beginner, false, false, 20, 10000},
        {GameModes::expert, false, false, 20, 10000},
        {GameModes::reverseExpert, true, false, 20, 10000},
        {GameModes::timetrial, false, true, 20, 10000},
        {GameModes::aiMultiplayer, false, false, 10000, 10000},
        {GameModes::realMultiplayer, false, false, 20, 10000},
    };
    for (const auto& c : cases) {
        const ModeFlags flags = ModeFlagsFor(c.mode);
        EXPECT_EQ(flags.hasReverseParking, c.reverse) << ModeName(c.mode);
        EXPECT_EQ(flags.isTimeBasedLevel, c.timed) << ModeName(c.mode);
        EXPECT_EQ(StartingLives(c.mode, false), c.lives) << ModeName(c.mode);
        EXPECT_EQ(StartingLives(c.mode, true), c.recordingLives) << ModeName(c.mode);
    }
}

TEST(PanelEffects, TimeScaleSoundAndAdvertsPerPanel) {
    struct Row {
        GameplayUIPanel panel;
        // Empty means that the panel leaves the time scale as it finds it, which is not the same
        // as setting 1. A loading panel opened from the pause therefore keeps the game standing
        // still.
        std::optional<float> timeScale;
        bool sound, banner, interstitial;
    };
    const Row rows[] = {
        {GameplayUIPanel::none, std::nullopt, false, false, false},
        {GameplayUIPanel::playPanel, 1.0f, true, false, false},
        {GameplayUIPanel::pausePanel, 0.0f, false, true, true},
        {GameplayUIPanel::revivePanel, 0.0f, false, true, false},
        {GameplayUIPanel::failPanel, 0.0f, false, true, true},
        {GameplayUIPanel::completePanel, 0.0f, false, true, true},
        {GameplayUIPanel::settingsPanel, 0.0f, false, true, true},
        {GameplayUIPanel::loadingPanel, std::nullopt, false, true, false},
        {GameplayUIPanel::fake_loadingPanel, std::nullopt, false, true, false},
    };
    for (const auto& r : rows) {
        const PanelEffects e = PanelEffectsFor(r.panel);
        // The panel is printed as its number to identify the row that failed.
        const int p = static_cast<int>(r.panel);
        EXPECT_EQ(e.timeScale, r.timeScale) << p;
        EXPECT_EQ(e.engineSound, r.sound) << p;
        EXPECT_EQ(e.banner, r.banner) << p;
        EXPECT_EQ(e.interstitial, r.interstitial) << p;
    }
}

// The stored number is one past the highest open level. A completion below the last level stores
// level + 2, but only if the stored number is at most level + 1: level 3 with 4 stored gives 5,
// while 5 or more stays as it is.
TEST(CompletionProgress, OpensTheNextLevelOnlyWhenItIsStillLocked) {
    struct Case {
        int level, total, stored;
        // Empty means that nothing is to be written, so progress already made is never lowered.
        std::optional<int> expected;
    };
    const Case cases[] = {
        {3, 20, 4, 5},             // opens level 4
        {3, 20, 7, std::nullopt},  // already open further
        {3, 20, 5, std::nullopt},  // exactly open already
        {1, 20, 2, 3},             // fresh install: L = 2
        {20, 20, 2, std::nullopt}, // the last level changes nothing
        {19, 20, 2, 21},
        {0, 20, 1, 2}, // the tutorial slot opens level 1
    };
    for (const auto& c : cases)
        EXPECT_EQ(LockedLevelAfterCompletion(c.level, c.total, c.stored), c.expected)
            << "level " << c.level << " stored " << c.stored;
}

using Unlock = std::array<bool, 4>;
// The arrays run in the order expert, reverse, time trial, AI race. If all four are locked and
// share the level as target, they open together. Otherwise only the first locked mode whose target
// equals the level opens. With no such mode, the last level announces the next mode and other
// levels give an empty text.
TEST(CompletionMessage, BeginnerUnlocksAtTargets) {
    struct Case {
        const char* name;
        int level;
        // First the target level of each mode, then its stored key, where 0 is locked and 1 is
        // open.
        ModeUnlockState state;
        const char* text;
        Unlock unlock;
    };
    const Unlock none{};
    const Case cases[] = {
        {"all four at once",
         10,
         {{10, 10, 10, 10}, {0, 0, 0, 0}},
         "CONGRATULATIONS!!!\nYou have unlocked Expert, Reverse, Timetrial & Multiplayer Mode.",
         {true, true, true, true}},
        {"already unlocked", 10, {{10, 10, 10, 10}, {1, 1, 1, 1}}, "", none},
        {"one key open: the first locked one",
         10,
         {{10, 10, 10, 10}, {1, 0, 0, 0}},
         "CONGRATULATIONS!!!\nYou have unlocked 'Reverse Mode'.",
         {false, true, false, false}},
        {"expert target",
         3,
         {{3, 5, 7, 9}, {0, 0, 0, 0}},
         "CONGRATULATIONS!!!\nYou have unlocked 'Expert Mode'.",
         {true, false, false, false}},
        {"reverse target",
         5,
         {{3, 5, 7, 9}, {0, 0, 0, 0}},
         "CONGRATULATIONS!!!\nYou have unlocked 'Reverse Mode'.",
         {false, true, false, false}},
        {"time trial target",
         7,
         {{3, 5, 7, 9}, {0, 0, 0, 0}},
         "CONGRATULATIONS!!!\nYou have unlocked 'Time Trial Mode'.",
         {false, false, true, false}},
        {"AI race target",
         9,
         {{3, 5, 7, 9}, {0, 0, 0, 0}},
         "CONGRATULATIONS!!!\nYou have unlocked 'Multiplayer Mode'.",
         {false, false, false, true}},
        {"two modes share a target: the first wins",
         4,
         {{4, 6, 4, 8}, {0, 0, 0, 0}},
         "CONGRATULATIONS!!!\nYou have unlocked 'Expert Mode'.",
         {true, false, false, false}},
        {"no target met", 6, {{3, 5, 7, 9}, {0, 0, 0, 0}}, "", none},
        {"last level",
         20,
         {{10, 10, 10, 10}, {1, 1, 1, 1}},
         "Press NEXT button to Start 'Expert Mode'",
         none},
        {"last level that is also a locked target",
         20,
         {{20, 30, 30, 30}, {0, 0, 0, 0}},
         "CONGRATULATIONS!!!\nYou have unlocked 'Expert Mode'.",
         {true, false, false, false}},
    };
    for (const auto& c : cases) {
        const CompletionMessage m = CompletionMessageFor(GameModes::beginner, c.level, 20, c.state);
        // Must hold before the text is dereferenced below. In beginner there is always a text,
        // even if it is empty.
        ASSERT_TRUE(m.text.has_value()) << c.name;
        EXPECT_EQ(*m.text, c.text) << c.name;
        EXPECT_EQ(m.unlock, c.unlock) << c.name;
    }
}

TEST(CompletionMessage, OtherModesAnnounceTheNextModeAtTheirLastLevel) {
    struct Case {
        GameModes mode;
        const char* last;
    };
    const Case cases[] = {
        {GameModes::expert, "Press NEXT button to Start 'Reverse Mode'"},
        {GameModes::reverseExpert, "Press NEXT button to Start 'Time Trial Mode'"},
        {GameModes::timetrial, "Press NEXT button to Start 'Multiplayer Mode'"},
        {GameModes::aiMultiplayer, "More Levels Coming Soon!"},
    };
    // Unlock keys at 0 and a met target must not matter outside beginner.
    const ModeUnlockState locked{{10, 10, 10, 10}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        const CompletionMessage atLast = CompletionMessageFor(c.mode, 20, 20, locked);
        EXPECT_EQ(atLast.text, std::optional<std::string>(c.last)) << ModeName(c.mode);
        EXPECT_EQ(atLast.unlock, Unlock{}) << ModeName(c.mode);
        // Level 10 of 20 equals each target in the state above, yet outside beginner it gives only
        // the empty text.
        EXPECT_EQ(CompletionMessageFor(c.mode, 10, 20, locked).text, std::optional<std::string>(""))
            << ModeName(c.mode);
    }
    // No text at all differs from an empty one: this mode has no message to set, even at its last
    // level.
    EXPECT_FALSE(CompletionMessageFor(GameModes::realMultiplayer, 20, 20, locked).text.has_value());
}

// Within a mode the number rises by one. After the last level, 20 here, the next mode starts at
// level 1 and not at the tutorial slot 0. The AI race and the real multiplayer mode have no
// successor and stay on level 20.
TEST(NextLevel, MovesOnWithinAModeThenToTheNextMode) {
    struct Case {
        LevelRef from;
        LevelRef to;
    };
    const Case cases[] = {
        {{GameModes::beginner, 3}, {GameModes::beginner, 4}},
        {{GameModes::beginner, 20}, {GameModes::expert, 1}},
        {{GameModes::expert, 20}, {GameModes::reverseExpert, 1}},
        {{GameModes::reverseExpert, 20}, {GameModes::timetrial, 1}},
        {{GameModes::timetrial, 20}, {GameModes::aiMultiplayer, 1}},
        {{GameModes::aiMultiplayer, 20}, {GameModes::aiMultiplayer, 20}},
        {{GameModes::realMultiplayer, 20}, {GameModes::realMultiplayer, 20}},
        {{GameModes::aiMultiplayer, 7}, {GameModes::aiMultiplayer, 8}},
        {{GameModes::beginner, 0}, {GameModes::beginner, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextLevelAfter(c.from, 20), c.to) << ModeName(c.from.mode) << " " << c.from.level;
}

// The prefix brings its own trailing space, and the version number is appended to it directly. The
// parameter is the mode's name followed by _Mode_Level, which the controller tests rely on to find
// the level.
TEST(LevelEvents, NamesFollowTheVersionAndMode) {
    EXPECT_EQ(LevelEventName("level_start_vc ", 1), "level_start_vc 1");
    EXPECT_EQ(LevelEventName("level_complete_vc ", 12), "level_complete_vc 12");
    EXPECT_EQ(LevelEventParameterName(GameModes::timetrial), "timetrial_Mode_Level");
    EXPECT_EQ(LevelEventParameterName(GameModes::reverseExpert), "reverseExpert_Mode_Level");
}

TEST(SmallTexts, FailReasonReviveReasonFlagsAndNumbers) {
    // Reason 1 needs both a timed level and no time left. An untimed level also has 0 seconds, so
    // the time alone would not do.
    EXPECT_EQ(FailReasonOf(true, 0.0f), 1);
    EXPECT_EQ(FailReasonOf(true, 12.5f), 0); // a crash in a timed level
    EXPECT_EQ(FailReasonOf(false, 0.0f), 0);
    EXPECT_EQ(ReviveReasonText(1), "You ran out of time!");
    EXPECT_EQ(ReviveReasonText(0), "Your car crashed!");
    // A reason that is not known falls back to the crash text.
    EXPECT_EQ(ReviveReasonText(7), "Your car crashed!");
    // Compares the characters, since two equal C strings may lie at different addresses.
    EXPECT_STREQ(FlagText(true), "True");
    EXPECT_STREQ(FlagText(false), "False");
    // Trailing zeros are dropped, so a whole number appears without a decimal point.
    EXPECT_EQ(NumberText(0.5f), "0.5");
    EXPECT_EQ(NumberText(1.0f), "1");
}

// The turn adds 180 degrees to y, 30 becoming 210, and leaves the other angles alone. Neither the
// mode nor the reverse flag is enough by itself: reverse expert without the flag and beginner with
// it both keep the start heading.
TEST(StartHeading, TurnsOnlyReverseParkingRunsOfExpertModes) {
    const Vector3 start{0, 30, 0};
    EXPECT_EQ(StartEulerAngles(start, GameModes::reverseExpert, true), Vector3(0, 210, 0));
    EXPECT_EQ(StartEulerAngles(start, GameModes::reverseExpert, false), start);
    EXPECT_EQ(StartEulerAngles(start, GameModes::expert, false), start);
    EXPECT_EQ(StartEulerAngles(start, GameModes::beginner, true), start); // beginner never turns
}
} // namespace
