// The ads manager's decision tables: unit selection per test mode and build, and the rewarded and
// interstitial choices per priority and readiness, unknown priorities included.
#include "services/AdRules.h"

#include <gtest/gtest.h>

namespace {

// Google, amazon, ios is the member order, matching platforms 0, 1 and 2. The three strings
// differ, so a wrong pick shows up in the failure message.
const AdIDs kIds{"google-unit", "amazon-unit", "ios-unit"};

// Test mode is decided before the platform: with it on, platform 1 gives "test-unit" and not
// "amazon-unit". With it off, a platform outside 0 to 2, such as 3 or -1, falls back to the test
// unit instead of an empty one.
TEST(AdRules, UnitSelectionFollowsTestModeAndBuild) {
    struct Case {
        bool testMode;
        int platform;
        const char* unit;
    } cases[] = {
        {true, 0, "test-unit"},    {true, 1, "test-unit"}, {true, 2, "test-unit"},  {false, 0, "google-unit"},
        {false, 1, "amazon-unit"}, {false, 2, "ios-unit"}, {false, 3, "test-unit"}, {false, -1, "test-unit"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectAdUnit("test-unit", kIds, c.testMode, c.platform), c.unit)
            << "test mode " << c.testMode << ", platform " << c.platform;
}

// One past chartboostElseAdmob, which is 3. The manager's configuration holds priorities as plain
// integers, so a value without a name can reach the rules and needs a defined answer.
constexpr AdPriority kUnknownHigh = static_cast<AdPriority>(4);
constexpr AdPriority kUnknownLow = static_cast<AdPriority>(-1);

// The answer pairs "an advert can be shown" with "start loading the service's advert". A load is
// asked for only when nothing can be shown and the priority includes the service:
// admobElseChartboost with only the second network ready gives {true, false}, and with neither
// ready {false, true}.
TEST(AdRules, RewardedAvailabilityPerPriorityAndReadiness) {
    using P = AdPriority;
    struct Case {
        AdPriority priority;
        bool loaded, ready;
        RewardedAnswer answer;
    } cases[] = {
        {P::admobOnly, true, false, {true, false}},
        {P::admobOnly, false, true, {false, true}},
        {P::admobOnly, false, false, {false, true}},
        // the second network alone never loads the service's advert
        {P::chartboostOnly, true, false, {false, false}},
        {P::chartboostOnly, false, true, {true, false}},
        {P::chartboostOnly, false, false, {false, false}},
        {P::admobElseChartboost, true, false, {true, false}},
        {P::admobElseChartboost, false, true, {true, false}},
        {P::admobElseChartboost, false, false, {false, true}},
        {P::chartboostElseAdmob, false, true, {true, false}},
        {P::chartboostElseAdmob, true, false, {true, false}},
        {P::chartboostElseAdmob, false, false, {false, true}},
        {kUnknownHigh, true, true, {false, false}},
        {kUnknownLow, true, true, {false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RewardedAvailability(c.priority, c.loaded, c.ready), c.answer)
            << "priority " << static_cast<int>(c.priority) << ", loaded " << c.loaded << ", ready "
            << c.ready;
}

// Where two networks are allowed, the preferred one is tried first, then the other, and a load is
// the last resort. With chartboostOnly a loaded service advert is ignored, so loaded true and
// ready false gives nothing.
TEST(AdRules, RewardedShowPerPriorityAndReadiness) {
    using P = AdPriority;
    using A = AdAction;
    struct Case {
        AdPriority priority;
        bool loaded, ready;
        AdAction action;
    } cases[] = {
        {P::admobOnly, true, true, A::showService},
        {P::admobOnly, false, true, A::loadService},
        {P::chartboostOnly, true, true, A::showSecond},
        {P::chartboostOnly, true, false, A::nothing},
        {P::admobElseChartboost, true, true, A::showService},
        {P::admobElseChartboost, false, true, A::showSecond},
        {P::admobElseChartboost, false, false, A::loadService},
        {P::chartboostElseAdmob, true, true, A::showSecond},
        {P::chartboostElseAdmob, true, false, A::showService},
        {P::chartboostElseAdmob, false, false, A::loadService},
        {kUnknownHigh, true, true, A::nothing},
        {kUnknownLow, false, false, A::nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RewardedShowAction(c.priority, c.loaded, c.ready), c.action)
            << "priority " << static_cast<int>(c.priority) << ", loaded " << c.loaded << ", ready "
            << c.ready;
}

// Unlike the rewarded table, no row here expects a load action. With admobElseChartboost and
// neither side ready the answer is still showSecond, and chartboostOnly gives showSecond even when
// that network has nothing.
TEST(AdRules, InterstitialShowPerPriorityAndReadiness) {
    using P = AdPriority;
    using A = AdAction;
    struct Case {
        AdPriority priority;
        bool loaded, secondReady;
        AdAction action;
    } cases[] = {
        // the service's own show requests a new advert when none is loaded
        {P::admobOnly, false, true, A::showService},
        {P::chartboostOnly, true, false, A::showSecond},
        {P::admobElseChartboost, true, true, A::showService},
        {P::admobElseChartboost, false, false, A::showSecond},
        {P::chartboostElseAdmob, true, true, A::showSecond},
        {P::chartboostElseAdmob, true, false, A::showService},
        {kUnknownHigh, true, true, A::nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InterstitialShowAction(c.priority, c.loaded, c.secondReady), c.action)
            << "priority " << static_cast<int>(c.priority);
}

// The two functions must stay inverses over the level modes, since a reward finds its mode again
// only through the purpose.
TEST(AdRules, LevelScreenModesAndTheirPurposes) {
    for (int mode = 0; mode <= 4; ++mode) {
        std::optional<RewardedAdPurpose> purpose = LevelUnlockPurpose(mode);
        // An assertion that stops the test, because the next lines dereference the optional.
        ASSERT_TRUE(purpose) << mode;
        // Purposes 2 to 6 follow modes 0 to 4 in the same order, so mode 4 gives purpose 6.
        // Renumbering either enum breaks this.
        EXPECT_EQ(static_cast<int>(*purpose), mode + 2);
        EXPECT_EQ(ModeUnlockedBy(*purpose), static_cast<GameModes>(mode));
    }
    // The nearest values outside the range 0 to 4.
    EXPECT_FALSE(LevelUnlockPurpose(-1));
    EXPECT_FALSE(LevelUnlockPurpose(5));
    // These purposes belong to no level mode. The real multiplayer one is among them although its
    // name has the same form as the level unlocks.
    for (RewardedAdPurpose other :
         {RewardedAdPurpose::forRevival, RewardedAdPurpose::forCoins,
          RewardedAdPurpose::toUnlockNextLevel_RealMultiplayerMode, RewardedAdPurpose::toUnlockCar})
        EXPECT_FALSE(ModeUnlockedBy(other)) << static_cast<int>(other);
}

} // namespace
