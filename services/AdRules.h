// The ads manager's decisions as functions over plain values: which unit a request uses, and which
// network serves a show request or answers an availability query, per priority and readiness.
#pragma once

#include "core/GameModes.h"
#include "services/AdFamilies.h"

#include <optional>
#include <string>

// The unit of one request: the kind's test unit in test mode; otherwise the build's field of `ids`
// (gamePlatform 0 Google, 1 Amazon, 2 iOS), and the test unit again for any other build.
std::string SelectAdUnit(const std::string& testUnit, const AdIDs& ids, bool useTestModeForAll,
                         int gamePlatform);

// Whether `priority` is one of the four known values.
bool IsKnownPriority(AdPriority priority);

// What a show request or an availability query leads to.
enum class AdAction {
    nothing,     // unknown priority, or the second network alone has nothing ready
    showService, // show the mobile ads service's advert (for interstitials: show it, or request it)
    showSecond,  // show the second network's advert
    loadService  // the service has none loaded: start a load
};

// Rewarded family. `loaded`: the service's advert reports loaded; `ready`: the second network has one.
struct RewardedAnswer {
    bool available = false;
    bool load = false; // start a load of the service's advert while answering
    bool operator==(const RewardedAnswer&) const = default;
};
RewardedAnswer RewardedAvailability(AdPriority priority, bool loaded, bool ready);
AdAction RewardedShowAction(AdPriority priority, bool loaded, bool ready);

// Interstitial family (both slots): showService covers the slot's own show-or-request.
AdAction InterstitialShowAction(AdPriority priority, bool loaded, bool secondReady);

// The purpose of a level screen's unlock advert for mode 0 … 4; nullopt for any other mode.
std::optional<RewardedAdPurpose> LevelUnlockPurpose(int mode);
// The level screen's mode that `purpose` unlocks a level of; nullopt for the other purposes.
std::optional<GameModes> ModeUnlockedBy(RewardedAdPurpose purpose);

// A log text with "{0}" and "{1}" replaced by `first` and `second`, as the networks' lines are written.
std::string FillLogText(std::string text, const std::string& first, const std::string& second = "");
