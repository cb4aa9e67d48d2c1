// The mobile ads service as the game sees it: banners, interstitials, rewarded adverts, rewarded
// interstitials, app-open adverts and native adverts, each made for an advert unit and loaded with an
// empty request, and the application's foreground and background notifications.
//
// Every event and completion below runs on the main thread: an implementation whose network calls
// back on another thread posts through MainThreadQueue. A handler is a plain function member; an
// empty one is not called. An advert handle that the game drops (replaced by a new request) delivers
// nothing more.
#pragma once

#include "platform/services/AdTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameObject;

// A standard-size banner strip.
class BannerAd {
public:
    struct Events {
        std::function<void()> loaded;
        std::function<void(const AdError&)> failedToLoad;
        std::function<void()> opening; // the player opened the advert's page
        std::function<void()> closed;  // back from that page
    };
    virtual ~BannerAd() = default;
    Events events;

    virtual void Load() = 0;
    // Moves the strip to a named place of the screen, or to a point in the service's banner
    // coordinates (top-left origin, density-independent pixels, y down); a point off the screen
    // (x 0, y 1000 on a landscape screen) is how the game hides it.
    virtual void SetPosition(AdPosition position) = 0;
    virtual void SetPosition(int x, int y) = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    // Frees the strip for good; later calls do nothing.
    virtual void Destroy() = 0;
};

// A full-screen advert that the player closes.
class InterstitialAd {
public:
    struct Events {
        std::function<void()> loaded;
        std::function<void(const AdError&)> failedToLoad;
        std::function<void()> opening; // on screen
        std::function<void()> closed;
        std::function<void(const AdError&)> failedToShow;
    };
    virtual ~InterstitialAd() = default;
    Events events;

    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    // Shows it when loaded (failedToShow otherwise); a shown advert is used up.
    virtual void Show() = 0;
};

// A full-screen advert that must run to its end before the player earns its reward.
class RewardedAd {
public:
    struct Events {
        std::function<void()> loaded;
        std::function<void(const AdError&)> failedToLoad;
        std::function<void()> opening;
        std::function<void()> closed;
        std::function<void(const AdError&)> failedToShow;
        std::function<void(const AdReward&)> earnedReward; // before closed
    };
    virtual ~RewardedAd() = default;
    Events events;

    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

// A rewarded advert delivered by its load's completion; shown with the reward's callback.
class RewardedInterstitialAd {
public:
    struct Events {
        std::function<void(const AdError&)> failedToPresent;
        std::function<void()> presented;
        std::function<void()> dismissed;
        std::function<void(const AdValue&)> paid;
    };
    virtual ~RewardedInterstitialAd() = default;
    Events events;

    virtual void Show(std::function<void(const AdReward&)> earnedReward) = 0;
};

// The advert shown when the game opens or comes back to the foreground.
class AppOpenAd {
public:
    struct Events {
        std::function<void()> dismissed;
        std::function<void(const AdError&)> failedToPresent;
        std::function<void()> presented;
        std::function<void()> impression;
        std::function<void(const AdValue&)> paid;
    };
    virtual ~AppOpenAd() = default;
    Events events;

    virtual void Show() = 0;
    // A loaded app-open advert goes stale after a while (hours on a phone); showing a stale one fails
    // to present.
    virtual bool IsExpired() const = 0;
};

// A native advert: its parts, which the game lays out in its own widgets, and the registration of
// those widgets so that the network counts views and clicks on them.
class NativeAd {
public:
    virtual ~NativeAd() = default;
    // Pictures are textures by name in the renderer's registry; empty when the advert has none.
    virtual std::string IconTexture() const = 0;
    virtual std::string AdChoicesLogoTexture() const = 0;
    virtual std::vector<std::string> ImageTextures() const = 0;
    virtual std::string Headline() const = 0;
    virtual std::string CallToAction() const = 0;
    virtual std::string Advertiser() const = 0;

    // False when the object is missing; a second registration of the same part replaces the first.
    virtual bool RegisterImageObjects(const std::vector<GameObject*>& objects) = 0;
    virtual bool RegisterIconImageObject(GameObject* object) = 0;
    virtual bool RegisterAdChoicesLogoObject(GameObject* object) = 0;
    virtual bool RegisterHeadlineTextObject(GameObject* object) = 0;
    virtual bool RegisterCallToActionTextObject(GameObject* object) = 0;
    virtual bool RegisterAdvertiserTextObject(GameObject* object) = 0;
};

// Loads native adverts for one unit.
class NativeAdLoader {
public:
    struct Events {
        std::function<void(std::shared_ptr<NativeAd>)> loaded;
        std::function<void(const AdError&)> failedToLoad;
    };
    virtual ~NativeAdLoader() = default;
    Events events;

    virtual void Load() = 0;
};

class MobileAdsService {
public:
    virtual ~MobileAdsService() = default;

    // Starts the service; `completed` gets the state of every mediation adapter.
    virtual void Initialize(std::function<void(const AdapterStatusMap&)> completed) = 0;

    virtual std::shared_ptr<BannerAd> CreateBanner(const std::string& unit, AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unit) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unit) = 0;
    // The completion gets the advert, or null and the error.
    using RewardedInterstitialLoaded =
        std::function<void(std::shared_ptr<RewardedInterstitialAd>, const AdError*)>;
    virtual void LoadRewardedInterstitial(const std::string& unit, RewardedInterstitialLoaded completed) = 0;
    using AppOpenLoaded = std::function<void(std::shared_ptr<AppOpenAd>, const AdError*)>;
    virtual void LoadAppOpen(const std::string& unit, ScreenOrientation orientation,
                             AppOpenLoaded completed) = 0;
    virtual std::shared_ptr<NativeAdLoader> CreateNativeLoader(const std::string& unit) = 0;

    // Application state notifications (foreground 1, background 0); answers the token that
    // RemoveAppStateListener takes.
    virtual int AddAppStateListener(std::function<void(AppState)> listener) = 0;
    virtual void RemoveAppStateListener(int token) = 0;
};
