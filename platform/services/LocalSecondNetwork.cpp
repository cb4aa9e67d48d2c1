// The network keeps its cache per location and kind on the main thread; the worker only draws the
// fills. Notifications go to the subscribers of the moment they run, so handlers unsubscribed in
// between hear nothing.
#include "platform/services/LocalSecondNetwork.h"

#include "platform/engine/Log.h"
#include "platform/services/AdWorker.h"
#include "platform/services/HouseAdverts.h"
#include "platform/services/LocalAdStage.h"
#include "platform/services/MainThreadQueue.h"

#include <map>
#include <random>
#include <set>

// The containers here have no lock, so they may be touched on the main thread only. Work handed to
// the worker or the stage holds a weak pointer to the core and does nothing once the network is
// gone. The core must be owned by a shared_ptr, since weak_from_this would otherwise give an empty
// pointer and every callback would drop out.
struct LocalSecondNetwork::Core : std::enable_shared_from_this<Core> {
    AdsConfig config;
    // Shared so that a draw still waiting on the worker keeps the generator alive without touching
    // the core.
    std::shared_ptr<std::mt19937> random; // drawn on the worker only
    std::map<int, Events> subscribers;
    int lastToken = 0;
    bool autoCache = false;
    bool initialised = false;
    std::set<std::string> interstitials, rewardedVideos; // cached, by location
    // Locations with a load under way; they keep a second request from starting a second draw.
    std::set<std::string> loadingInterstitials, loadingRewarded;
    size_t turn = 5; // start elsewhere in the house adverts than the mobile service

    // Runs `deliver` with every subscriber's handlers, on the main thread, at the next frame.
    template <class F> void Emit(F deliver) {
        // Even a call from the main thread only queues here, so no handler runs inside the method
        // that emitted.
        std::weak_ptr<Core> weak = weak_from_this();
        AdWorker::Get().Schedule(0.0, [weak, deliver] {
            MainThreadQueue::Get().Post([weak, deliver] {
                std::shared_ptr<Core> core = weak.lock();
                if (!core) return;
                // Handlers may subscribe or unsubscribe while this loop runs, so it walks a copy.
                // The count check skips a subscriber that an earlier handler removed in the same
                // round; one added in the round first hears the next notification.
                auto subscribers = core->subscribers;
                for (auto& [token, events] : subscribers)
                    if (core->subscribers.count(token)) deliver(events);
            });
        });
    }

    void Cache(bool rewarded, const std::string& location) {
        std::set<std::string>& loading = rewarded ? loadingRewarded : loadingInterstitials;
        std::set<std::string>& cached = rewarded ? rewardedVideos : interstitials;
        // A request for a location already cached or loading ends here with no notification, so a
        // caller must not wait for an event after each call.
        if (cached.count(location) || !loading.insert(location).second) return;
        LocalFill fill = config.SecondFill(rewarded ? AdKind::Rewarded : AdKind::Interstitial);
        std::weak_ptr<Core> weak = weak_from_this();
        AdWorker::Get().Schedule(
            fill.latencySeconds, [weak, random = random, rate = fill.fillRate, rewarded, location] {
                // The draw is at least 0 and must be below the rate: with a rate of 0.25, a draw
                // of 0.2 fills and one of 0.25 does not. A rate of 0 never fills.
                bool filled = std::uniform_real_distribution<double>(0.0, 1.0)(*random) < rate;
                MainThreadQueue::Get().Post([weak, rewarded, location, filled] {
                    if (std::shared_ptr<Core> core = weak.lock()) core->Cached(rewarded, location, filled);
                });
            });
    }

    // The location leaves the loading set whatever the outcome; if it stayed after a failure,
    // Cache would turn away every later request for it.
    void Cached(bool rewarded, const std::string& location, bool filled) {
        (rewarded ? loadingRewarded : loadingInterstitials).erase(location);
        if (filled) (rewarded ? rewardedVideos : interstitials).insert(location);
        if (!filled && autoCache) RetryLater(rewarded, location);
        Emit([rewarded, location, filled](Events& e) {
            if (rewarded && filled && e.didCacheRewardedVideo) e.didCacheRewardedVideo(location);
            if (rewarded && !filled && e.didFailToLoadRewardedVideo)
                e.didFailToLoadRewardedVideo(location, "NoAdFound");
            if (!rewarded && filled && e.didCacheInterstitial) e.didCacheInterstitial(location);
            if (!rewarded && !filled && e.didFailToLoadInterstitial)
                e.didFailToLoadInterstitial(location, "NoAdFound");
        });
    }

    // With automatic caching on, a load that found no advert is tried again a while later, as a
    // network's own SDK does; otherwise one unlucky first load would leave the location empty for good.
    void RetryLater(bool rewarded, const std::string& location) {
        std::weak_ptr<Core> weak = weak_from_this();
        AdWorker::Get().Schedule(kRetrySeconds, [weak, rewarded, location] {
            MainThreadQueue::Get().Post([weak, rewarded, location] {
                std::shared_ptr<Core> core = weak.lock();
                // The setting is read again when the wait ends, so switching automatic caching off
                // meanwhile cancels the retry. If the game has cached the location itself by then,
                // Cache returns at once.
                if (core && core->autoCache) core->Cache(rewarded, location);
            });
        });
    }

    // False means that nothing was cached or that the stage refused the advert.
    bool Show(bool rewarded, const std::string& location) {
        std::set<std::string>& cached = rewarded ? rewardedVideos : interstitials;
        if (!cached.count(location)) return false;
        LocalAdStage::FullScreen advert;
        advert.format = rewarded ? LocalAdStage::Format::Rewarded : LocalAdStage::Format::Interstitial;
        advert.network = kNetworkName;
        advert.advert = HouseAdverts::At(turn++);
        advert.closeAfter = config.closeDelaySeconds;
        advert.rewardAfter = rewarded ? config.rewardedSeconds : 0.0;
        std::weak_ptr<Core> weak = weak_from_this();
        if (rewarded) {
            advert.earned = [weak, location] {
                if (std::shared_ptr<Core> core = weak.lock())
                    core->Emit([location](Events& e) {
                        if (e.didCompleteRewardedVideo) e.didCompleteRewardedVideo(location, kReward);
                    });
            };
        }
        // The flag the stage passes is ignored: a rewarded video reports dismissed and then closed
        // either way. The next automatic load starts here, at closing, not when the advert
        // appears.
        advert.closed = [weak, rewarded, location](bool) {
            std::shared_ptr<Core> core = weak.lock();
            if (!core) return;
            core->Emit([rewarded, location](Events& e) {
                if (rewarded && e.didDismissRewardedVideo) e.didDismissRewardedVideo(location);
                if (rewarded && e.didCloseRewardedVideo) e.didCloseRewardedVideo(location);
                if (!rewarded && e.didCloseInterstitial) e.didCloseInterstitial(location);
            });
            if (core->autoCache) core->Cache(rewarded, location);
        };
        if (!LocalAdStage::Get().Present(std::move(advert))) {
            Log::Warning("Local second network: another advert is showing");
            return false;
        }
        // Used up only once the stage has accepted it, so a refused advert stays cached for
        // another try.
        cached.erase(location);
        if (rewarded)
            Emit([location](Events& e) {
                if (e.didDisplayRewardedVideo) e.didDisplayRewardedVideo(location);
            });
        return true;
    }
};

LocalSecondNetwork::LocalSecondNetwork(const AdsConfig& config, uint32_t seed)
    : core_(std::make_shared<Core>()) {
    core_->config = config;
    core_->random = std::make_shared<std::mt19937>(seed);
    // The flag is set before the notification is queued, so IsInitialized is already true when
    // didInitialize runs. A later subscriber gets no repeat and has to ask IsInitialized.
    std::weak_ptr<Core> weak = core_;
    AdWorker::Get().Schedule(0.2, [weak] {
        MainThreadQueue::Get().Post([weak] {
            std::shared_ptr<Core> core = weak.lock();
            if (!core) return;
            core->initialised = true;
            core->Emit([](Events& e) {
                if (e.didInitialize) e.didInitialize(true);
            });
        });
    });
}

int LocalSecondNetwork::Subscribe(Events events) {
    // Tokens count up from 1 and are not reused after Unsubscribe, so 0 is never handed out.
    core_->subscribers[++core_->lastToken] = std::move(events);
    return core_->lastToken;
}

void LocalSecondNetwork::Unsubscribe(int token) {
    core_->subscribers.erase(token);
}

void LocalSecondNetwork::SetAutoCacheAds(bool on) {
    // Switching this on starts no load by itself; it acts when a load fails, a retry falls due or
    // an advert closes.
    core_->autoCache = on;
}

void LocalSecondNetwork::CacheInterstitial(const std::string& location) {
    core_->Cache(false, location);
}

bool LocalSecondNetwork::HasInterstitial(const std::string& location) const {
    // False while the load is still under way, and again as soon as the advert is on the stage.
    return core_->interstitials.count(location) > 0;
}

void LocalSecondNetwork::ShowInterstitial(const std::string& location) {
    core_->Show(false, location);
}

void LocalSecondNetwork::CacheRewardedVideo(const std::string& location) {
    core_->Cache(true, location);
}

bool LocalSecondNetwork::HasRewardedVideo(const std::string& location) const {
    return core_->rewardedVideos.count(location) > 0;
}

void LocalSecondNetwork::ShowRewardedVideo(const std::string& location) {
    if (!core_->Show(true, location))
        Log::Info("Local second network: no rewarded video cached at " + location);
}

bool LocalSecondNetwork::IsInitialized() const {
    return core_->initialised;
}
