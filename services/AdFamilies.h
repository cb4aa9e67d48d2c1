// The advert vocabulary every screen speaks: which network serves a family of adverts, why a rewarded
// advert is watched, and the unit identifiers of one advert kind per build.
#pragma once

#include "platform/engine/EnumNames.h"
#include "platform/services/AdsConfig.h"

// Which network serves one advert family. A configured value outside 0 … 3 is kept as it is: every
// operation of that family then does nothing and its availability answers false.
enum class AdPriority { admobOnly = 0, chartboostOnly = 1, admobElseChartboost = 2, chartboostElseAdmob = 3 };

// Why a rewarded advert is being watched; the reward dispatch acts on the last one asked for.
enum class RewardedAdPurpose {
    forRevival = 0,
    forCoins = 1,
    toUnlockNextLevel_EasyMode = 2,
    toUnlockNextLevel_ExpertMode = 3,
    toUnlockNextLevel_ReverseMode = 4,
    toUnlockNextLevel_TimetrialMode = 5,
    toUnlockNextLevel_AIMultiplayerMode = 6,
    toUnlockNextLevel_RealMultiplayerMode = 7,
    toUnlockCar = 8,
    toUnlockRewardedStoreItem0 = 9,
    toUnlockRewardedStoreItem1 = 10,
    toUnlockRewardedStoreItem2 = 11,
    toUnlockRewardedStoreItem3 = 12
};

template <> struct EnumNames<AdPriority> {
    static constexpr EnumEntry entries[] = {
        {0, "admobOnly"}, {1, "chartboostOnly"}, {2, "admobElseChartboost"}, {3, "chartboostElseAdmob"}};
};
template <> struct EnumNames<RewardedAdPurpose> {
    static constexpr EnumEntry entries[] = {{0, "forRevival"},
                                            {1, "forCoins"},
                                            {2, "toUnlockNextLevel_EasyMode"},
                                            {3, "toUnlockNextLevel_ExpertMode"},
                                            {4, "toUnlockNextLevel_ReverseMode"},
                                            {5, "toUnlockNextLevel_TimetrialMode"},
                                            {6, "toUnlockNextLevel_AIMultiplayerMode"},
                                            {7, "toUnlockNextLevel_RealMultiplayerMode"},
                                            {8, "toUnlockCar"},
                                            {9, "toUnlockRewardedStoreItem0"},
                                            {10, "toUnlockRewardedStoreItem1"},
                                            {11, "toUnlockRewardedStoreItem2"},
                                            {12, "toUnlockRewardedStoreItem3"}};
};

// The unit identifiers of one advert kind: Android on Google's store, Android on Amazon's store, iOS.
// Empty until the configuration fills them.
using AdIDs = AdUnitIds;
