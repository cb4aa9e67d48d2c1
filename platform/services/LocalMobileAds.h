// The local mobile ads service that a desktop player sees: house adverts served with the fill rate
// and latency that the advert configuration gives each kind, so that "not available" and failed
// loads happen in play. Answers are worked out on the advert worker thread and reach the game
// through the main-thread queue; full-screen adverts and banners go on the LocalAdStage, which the
// advert canvas paints.
#pragma once

#include "platform/services/AdsConfig.h"
#include "platform/services/MobileAdsService.h"

#include <cstdint>
#include <memory>

class LocalMobileAds : public MobileAdsService {
public:
    static constexpr const char* kNetworkName = "Local ads";
    static constexpr const char* kAdapterName = "LocalHouseAds";

    // Reads fill rates, latencies and advert times from `config` once; `seed` makes the fill draws
    // repeatable.
    explicit LocalMobileAds(const AdsConfig& config, uint32_t seed = 1);

    void Initialize(std::function<void(const AdapterStatusMap&)> completed) override;
    std::shared_ptr<BannerAd> CreateBanner(const std::string& unit, AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unit) override;
    std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unit) override;
    void LoadRewardedInterstitial(const std::string& unit, RewardedInterstitialLoaded completed) override;
    void LoadAppOpen(const std::string& unit, ScreenOrientation orientation,
                     AppOpenLoaded completed) override;
    std::shared_ptr<NativeAdLoader> CreateNativeLoader(const std::string& unit) override;
    int AddAppStateListener(std::function<void(AppState)> listener) override;
    void RemoveAppStateListener(int token) override;

    // The application moved to the foreground or background (the window gained or lost focus); the
    // listeners hear of it through the queue. A repeat of the state it is in says nothing.
    void ReportAppState(AppState state);

    // What the handles share with the network; it outlives the network while a handle lives.
    struct Core;

private:
    std::shared_ptr<Core> core_;
};
