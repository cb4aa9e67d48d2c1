/*
 * Turns advert enum values into fixed text. The kind names are also the keys that AdsConfig looks
 * up under each local network, so changing one changes which entries are found.
 */
#include "platform/services/AdTypes.h"

const char* AppStateName(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

const char* AdKindName(AdKind kind) {
    switch (kind) {
    case AdKind::Banner:
        return "banner";
    case AdKind::Interstitial:
        return "interstitial";
    case AdKind::Rewarded:
        return "rewarded";
    case AdKind::RewardedInterstitial:
        return "rewardedInterstitial";
    case AdKind::AppOpen:
        return "appopen";
    case AdKind::Native:
        return "native";
    }
    return "unknown";
}
