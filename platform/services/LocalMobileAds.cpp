// Handles touch their own state on the main thread only. The worker draws a load's fill and posts
// the answer; the answer holds the handle weakly, so a handle the game has dropped hears nothing.
#include "platform/services/LocalMobileAds.h"

#include "platform/engine/Log.h"
#include "platform/services/AdWorker.h"
#include "platform/services/LocalAdStage.h"
#include "platform/services/MainThreadQueue.h"

#include <map>
#include <random>

namespace {
constexpr double kBannerRefreshSeconds = 60.0;
const AdError kNoFill{3, "No fill"};
const AdError kNoUnit{1, "No advert unit"};

// Posts `notify` to the main thread from the worker, at the next frame.
void Notify(std::function<void()> notify) {
    // Even with no delay the call takes the way through the worker and the main queue, so a
    // handle's events do not run inside the Show or stage call that caused them.
    AdWorker::Get().Schedule(0.0, [notify = std::move(notify)] { MainThreadQueue::Get().Post(notify); });
}

// Runs `call` on the handle if the game still holds it.
template <class H, class F> void NotifyHandle(const std::weak_ptr<H>& weak, F call) {
    // The weak pointer is locked only when the notice runs. The locked pointer then keeps the
    // handle alive through the call, even if the game's callback drops the last other reference to
    // it.
    Notify([weak, call] {
        if (std::shared_ptr<H> self = weak.lock()) call(*self);
    });
}
} // namespace

// State shared by the ads object and the handles it creates. Handles own it jointly, so they keep
// working after the LocalMobileAds that made them is gone.
struct LocalMobileAds::Core {
    AdsConfig config;
    // Held by its own shared pointer so that a scheduled draw can keep the generator alive without
    // keeping the whole Core alive.
    std::shared_ptr<std::mt19937> random; // drawn on the worker only
    // One counter for all formats, so a banner and an interstitial taken one after the other show
    // neighbouring adverts of the table.
    size_t turn = 0;
    std::map<int, std::function<void(AppState)>> appStateListeners;
    int lastToken = 0;
    AppState appState = AppState::Foreground;

    HouseAdvert NextAdvert() { return HouseAdverts::At(turn++); }

    // After the kind's latency the worker draws against its fill rate and posts the answer.
    void Answer(AdKind kind, const std::string& unit,
                std::function<void(bool filled, const AdError&)> answer) {
        // Latency and rate are copied here on the calling thread, so the worker does not read
        // config.
        LocalFill fill = config.MobileFill(kind);
        bool hasUnit = !unit.empty();
        AdWorker::Get().Schedule(fill.latencySeconds, [random = random, rate = fill.fillRate, hasUnit,
                                                       answer = std::move(answer)] {
            // An empty unit stops the test before a number is drawn, so it leaves the seeded
            // sequence where it was. The comparison is strict: at a rate of 0.5 a draw of 0.3
            // fills and a draw of 0.5 does not, and a rate of 0 never fills.
            bool filled = hasUnit && std::uniform_real_distribution<double>(0.0, 1.0)(*random) < rate;
            // A reason is chosen on success too, so receivers must look at it only when filled is
            // false.
            const AdError& why = hasUnit ? kNoFill : kNoUnit;
            MainThreadQueue::Get().Post([answer, filled, why] { answer(filled, why); });
        });
    }

    // Takes a turn from the advert table at once, so a show that the stage then refuses has still
    // used up that turn.
    LocalAdStage::FullScreen Advert(LocalAdStage::Format format) {
        LocalAdStage::FullScreen advert;
        advert.format = format;
        advert.network = kNetworkName;
        advert.advert = NextAdvert();
        advert.closeAfter = config.closeDelaySeconds;
        // A rewardAfter of 0 tells the stage that there is nothing to earn, so other formats never
        // reach the earned callback.
        advert.rewardAfter = format == LocalAdStage::Format::Rewarded ? config.rewardedSeconds : 0.0;
        return advert;
    }
};

namespace {
using Core = LocalMobileAds::Core;

// place_ is the banner's own record of advert, position and visibility; the stage holds a copy
// under stageId_. Setters change place_ first and then copy it over, so they also work before the
// first fill, when the stage has no copy yet.
class LocalBanner : public BannerAd, public std::enable_shared_from_this<LocalBanner> {
public:
    LocalBanner(std::shared_ptr<Core> core, std::string unit, AdPosition position)
        : core_(std::move(core)), unit_(std::move(unit)) {
        place_.position = position;
    }
    // Dropping the last reference takes the banner off the screen, even if Destroy was never
    // called.
    ~LocalBanner() override { TakeOff(); }

    void Load() override {
        if (destroyed_) return;
        std::weak_ptr<LocalBanner> weak = weak_from_this();
        core_->Answer(AdKind::Banner, unit_, [weak](bool filled, const AdError& why) {
            std::shared_ptr<LocalBanner> self = weak.lock();
            // An answer may arrive after Destroy while the game still holds the handle, so being
            // alive is not enough.
            if (!self || self->destroyed_) return;
            // A failed load leaves a banner that is already up with its old advert and plans no
            // refresh, so the game must call Load again to restart the cycle.
            if (!filled) {
                if (self->events.failedToLoad) self->events.failedToLoad(why);
                return;
            }
            // The banner is on the stage before the loaded event, so the listener may move or hide
            // it straight away. The listener may also call Destroy: the refresh planned afterwards
            // then finds destroyed_ set and does nothing.
            self->PutOn();
            if (self->events.loaded) self->events.loaded();
            self->ScheduleRefresh();
        });
    }
    void SetPosition(AdPosition position) override {
        place_.named = true;
        place_.position = position;
        Apply();
    }
    void SetPosition(int x, int y) override {
        place_.named = false;
        place_.x = x;
        place_.y = y;
        Apply();
    }
    void Hide() override {
        place_.visible = false;
        Apply();
    }
    void Show() override {
        place_.visible = true;
        Apply();
    }
    void Destroy() override {
        // Final: later Loads return at once and answers still under way are dropped.
        destroyed_ = true;
        TakeOff();
    }

private:
    void PutOn() {
        place_.advert = core_->NextAdvert();
        // The first fill adds the banner; later ones overwrite the same entry, so a refresh keeps
        // the stage number, the place and the hidden state.
        if (stageId_ == 0)
            stageId_ = LocalAdStage::Get().AddBanner(place_);
        else
            Apply();
    }
    void Apply() {
        // With stageId_ still 0 nothing is found, since stage numbers start at 1, and the change
        // waits in place_ for PutOn.
        if (LocalAdStage::Banner* shown = LocalAdStage::Get().FindBanner(stageId_)) *shown = place_;
    }
    void TakeOff() {
        if (stageId_ != 0) LocalAdStage::Get().RemoveBanner(stageId_);
        stageId_ = 0;
    }
    // A banner on a phone changes its advert every minute or so; each change is a loaded event.
    void ScheduleRefresh() {
        // Weak, so that a banner the game drops is not kept on screen until the wait ends. The
        // worker only posts; destroyed_ and Load are left to the main thread.
        std::weak_ptr<LocalBanner> weak = weak_from_this();
        AdWorker::Get().Schedule(kBannerRefreshSeconds, [weak] {
            MainThreadQueue::Get().Post([weak] {
                if (std::shared_ptr<LocalBanner> self = weak.lock())
                    if (!self->destroyed_) self->Load();
            });
        });
    }

    std::shared_ptr<Core> core_;
    std::string unit_;
    LocalAdStage::Banner place_;
    int stageId_ = 0;
    bool destroyed_ = false;
};

// An interstitial or a rewarded advert: loaded once, shown once.
template <class Base, LocalAdStage::Format kFormat>
class LocalFullScreen : public Base, public std::enable_shared_from_this<LocalFullScreen<Base, kFormat>> {
public:
    // Selects the fill rate and latency for Load. Any format other than Rewarded counts as an
    // interstitial here, so a further format would need its own case.
    static constexpr AdKind kKind =
        kFormat == LocalAdStage::Format::Rewarded ? AdKind::Rewarded : AdKind::Interstitial;
    LocalFullScreen(std::shared_ptr<Core> core, std::string unit)
        : core_(std::move(core)), unit_(std::move(unit)) {}

    void Load() override {
        // The base class depends on a template parameter, so the name is found only through
        // this->.
        auto weak = this->weak_from_this();
        core_->Answer(kKind, unit_, [weak](bool filled, const AdError& why) {
            auto self = weak.lock();
            if (!self) return;
            // Set before the events, so a loaded listener can call Show right away. A failed load
            // also clears a fill from an earlier Load that was not shown yet.
            self->loaded_ = filled;
            if (filled && self->events.loaded) self->events.loaded();
            if (!filled && self->events.failedToLoad) self->events.failedToLoad(why);
        });
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        auto weak = this->weak_from_this();
        // Failures to show are reported as events at a later frame, so a caller cannot learn of
        // them from the return of Show.
        auto failed = [weak](AdError error) {
            NotifyHandle(weak, [error](auto& self) {
                if (self.events.failedToShow) self.events.failedToShow(error);
            });
        };
        if (!loaded_) return failed({4, "The advert is not ready"});
        LocalAdStage::FullScreen advert = core_->Advert(kFormat);
        // Compiled for the rewarded format alone, so the interstitial's events need no
        // earnedReward member.
        if constexpr (kFormat == LocalAdStage::Format::Rewarded) {
            advert.earned = [weak] {
                NotifyHandle(weak, [](auto& self) {
                    if (self.events.earnedReward) self.events.earnedReward(AdReward{10, "coins"});
                });
            };
        }
        // The stage's flag for an earned reward is ignored because the reward has its own event;
        // closed is sent with or without it.
        advert.closed = [weak](bool) {
            NotifyHandle(weak, [](auto& self) {
                if (self.events.closed) self.events.closed();
            });
        };
        // A refusal leaves loaded_ true, so the game can call Show again once the other advert has
        // closed, without a new Load.
        if (!LocalAdStage::Get().Present(std::move(advert))) return failed({5, "Another advert is showing"});
        // The fill is spent as soon as the stage accepts it, so a second Show needs a new Load.
        loaded_ = false;
        NotifyHandle(weak, [](auto& self) {
            if (self.events.opening) self.events.opening();
        });
    }

private:
    std::shared_ptr<Core> core_;
    std::string unit_;
    bool loaded_ = false;
};

// Created already filled by LoadRewardedInterstitial, so it has no Load and can be presented once.
// The shown flag changes only when the stage accepts the advert, so a refused Show may be
// repeated.
class LocalRewardedInterstitial : public RewardedInterstitialAd,
                                  public std::enable_shared_from_this<LocalRewardedInterstitial> {
public:
    explicit LocalRewardedInterstitial(std::shared_ptr<Core> core) : core_(std::move(core)) {}
    void Show(std::function<void(const AdReward&)> earnedReward) override {
        std::weak_ptr<LocalRewardedInterstitial> weak = weak_from_this();
        if (shown_) return Failed("The advert was shown already");
        LocalAdStage::FullScreen advert = core_->Advert(LocalAdStage::Format::Rewarded);
        // The game's function is copied into the advert but runs only if the handle is still alive
        // at that moment, so the game must hold the handle until the reward has arrived.
        advert.earned = [weak, earnedReward] {
            NotifyHandle(weak, [earnedReward](LocalRewardedInterstitial&) {
                if (earnedReward) earnedReward(AdReward{10, "coins"});
            });
        };
        advert.closed = [weak](bool) {
            NotifyHandle(weak, [](LocalRewardedInterstitial& self) {
                if (self.events.dismissed) self.events.dismissed();
            });
        };
        if (!LocalAdStage::Get().Present(std::move(advert))) return Failed("Another advert is showing");
        shown_ = true;
        NotifyHandle(weak, [](LocalRewardedInterstitial& self) {
            if (self.events.presented) self.events.presented();
            if (self.events.paid) self.events.paid(AdValue{"USD", 1500});
        });
    }

private:
    void Failed(const std::string& why) {
        // Both failures of this handle carry code 5 and differ only in their text.
        NotifyHandle(weak_from_this(), [why](LocalRewardedInterstitial& self) {
            if (self.events.failedToPresent) self.events.failedToPresent(AdError{5, why});
        });
    }
    std::shared_ptr<Core> core_;
    bool shown_ = false;
};

class LocalAppOpen : public AppOpenAd, public std::enable_shared_from_this<LocalAppOpen> {
public:
    LocalAppOpen(std::shared_ptr<Core> core, double loadedAt) : core_(std::move(core)), loadedAt_(loadedAt) {}
    bool IsExpired() const override {
        // Both times come from the worker's clock, so they can be compared. The limit itself
        // counts as expired: loaded at 100 with an expiry of 50 seconds, the advert is refused
        // from 150 on.
        return AdWorker::Get().now() - loadedAt_ >= core_->config.appOpenExpirySeconds;
    }
    void Show() override {
        std::weak_ptr<LocalAppOpen> weak = weak_from_this();
        // Expiry is tested first, so an advert that was shown and has since expired reports the
        // expiry.
        if (IsExpired()) return Failed("The advert has expired");
        if (shown_) return Failed("The advert was shown already");
        LocalAdStage::FullScreen advert = core_->Advert(LocalAdStage::Format::AppOpen);
        advert.closed = [weak](bool) {
            NotifyHandle(weak, [](LocalAppOpen& self) {
                if (self.events.dismissed) self.events.dismissed();
            });
        };
        if (!LocalAdStage::Get().Present(std::move(advert))) return Failed("Another advert is showing");
        shown_ = true;
        // One notice carries all three events, so they reach the game in this order within one
        // call. The handle stays alive between them even if a listener drops it.
        NotifyHandle(weak, [](LocalAppOpen& self) {
            if (self.events.presented) self.events.presented();
            if (self.events.impression) self.events.impression();
            if (self.events.paid) self.events.paid(AdValue{"USD", 1200});
        });
    }

private:
    void Failed(const std::string& why) {
        NotifyHandle(weak_from_this(), [why](LocalAppOpen& self) {
            if (self.events.failedToPresent) self.events.failedToPresent(AdError{5, why});
        });
    }
    std::shared_ptr<Core> core_;
    double loadedAt_;
    bool shown_ = false;
};

// A plain carrier of one advert's texts and texture names for the game to lay out itself; it does
// not go through the stage. The Register methods keep nothing and only answer whether they were
// given an object.
class LocalNativeAd : public NativeAd {
public:
    explicit LocalNativeAd(HouseAdvert advert) : advert_(std::move(advert)) {}
    std::string IconTexture() const override { return advert_.iconTexture; }
    std::string AdChoicesLogoTexture() const override { return HouseAdverts::kAdChoicesTexture; }
    std::vector<std::string> ImageTextures() const override { return {advert_.pictureTexture}; }
    std::string Headline() const override { return advert_.headline; }
    std::string CallToAction() const override { return advert_.callToAction; }
    std::string Advertiser() const override { return advert_.advertiser; }
    bool RegisterImageObjects(const std::vector<GameObject*>& objects) override {
        // One null entry rejects the whole list, and an empty list is rejected as well: two
        // objects pass, one object and a null do not.
        for (GameObject* o : objects)
            if (!o) return false;
        return !objects.empty();
    }
    bool RegisterIconImageObject(GameObject* o) override { return o != nullptr; }
    bool RegisterAdChoicesLogoObject(GameObject* o) override { return o != nullptr; }
    bool RegisterHeadlineTextObject(GameObject* o) override { return o != nullptr; }
    bool RegisterCallToActionTextObject(GameObject* o) override { return o != nullptr; }
    bool RegisterAdvertiserTextObject(GameObject* o) override { return o != nullptr; }

private:
    HouseAdvert advert_;
};

// Can be loaded repeatedly: each fill with a listener hands out a new advert object, and those
// given out before stay valid because each holds its own copy.
class LocalNativeLoader : public NativeAdLoader, public std::enable_shared_from_this<LocalNativeLoader> {
public:
    LocalNativeLoader(std::shared_ptr<Core> core, std::string unit)
        : core_(std::move(core)), unit_(std::move(unit)) {}
    void Load() override {
        std::weak_ptr<LocalNativeLoader> weak = weak_from_this();
        core_->Answer(AdKind::Native, unit_, [weak](bool filled, const AdError& why) {
            std::shared_ptr<LocalNativeLoader> self = weak.lock();
            if (!self) return;
            if (!filled) {
                if (self->events.failedToLoad) self->events.failedToLoad(why);
                return;
            }
            // The advert is taken only when someone listens, so an unheard fill does not use up a
            // turn.
            if (self->events.loaded)
                self->events.loaded(std::make_shared<LocalNativeAd>(self->core_->NextAdvert()));
        });
    }

private:
    std::shared_ptr<Core> core_;
    std::string unit_;
};
} // namespace

// The same seed and the same order of draws give the same fills and failures, which makes a run
// repeatable.
LocalMobileAds::LocalMobileAds(const AdsConfig& config, uint32_t seed) : core_(std::make_shared<Core>()) {
    core_->config = config;
    core_->random = std::make_shared<std::mt19937>(seed);
}

void LocalMobileAds::Initialize(std::function<void(const AdapterStatusMap&)> completed) {
    if (!completed) return;
    // The callback is not tied to Core, so it still runs if the ads object is destroyed during the
    // wait; whatever it captures must live that long.
    AdWorker::Get().Schedule(0.1, [completed = std::move(completed)] {
        AdapterStatusMap states{{kAdapterName, AdapterState::Ready}};
        MainThreadQueue::Get().Post([completed, states] { completed(states); });
    });
}

std::shared_ptr<BannerAd> LocalMobileAds::CreateBanner(const std::string& unit, AdPosition position) {
    return std::make_shared<LocalBanner>(core_, unit, position);
}

std::shared_ptr<InterstitialAd> LocalMobileAds::CreateInterstitial(const std::string& unit) {
    return std::make_shared<LocalFullScreen<InterstitialAd, LocalAdStage::Format::Interstitial>>(core_, unit);
}

std::shared_ptr<RewardedAd> LocalMobileAds::CreateRewarded(const std::string& unit) {
    return std::make_shared<LocalFullScreen<RewardedAd, LocalAdStage::Format::Rewarded>>(core_, unit);
}

void LocalMobileAds::LoadRewardedInterstitial(const std::string& unit, RewardedInterstitialLoaded completed) {
    if (!completed) return;
    // No handle exists yet, so the wait holds Core weakly. If Core is gone when the fill arrives,
    // the caller still gets its one answer, as a failure with a null advert.
    std::weak_ptr<Core> weak = core_;
    // The error pointer passed on failure refers to an object that lives only during the call, so
    // a receiver that needs it later must copy the value.
    core_->Answer(AdKind::RewardedInterstitial, unit, [weak, completed](bool filled, const AdError& why) {
        std::shared_ptr<Core> core = weak.lock();
        if (filled && core)
            completed(std::make_shared<LocalRewardedInterstitial>(core), nullptr);
        else
            completed(nullptr, &why);
    });
}

// The orientation is accepted but has no effect on the load.
void LocalMobileAds::LoadAppOpen(const std::string& unit, ScreenOrientation, AppOpenLoaded completed) {
    if (!completed) return;
    std::weak_ptr<Core> weak = core_;
    // The advert's age starts when this answer runs on the main thread, so the load's latency does
    // not shorten its life.
    core_->Answer(AdKind::AppOpen, unit, [weak, completed](bool filled, const AdError& why) {
        std::shared_ptr<Core> core = weak.lock();
        if (filled && core)
            completed(std::make_shared<LocalAppOpen>(core, AdWorker::Get().now()), nullptr);
        else
            completed(nullptr, &why);
    });
}

std::shared_ptr<NativeAdLoader> LocalMobileAds::CreateNativeLoader(const std::string& unit) {
    return std::make_shared<LocalNativeLoader>(core_, unit);
}

int LocalMobileAds::AddAppStateListener(std::function<void(AppState)> listener) {
    // Tokens start at 1 and are not reused, so removing with an old token or with 0 erases
    // nothing.
    core_->appStateListeners[++core_->lastToken] = std::move(listener);
    return core_->lastToken;
}

void LocalMobileAds::RemoveAppStateListener(int token) {
    core_->appStateListeners.erase(token);
}

void LocalMobileAds::ReportAppState(AppState state) {
    // Only changes are passed on. The state starts as Foreground, so a first report of Foreground
    // is silent.
    if (state == core_->appState) return;
    // Stored at once while listeners hear of it later. Each notice carries its own state, so going
    // to the background and straight back still gives two notices.
    core_->appState = state;
    std::weak_ptr<Core> weak = core_;
    Notify([weak, state] {
        std::shared_ptr<Core> core = weak.lock();
        if (!core) return;
        // Walking a copy lets listeners add or remove entries freely. The lookup in the live map
        // skips one that an earlier listener removed in this round, and one added meanwhile first
        // hears the next change.
        auto listeners = core->appStateListeners; // a listener may remove itself
        for (auto& [token, listener] : listeners)
            if (core->appStateListeners.count(token) && listener) listener(state);
    });
}
