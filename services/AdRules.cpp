/*
 * Turns an advert family's configured priority and the readiness flags the caller passes in into a
 * unit, an answer or an action, and also maps level modes to advert purposes and back. The
 * functions keep no state and contact no network, so carrying out the result is left to the
 * caller. A priority that matches no case falls out of its switch to a do-nothing result.
 */
#include "services/AdRules.h"

std::string SelectAdUnit(const std::string& testUnit, const AdIDs& ids, bool useTestModeForAll,
                         int gamePlatform) {
    if (useTestModeForAll) return testUnit;
    switch (gamePlatform) {
    case 0:
        return ids.googleID;
    case 1:
        return ids.amazonID;
    case 2:
        return ids.iosID;
    default:
        return testUnit;
    }
}

bool IsKnownPriority(AdPriority priority) {
    const int p = static_cast<int>(priority);
    return p >= 0 && p <= 3;
}

// Must stay in step with RewardedShowAction: `available` is true exactly where that function picks
// a show, and `load` exactly where it picks loadService. With admobElseChartboost, loaded false
// and ready true gives {true, false} here and showSecond there.
RewardedAnswer RewardedAvailability(AdPriority priority, bool loaded, bool ready) {
    switch (priority) {
    case AdPriority::admobOnly:
        return loaded ? RewardedAnswer{true, false} : RewardedAnswer{false, true};
    case AdPriority::chartboostOnly:
        return {ready, false};
    case AdPriority::admobElseChartboost:
    case AdPriority::chartboostElseAdmob:
        return loaded || ready ? RewardedAnswer{true, false} : RewardedAnswer{false, true};
    }
    return {};
}

AdAction RewardedShowAction(AdPriority priority, bool loaded, bool ready) {
    switch (priority) {
    case AdPriority::admobOnly:
        return loaded ? AdAction::showService : AdAction::loadService;
    case AdPriority::chartboostOnly:
        return ready ? AdAction::showSecond : AdAction::nothing;
    case AdPriority::admobElseChartboost:
        if (loaded) return AdAction::showService;
        return ready ? AdAction::showSecond : AdAction::loadService;
    case AdPriority::chartboostElseAdmob:
        if (ready) return AdAction::showSecond;
        return loaded ? AdAction::showService : AdAction::loadService;
    }
    return AdAction::nothing;
}

AdAction InterstitialShowAction(AdPriority priority, bool loaded, bool secondReady) {
    switch (priority) {
    case AdPriority::admobOnly:
        return AdAction::showService;
    case AdPriority::chartboostOnly:
        return AdAction::showSecond;
    case AdPriority::admobElseChartboost:
        // The second network's readiness is not consulted here; an unloaded service is enough to
        // choose it.
        return loaded ? AdAction::showService : AdAction::showSecond;
    case AdPriority::chartboostElseAdmob:
        return secondReady ? AdAction::showSecond : AdAction::showService;
    }
    return AdAction::nothing;
}

std::optional<RewardedAdPurpose> LevelUnlockPurpose(int mode) {
    if (mode < 0 || mode > 4) return std::nullopt;
    // Relies on the five unlock purposes standing in mode order: mode 3 gives 2 + 3 = 5,
    // toUnlockNextLevel_TimetrialMode.
    return static_cast<RewardedAdPurpose>(static_cast<int>(RewardedAdPurpose::toUnlockNextLevel_EasyMode) +
                                          mode);
}

std::optional<GameModes> ModeUnlockedBy(RewardedAdPurpose purpose) {
    const int offset =
        static_cast<int>(purpose) - static_cast<int>(RewardedAdPurpose::toUnlockNextLevel_EasyMode);
    // forCoins gives 1 - 2 = -1 and toUnlockNextLevel_RealMultiplayerMode gives 7 - 2 = 5, so both
    // are turned away.
    if (offset < 0 || offset > 4) return std::nullopt;
    return static_cast<GameModes>(offset);
}

std::string FillLogText(std::string text, const std::string& first, const std::string& second) {
    // Only the first "{0}" is replaced, and a text without one passes through unchanged.
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, first);
    if (size_t at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, second);
    return text;
}
