// The small values that advert networks hand the game: errors, rewards, earnings, banner places,
// adapter and application states.
#pragma once

#include <map>
#include <string>

struct AdError {
    int code = 0;
    std::string message;
};

// What a network says the player earned; the game decides the real reward by its own purpose.
struct AdReward {
    double amount = 0.0;
    std::string type;
};

// Money an advert earned: the value in millionths of the currency unit.
struct AdValue {
    std::string currencyCode;
    long long valueMicros = 0;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

enum class ScreenOrientation { Portrait, Landscape };

// Values as the service reports them.
enum class AdapterState { NotReady = 0, Ready = 1 };
using AdapterStatusMap = std::map<std::string, AdapterState>;

enum class AppState { Background = 0, Foreground = 1 };

// The kinds of advert, for configuration that differs per kind (fill rates, latencies, units).
enum class AdKind { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen, Native };
// "banner", "interstitial", "rewarded", "rewardedInterstitial", "appopen", "native": the names the
// configuration file uses.
const char* AdKindName(AdKind kind);
// "Background", "Foreground".
const char* AppStateName(AppState state);
