// The second ad network: interstitials and rewarded videos cached at a named location, with its
// notifications. It serves no banners. As with the mobile ads service, every notification runs on
// the main thread.
#pragma once

#include <functional>
#include <string>

class SecondAdNetwork {
public:
    // The location the game uses for everything.
    static constexpr const char* kDefaultLocation = "Default";

    struct Events {
        std::function<void(bool initialised)> didInitialize;
        std::function<void(const std::string& location, const std::string& error)> didFailToLoadInterstitial;
        std::function<void(const std::string& location)> didCloseInterstitial;
        std::function<void(const std::string& location)> didCacheInterstitial;
        std::function<void(const std::string& location, const std::string& error)> didFailToLoadRewardedVideo;
        std::function<void(const std::string& location)> didDismissRewardedVideo;
        std::function<void(const std::string& location)> didCloseRewardedVideo;
        std::function<void(const std::string& location)> didClickRewardedVideo;
        std::function<void(const std::string& location)> didCacheRewardedVideo;
        std::function<void(const std::string& location, int reward)> didCompleteRewardedVideo;
        std::function<void(const std::string& location)> didDisplayRewardedVideo;
    };
    virtual ~SecondAdNetwork() = default;

    // Subscribes a set of handlers; answers the token that Unsubscribe takes. Handlers unsubscribed
    // before a queued notification runs are not called.
    virtual int Subscribe(Events events) = 0;
    virtual void Unsubscribe(int token) = 0;

    // With automatic caching on, the network caches the next advert of a kind once one is shown, and
    // tries a load that found none again a while later.
    virtual void SetAutoCacheAds(bool on) = 0;
    virtual void CacheInterstitial(const std::string& location) = 0;
    virtual bool HasInterstitial(const std::string& location) const = 0;
    // Shows the cached interstitial; nothing when none is cached.
    virtual void ShowInterstitial(const std::string& location) = 0;
    virtual void CacheRewardedVideo(const std::string& location) = 0;
    virtual bool HasRewardedVideo(const std::string& location) const = 0;
    virtual void ShowRewardedVideo(const std::string& location) = 0;

    virtual bool IsInitialized() const = 0;
    virtual std::string SdkVersion() const = 0;
};
