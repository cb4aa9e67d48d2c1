// The advert configuration, read from the text resource "AdsConfig" (assets/Resources/
// AdsConfig.json): which network serves each advert family, the switches, every advert unit per kind
// and build, and the local networks' test units, fill rates and latencies. (The store page and the
// mail addresses are the game's links, in "MenuLinks", read by services/MenuLinks.) Nothing of this
// lives in code: a missing file or a bad value is logged and the safe
// default below is used for it (no adverts are lost by a typo elsewhere in the file).
#pragma once

#include "platform/services/AdTypes.h"

#include <map>
#include <string>

// The unit of one advert kind for each build.
struct AdUnitIds {
    std::string googleID; // Android, Google's store
    std::string amazonID; // Android, Amazon's store
    std::string iosID;
};

// How a local network behaves for one advert kind: the share of loads that deliver an advert (0 to
// 1), and the seconds a load takes before its answer comes.
struct LocalFill {
    double fillRate = 1.0;
    double latencySeconds = 0.5;
};

struct AdsConfig {
    // Advert families, by the game's priority values (0 to 3; another value switches the family off,
    // which is the game's rule, so it is kept as written and only a non-number is refused).
    int bannerAdPriority = 0;
    int interstitialAdPriority = 0;
    int rewardedAdPriority = 0;
    bool useTestModeForAll = true;
    bool dontShowAnyAdOnAnyPlatform = false;
    int gamePlatform = 0; // 0 google, 1 amazon, 2 ios; another value keeps the test units
    bool isHuaweiBuild = false;

    AdUnitIds bannerIds;
    AdUnitIds staticInterstitialIds;
    AdUnitIds interstitialIds;
    AdUnitIds rewardedVideoIds;
    AdUnitIds rewardedInterstitialIds;
    AdUnitIds appOpenIds;
    AdUnitIds nativeIds;

    // The test units by their table name, kind and build joined by an underscore and followed by ID:
    // "banner_googleID", "rewarded_iosID", "appopen_amazonID", ... (18 entries).
    std::map<std::string, std::string, std::less<>> testUnits;
    // The test unit of `name`; empty (logged once) when the table has none.
    std::string TestUnit(const std::string& name) const;

    // The local networks, per kind. The second network serves interstitials and rewarded videos only.
    std::map<AdKind, LocalFill> mobileFill;
    std::map<AdKind, LocalFill> secondFill;
    LocalFill MobileFill(AdKind kind) const;
    LocalFill SecondFill(AdKind kind) const;
    double rewardedSeconds = 5.0;   // a rewarded advert runs this long before its reward is earned
    double closeDelaySeconds = 3.0; // a full-screen advert's close control appears after this
    double appOpenExpirySeconds = 4 * 3600.0;

    // Parses a configuration text; every missing or bad value is logged ("Ads config: ...") and left
    // at its default.
    static AdsConfig Parse(const std::string& json);
    // The configuration in use: the file, read once on first use; the defaults (logged) when it is
    // missing or not JSON.
    static const AdsConfig& Get();
    // Replaces the configuration in use (tests, a command-line option).
    static void Set(const AdsConfig& config);
    // Forgets the configuration in use, so the next Get reads the file again.
    static void Reload();
};
