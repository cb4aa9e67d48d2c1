// The local second ad network: house interstitials and rewarded videos cached at a location, with
// the fill rate and latency that the advert configuration gives the second network. As with the
// local mobile ads service, answers are drawn on the advert worker thread and reach the game through
// the main-thread queue; shown adverts go on the LocalAdStage.
#pragma once

#include "platform/services/AdsConfig.h"
#include "platform/services/SecondAdNetwork.h"

#include <cstdint>
#include <memory>

class LocalSecondNetwork : public SecondAdNetwork {
public:
    static constexpr const char* kNetworkName = "Local second network";
    static constexpr int kReward = 10; // what the network reports; the game decides the real reward
    // With automatic caching on, the seconds before a load that found no advert is tried again.
    static constexpr double kRetrySeconds = 30.0;

    // Starts initialising at once: didInitialize(true) follows shortly.
    explicit LocalSecondNetwork(const AdsConfig& config, uint32_t seed = 2);

    int Subscribe(Events events) override;
    void Unsubscribe(int token) override;
    void SetAutoCacheAds(bool on) override;
    void CacheInterstitial(const std::string& location) override;
    bool HasInterstitial(const std::string& location) const override;
    void ShowInterstitial(const std::string& location) override;
    void CacheRewardedVideo(const std::string& location) override;
    bool HasRewardedVideo(const std::string& location) const override;
    void ShowRewardedVideo(const std::string& location) override;
    bool IsInitialized() const override;
    std::string SdkVersion() const override { return "local-1.0"; }

    struct Core;

private:
    std::shared_ptr<Core> core_;
};
