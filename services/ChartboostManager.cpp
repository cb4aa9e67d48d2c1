/*
 * Connects the second advert network to the game. While enabled it is subscribed to the network's
 * events, which are logged, and a completed rewarded video also calls the ads manager's SetReward.
 * Start asks for a first interstitial and rewarded video; AdsManager_VRK then asks what is
 * available and calls the show methods when its priority rules choose this network.
 */
#include "services/ChartboostManager.h"

#include "services/AdRules.h"
#include "services/AdsManager_VRK.h"

#include "platform/engine/Log.h"
#include "platform/services/AdServices.h"

#include <string>

namespace {
// Caching, availability and shows all use this one location, so what Start caches is what the
// later calls ask about.
constexpr const char* kLocation = SecondAdNetwork::kDefaultLocation;

// The handlers capture nothing and fetch the ads manager when an event comes, so they do not
// depend on the lifetime of this component.
SecondAdNetwork::Events Handlers() {
    SecondAdNetwork::Events e;
    e.didInitialize = [](bool status) {
        Log::Info(FillLogText("didInitialize: {0}", status ? "True" : "False"));
        Log::Info(FillLogText("Current SDK version: {0}", AdServices::Second().SdkVersion()));
    };
    e.didFailToLoadInterstitial = [](const std::string& location, const std::string& error) {
        Log::Info(FillLogText("didFailToLoadInterstitial: {0} at location {1}", error, location));
    };
    e.didCloseInterstitial = [](const std::string& location) {
        Log::Info("didCloseInterstitial: " + location);
    };
    e.didCacheInterstitial = [](const std::string& location) {
        Log::Info("didCacheInterstitial: " + location);
    };
    e.didFailToLoadRewardedVideo = [](const std::string& location, const std::string& error) {
        Log::Info(FillLogText("didFailToLoadRewardedVideo: {0} at location {1}", error, location));
    };
    e.didDismissRewardedVideo = [](const std::string& location) {
        Log::Info("didDismissRewardedVideo: " + location);
    };
    e.didCloseRewardedVideo = [](const std::string& location) {
        Log::Info("didCloseRewardedVideo: " + location);
    };
    e.didClickRewardedVideo = [](const std::string& location) {
        Log::Info("didClickRewardedVideo: " + location);
    };
    e.didCacheRewardedVideo = [](const std::string& location) {
        Log::Info("didCacheRewardedVideo: " + location);
    };
    e.didCompleteRewardedVideo = [](const std::string& location, int reward) {
        // the amount is the network's; what the player gets is the ads manager's purpose
        Log::Info(FillLogText("didCompleteRewardedVideo: reward {0} at location {1}", std::to_string(reward),
                              location));
        Log::Info("Reward user here!!!");
        // The reward hangs on completion; a video that is dismissed or closed is just logged and
        // pays nothing. Without an ads manager the reward is lost.
        if (AdsManager_VRK* ads = AdsManager_VRK::instance.Get()) ads->SetReward();
    };
    e.didDisplayRewardedVideo = [](const std::string& location) {
        Log::Info("didDisplayRewardedVideo: " + location);
    };
    return e;
}
} // namespace

void ChartboostManager::OnEnable() {
    // Zero means not subscribed. The check prevents a second subscription, which would pay out one
    // completed video twice.
    if (token_ == 0) token_ = AdServices::Second().Subscribe(Handlers());
}

void ChartboostManager::OnDisable() {
    if (token_ != 0) AdServices::Second().Unsubscribe(token_);
    // Back to zero, so that the next enable subscribes again.
    token_ = 0;
}

void ChartboostManager::Start() {
    SecondAdNetwork& network = AdServices::Second();
    // Switched on before the first two cache requests.
    network.SetAutoCacheAds(true);
    network.CacheInterstitial(kLocation);
    network.CacheRewardedVideo(kLocation);
}

bool ChartboostManager::CB_IsInterstitialAvailable() const {
    return AdServices::Second().HasInterstitial(kLocation);
}

bool ChartboostManager::CB_IsRewardedVideoAvailable() const {
    return AdServices::Second().HasRewardedVideo(kLocation);
}

void ChartboostManager::CB_ShowInterstitial() {
    SecondAdNetwork& network = AdServices::Second();
    // Checked here as well, because the ads manager's choice also rests on the priority and may
    // come with nothing cached.
    if (network.HasInterstitial(kLocation))
        network.ShowInterstitial(kLocation);
    else
        Log::Info("Chartboost Interstitial NOT Available");
}

void ChartboostManager::CB_ShowRewardedVideo() {
    // Passed straight on; the caller learns beforehand through CB_IsRewardedVideoAvailable whether
    // a video is there.
    AdServices::Second().ShowRewardedVideo(kLocation);
}

bool ChartboostManager::IsChartboostInitialized() const {
    const bool initialised = AdServices::Second().IsInitialized();
    Log::Info(std::string("Is Initialized: ") + (initialised ? "True" : "False"));
    return initialised;
}

void ChartboostManager::Describe(TypeBuilder<ChartboostManager>& t) {
    t.Op("CB_ShowInterstitial", &ChartboostManager::CB_ShowInterstitial);
    t.Op("CB_ShowRewardedVideo", &ChartboostManager::CB_ShowRewardedVideo);
}

PARKYARD_REGISTER(ChartboostManager);
