// The reward registry: a purpose reaches the screen that registered it, and no other; a screen that
// went takes its handler with it, without taking a newer screen's.
#include "services/RewardHandlers.h"

#include <gtest/gtest.h>

namespace {

// The registry is shared by the whole program, so it is emptied on both sides of each test. The
// links are locals of the test bodies and are gone before TearDown runs.
class RewardHandlersTest : public ::testing::Test {
protected:
    void SetUp() override { RewardHandlers::Reset(); }
    void TearDown() override { RewardHandlers::Reset(); }
};

TEST_F(RewardHandlersTest, ARewardReachesOnlyItsPurposesHandler) {
    int revived = 0, unlocked = 0;
    // The handlers hold the counters by reference. The links are declared after the counters and
    // so destroyed first, which leaves no handler pointing at a dead counter.
    RewardHandlerLink revive = RewardHandlers::Register(RewardedAdPurpose::forRevival, [&] { ++revived; });
    RewardHandlerLink unlock =
        RewardHandlers::Register(RewardedAdPurpose::toUnlockNextLevel_ExpertMode, [&] { ++unlocked; });
    EXPECT_TRUE(RewardHandlers::Dispatch(RewardedAdPurpose::forRevival));
    EXPECT_FALSE(RewardHandlers::Dispatch(RewardedAdPurpose::toUnlockCar));
    EXPECT_FALSE(RewardHandlers::Dispatch(static_cast<RewardedAdPurpose>(42)));
    EXPECT_EQ(revived, 1);
    EXPECT_EQ(unlocked, 0);
}

TEST_F(RewardHandlersTest, AGoneScreenDropsItsRewardButNotANewerScreens) {
    int older = 0, newer = 0;
    {
        // The link dies at the closing brace and takes its handler along, so the Dispatch after it
        // finds none.
        RewardHandlerLink first = RewardHandlers::Register(RewardedAdPurpose::forRevival, [&] { ++older; });
    }
    EXPECT_FALSE(RewardHandlers::Dispatch(RewardedAdPurpose::forRevival));

    RewardHandlerLink first = RewardHandlers::Register(RewardedAdPurpose::forRevival, [&] { ++older; });
    // Registering the same purpose again replaces the handler, so resetting the older link must
    // leave this newer one in place.
    RewardHandlerLink second = RewardHandlers::Register(RewardedAdPurpose::forRevival, [&] { ++newer; });
    first.Reset(); // the older screen goes after the newer one registered
    EXPECT_TRUE(RewardHandlers::Dispatch(RewardedAdPurpose::forRevival));
    EXPECT_EQ(older, 0);
    EXPECT_EQ(newer, 1);

    // The move hands over the registration: the handler still answers afterwards, and it goes when
    // `moved` is reset.
    RewardHandlerLink moved = std::move(second);
    EXPECT_TRUE(RewardHandlers::Dispatch(RewardedAdPurpose::forRevival));
    moved.Reset();
    EXPECT_FALSE(RewardHandlers::HasHandler(RewardedAdPurpose::forRevival));
}

TEST_F(RewardHandlersTest, AHandlerMayCloseItsOwnScreen) {
    int calls = 0;
    RewardHandlerLink link;
    // The link is declared beforehand so that the handler can reset it. The handler thus removes
    // itself in the middle of its own call, which Dispatch has to survive; the second Dispatch
    // then finds nothing, and calls stays at 1.
    link = RewardHandlers::Register(RewardedAdPurpose::toUnlockCar, [&] {
        ++calls;
        link.Reset();
    });
    EXPECT_TRUE(RewardHandlers::Dispatch(RewardedAdPurpose::toUnlockCar));
    EXPECT_FALSE(RewardHandlers::Dispatch(RewardedAdPurpose::toUnlockCar));
    EXPECT_EQ(calls, 1);
}

} // namespace
