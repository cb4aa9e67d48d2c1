// A won run's stars by the rules and their file, the best result kept, and the yard map's projection.
#include "gameplay/ContactMap.h"
#include "gameplay/RunResults.h"
#include "gameplay/StarRules.h"
#include "tests/support/TempDataFolder.h"

#include "platform/engine/Log.h"

#include <cmath>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

// A spot of 10° and 1 m, a 60 s countdown: par 30 s, half tolerances 5° and 50 cm.
const LevelMeasures kSpot{10.0f, 1.0f, 60.0f};

TEST(StarsFor, DefaultRuleOverATableOfRuns) {
    struct Case {
        ParkResult run;
        int stars;
        const char* why;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 10.0f, 0}, 3, "dead on, quick, clean"},
        {{5.0f, 0.5f, 30.0f, 0}, 3, "every three-star limit met exactly"},
        {{5.04f, 0.504f, 30.0f, 0}, 3, "as the panel shows it: 5.0 deg and 50 cm"},
        {{5.06f, 0.0f, 10.0f, 0}, 2, "5.1 deg is past half the angle"},
        {{0.0f, 0.506f, 10.0f, 0}, 2, "51 cm is past half the distance"},
        {{0.0f, 0.0f, 30.1f, 0}, 2, "past par"},
        {{0.0f, 0.0f, 10.0f, 1}, 2, "one contact"},
        {{10.9f, 0.99f, 45.0f, 1}, 2, "the edge of every two-star limit"},
        {{0.0f, 0.0f, 45.1f, 0}, 1, "past one and a half par"},
        {{0.0f, 0.0f, 10.0f, 2}, 1, "two contacts"},
        {{0.0f, 0.0f, 10.0f, 0, false}, 3, "a finish line: time and contacts alone"},
        {{90.0f, 30.0f, 10.0f, 0, false}, 3, "a finish line ignores the spot's figures"},
        {{0.0f, 0.0f, 40.0f, 0, false}, 2, "a finish line past par"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StarsFor(c.run, StarRule{}, kSpot), c.stars) << c.why;
}

TEST(StarsFor, ParFromCountdownOrSeconds) {
    StarRule rule;
    EXPECT_FLOAT_EQ(ParSeconds(rule, 60.0f), 30.0f);
    rule.parFraction = 0.25f;
    EXPECT_FLOAT_EQ(ParSeconds(rule, 60.0f), 15.0f);
    EXPECT_EQ(StarsFor({0, 0, 16.0f, 0}, rule, kSpot), 2);
    rule.parSeconds = 20.0f; // wins over the fraction
    EXPECT_FLOAT_EQ(ParSeconds(rule, 60.0f), 20.0f);
    EXPECT_EQ(StarsFor({0, 0, 16.0f, 0}, rule, kSpot), 3);
    EXPECT_EQ(StarsFor({0, 0, 30.0f, 0}, rule, kSpot), 2);
    EXPECT_EQ(StarsFor({0, 0, 30.1f, 0}, rule, kSpot), 1);
}

TEST(StarRulesFile, OverridesApplyModeWideThenPerLevel) {
    const std::string text = R"({
        "default": {"parFraction": 0.5, "twoStarContacts": 2},
        "overrides": [
            {"mode": "expert", "level": 3, "parSeconds": 12, "threeStarContacts": 1},
            {"mode": "expert", "parFraction": 0.25, "threeStarContacts": 5},
            {"mode": "timetrial", "twoStarParFactor": 2}
        ]})";
    StarRulesRead r = ReadStarRules(text, "stars.json");
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    const StarRule beginner = r.table.RuleFor(GameModes::beginner, 3);
    EXPECT_FLOAT_EQ(ParSeconds(beginner, 60.0f), 30.0f);
    EXPECT_EQ(beginner.twoStarContacts, 2);
    EXPECT_EQ(beginner.threeStarContacts, 0);
    const StarRule expert1 = r.table.RuleFor(GameModes::expert, 1);
    EXPECT_FLOAT_EQ(ParSeconds(expert1, 60.0f), 15.0f);
    EXPECT_EQ(expert1.threeStarContacts, 5);
    // the level's own override comes after the mode's, though the file lists it first
    const StarRule expert3 = r.table.RuleFor(GameModes::expert, 3);
    EXPECT_FLOAT_EQ(ParSeconds(expert3, 60.0f), 12.0f);
    EXPECT_EQ(expert3.threeStarContacts, 1);
    EXPECT_FLOAT_EQ(r.table.RuleFor(GameModes::timetrial, 9).twoStarParFactor, 2.0f);
    EXPECT_FLOAT_EQ(r.table.RuleFor(GameModes::reverseExpert, 3).twoStarParFactor, 1.5f);
    // an empty object is the defaults, without a complaint
    StarRulesRead empty = ReadStarRules("{}", "stars.json");
    EXPECT_TRUE(empty.errors.empty());
    EXPECT_EQ(empty.table.overrides.size(), 0u);
}

TEST(StarRulesFile, BadFileGivesOneLineAndTheBuiltInRules) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"{\"default\": {\"parFraction\": 0.5", "stars.json"},
        {"[1, 2]", "stars.json"},
        {R"({"default": {"parFactor": 0.5}})", "parFactor"},
        {R"({"default": {"parFraction": 0}})", "parFraction must be above 0"},
        {R"({"default": {"parFraction": 11}})", "parFraction must be above 0"},
        {R"({"default": {"parSeconds": -4}})", "parSeconds must be above 0"},
        {R"({"default": {"twoStarContacts": -1}})", "twoStarContacts"},
        {R"({"overrides": [{"level": 3, "parFraction": 0.2}]})", "mode"},
        {R"({"overrides": [{"mode": "hard", "parFraction": 0.2}]})", "\"hard\""},
        {R"({"overrides": [{"mode": "expert", "level": "3"}]})", "level"},
        {R"({"default": {"parFraction": 0.9}, "extra": 1})", "extra"},
    };
    for (const Case& c : cases) {
        StarRulesRead r = ReadStarRules(c.text, "stars.json");
        ASSERT_EQ(r.errors.size(), 1u) << c.text;
        EXPECT_NE(r.errors[0].find("stars.json"), std::string::npos) << r.errors[0];
        EXPECT_NE(r.errors[0].find(c.error), std::string::npos) << r.errors[0];
        EXPECT_NE(r.errors[0].find("built-in star rules"), std::string::npos) << r.errors[0];
        // nothing of a broken file is used, not even its good parts
        EXPECT_FLOAT_EQ(r.table.defaults.parFraction, 0.5f) << c.text;
        EXPECT_TRUE(r.table.overrides.empty()) << c.text;
    }
}

int ErrorLines() {
    int n = 0;
    for (const LogLine& l : Log::Lines())
        n += l.level == LogLevel::Error;
    return n;
}

// The shipped file reads cleanly; a missing one and a broken one are each told in the log and the
// built-in rules stand.
TEST(StarRulesFile, ShippedMissingAndBrokenFiles) {
    Log::Clear();
    Log::SetEcho(false);
    {
        TempDataFolder assets(PARKYARD_ASSETS_DIR);
        ForgetLoadedStarRules();
        const StarRuleTable& table = LoadedStarRules();
        EXPECT_EQ(ErrorLines(), 0);
        EXPECT_FLOAT_EQ(ParSeconds(table.RuleFor(GameModes::beginner, 1), 60.0f), 30.0f);
    }
    {
        TempDataFolder empty;
        ForgetLoadedStarRules();
        const StarRuleTable& table = LoadedStarRules();
        EXPECT_TRUE(Log::Contains("StarRules: the data file is missing; using the built-in star rules"));
        EXPECT_TRUE(table.overrides.empty());
    }
    Log::Clear();
    {
        TempDataFolder assets(PARKYARD_ASSETS_DIR);
        std::ofstream(assets.path() / "Resources" / "StarRules.json")
            << R"({"default": {"parFraction": "half"}})";
        ForgetLoadedStarRules();
        const StarRuleTable& table = LoadedStarRules();
        EXPECT_EQ(ErrorLines(), 1);
        EXPECT_TRUE(Log::Contains("StarRules"));
        EXPECT_FLOAT_EQ(table.defaults.parFraction, 0.5f);
    }
    ForgetLoadedStarRules();
}

TEST(BestResult, OnlyMoreStarsReplaceTheStored) {
    struct Case {
        int stored, fresh;
        bool replaces;
    };
    const Case cases[] = {{0, 1, true},  {0, 3, true},  {1, 2, true},  {2, 3, true},
                          {3, 3, false}, {2, 2, false}, {3, 1, false}, {3, 2, false}};
    for (const Case& c : cases) {
        BestResult stored;
        stored.stars = c.stored;
        EXPECT_EQ(ReplacesBest(stored, c.fresh), c.replaces) << c.stored << " then " << c.fresh;
    }
}

TEST(ResultTexts, TenthOfADegreeAndWholeCentimetres) {
    EXPECT_EQ(HeadingText(3.14f), "3.1\u00b0");
    EXPECT_EQ(HeadingText(9.96f), "10.0\u00b0");
    EXPECT_EQ(HeadingText(0.0f), "0.0\u00b0");
    EXPECT_EQ(DistanceText(0.874f), "87 cm");
    EXPECT_EQ(DistanceText(0.995f), "100 cm");
    EXPECT_EQ(DistanceText(0.0f), "0 cm");
}

// A 40 x 50 m yard on a 400 x 400 map: the long side (Z) sets the scale, 8 units a metre, and the
// 320 units of X sit centred with 40 spare on each side.
TEST(ContactMapProjection, FixtureYardCornersCentreAspectAndClamping) {
    const MapFit fit = FitGround({40.0f, 50.0f}, {400.0f, 400.0f});
    EXPECT_FLOAT_EQ(fit.scale, 8.0f);
    struct Case {
        float x, z;
        Vector2 map;
        const char* what;
    };
    const Case cases[] = {
        {-20, -25, {40, 0}, "lower-left corner"},
        {20, 25, {360, 400}, "upper-right corner"},
        {-20, 25, {40, 400}, "upper-left corner"},
        {20, -25, {360, 0}, "lower-right corner"},
        {0, 0, {200, 200}, "the centre"},
        {10, 0, {280, 200}, "+X goes right"},
        {0, 10, {200, 280}, "+Z goes up"},
        {100, 0, {360, 200}, "off the side: on the edge"},
        {-30, -90, {40, 0}, "off a corner: the corner"},
        {5, 26, {240, 400}, "just past the far edge"},
    };
    for (const Case& c : cases) {
        const Vector2 p = ProjectToMap(fit, c.x, c.z);
        EXPECT_NEAR(p.x, c.map.x, 1e-3f) << c.what;
        EXPECT_NEAR(p.y, c.map.y, 1e-3f) << c.what;
    }
    // the same metres make the same map units across and along
    EXPECT_FLOAT_EQ(MapLength(fit, 5.0f), 40.0f);

    // a margin keeps the ground off the map's edges; a wide yard is limited by X instead
    const MapFit wide = FitGround({80.0f, 20.0f}, {400.0f, 300.0f}, 20.0f);
    EXPECT_FLOAT_EQ(wide.scale, 4.5f); // (400 - 40) / 80
    const Vector2 low = ProjectToMap(wide, -40, -10), high = ProjectToMap(wide, 40, 10);
    EXPECT_NEAR(low.x, 20.0f, 1e-3f);
    EXPECT_NEAR(high.x, 380.0f, 1e-3f);
    EXPECT_NEAR(0.5f * (low.y + high.y), 150.0f, 1e-3f); // centred up and down
    EXPECT_NEAR(high.y - low.y, 90.0f, 1e-3f);

    // a ground or map of no size puts everything in the middle, not at infinity
    for (const MapFit& bad : {FitGround({0.0f, 50.0f}, {400, 400}), FitGround({40, 50}, {10, 10}, 20.0f)}) {
        const Vector2 p = ProjectToMap(bad, 7, -3);
        EXPECT_FLOAT_EQ(bad.scale, 0.0f);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
}

} // namespace
