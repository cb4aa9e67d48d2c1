// A mobile ads service for unit tests: it loads nothing on its own and records every call as a line
// ("CreateBanner unit Top", "Banner.SetPosition 0 1000", "Interstitial.Load unit", ...), so a test
// reads what the game asked for from `calls`, sets what an advert reports (`loaded`), and fires an
// advert's events itself through the handles it keeps (`banners.back()->events.loaded()`), or
// answers the pending completions. Everything runs at once on the calling thread: no queue.
#pragma once

#include "platform/services/MobileAdsService.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// Factory methods make each handle with make_shared, keep one reference in a list and return
// another, so the test and the game act on the same object. Handles that record hold a plain
// reference to the service and write through Record into the shared `calls`, which keeps the order
// across adverts; the service must therefore outlive them. Rewarded interstitial and app open
// loads make no advert up front: the completion waits in a list until an Answer method takes it
// out and calls it. App state listeners are kept by token and called from SetAppState.
class RecordingMobileAds : public MobileAdsService {
public:
    // Keeps the latest state beside the recorded lines, so a test can check the outcome or the
    // sequence. Destroy only sets a flag: the object stays in `banners` and later calls on it are
    // still recorded.
    struct Banner : BannerAd {
        explicit Banner(RecordingMobileAds& owner, std::string unit) : owner(owner), unit(std::move(unit)) {}
        RecordingMobileAds& owner;
        std::string unit;
        bool destroyed = false;
        bool hidden = false;
        std::string position; // "Top", or "x,y"
        void Load() override { owner.Record("Banner.Load " + unit); }
        void SetPosition(AdPosition p) override {
            position = PositionName(p);
            owner.Record("Banner.SetPosition " + position);
        }
        void SetPosition(int x, int y) override {
            // The field joins the numbers with a comma, the recorded line with a space:
            // SetPosition(0, 1000) leaves "0,1000" here and records "Banner.SetPosition 0 1000".
            position = std::to_string(x) + "," + std::to_string(y);
            owner.Record("Banner.SetPosition " + std::to_string(x) + " " + std::to_string(y));
        }
        void Hide() override {
            hidden = true;
            owner.Record("Banner.Hide");
        }
        void Show() override {
            hidden = false;
            owner.Record("Banner.Show");
        }
        void Destroy() override {
            destroyed = true;
            owner.Record("Banner.Destroy");
        }
    };
    // An interstitial or a rewarded advert: `loaded` is what IsLoaded answers; Show records and
    // uses the advert up.
    template <class Base> struct FullScreen : Base {
        FullScreen(RecordingMobileAds& owner, std::string kind, std::string unit)
            : owner(owner), kind(std::move(kind)), unit(std::move(unit)) {}
        RecordingMobileAds& owner;
        // Prefix of the recorded lines, which lets one template serve both kinds: "Rewarded" gives
        // "Rewarded.Load unit".
        std::string kind;
        std::string unit;
        // Load does not change this; it stays false until the test sets it.
        bool loaded = false;
        int shows = 0;
        void Load() override { owner.Record(kind + ".Load " + unit); }
        bool IsLoaded() const override { return loaded; }
        // Does not look at `loaded` first, so a Show without a loaded advert is counted and
        // recorded too. Clearing the flag means the test must set it again before IsLoaded answers
        // true a second time.
        void Show() override {
            ++shows;
            loaded = false;
            owner.Record(kind + ".Show " + unit);
        }
    };
    using Interstitial = FullScreen<InterstitialAd>;
    using Rewarded = FullScreen<RewardedAd>;

    struct RewardedInterstitial : RewardedInterstitialAd {
        explicit RewardedInterstitial(RecordingMobileAds& owner) : owner(owner) {}
        RecordingMobileAds& owner;
        // Empty until the first Show and replaced by each later one. Show never calls it; the test
        // does, to grant the reward.
        std::function<void(const AdReward&)> earnedReward; // the callback of the last Show
        void Show(std::function<void(const AdReward&)> reward) override {
            earnedReward = std::move(reward);
            owner.Record("RewardedInterstitial.Show");
        }
    };
    struct AppOpen : AppOpenAd {
        explicit AppOpen(RecordingMobileAds& owner) : owner(owner) {}
        RecordingMobileAds& owner;
        bool expired = false;
        void Show() override { owner.Record("AppOpen.Show"); }
        bool IsExpired() const override { return expired; }
    };
    // Holds no reference to the service and adds nothing to `calls`; what was registered is read
    // from `registered` instead.
    struct Native : NativeAd {
        std::string icon = "icon", adChoices = "adchoices", headline = "Headline", callToAction = "Install",
                    advertiser = "Advertiser";
        std::vector<std::string> images = {"image"};
        // The keys are the part names passed to Put. The pointers are not owned, so the objects
        // must still exist if a test looks through them.
        std::map<std::string, std::vector<GameObject*>> registered; // "images", "icon", "headline", ...
        std::string IconTexture() const override { return icon; }
        std::string AdChoicesLogoTexture() const override { return adChoices; }
        std::vector<std::string> ImageTextures() const override { return images; }
        std::string Headline() const override { return headline; }
        std::string CallToAction() const override { return callToAction; }
        std::string Advertiser() const override { return advertiser; }
        bool RegisterImageObjects(const std::vector<GameObject*>& objects) override {
            return Put("images", objects);
        }
        bool RegisterIconImageObject(GameObject* o) override { return Put("icon", {o}); }
        bool RegisterAdChoicesLogoObject(GameObject* o) override { return Put("adChoices", {o}); }
        bool RegisterHeadlineTextObject(GameObject* o) override { return Put("headline", {o}); }
        bool RegisterCallToActionTextObject(GameObject* o) override { return Put("callToAction", {o}); }
        bool RegisterAdvertiserTextObject(GameObject* o) override { return Put("advertiser", {o}); }
        // All or nothing: one null object returns false before the map is touched, so an earlier
        // registration of that part stays. An empty list has no null and is stored as an empty
        // entry; registering a part again replaces its list.
        bool Put(const std::string& part, const std::vector<GameObject*>& objects) {
            for (GameObject* o : objects)
                if (!o) return false;
            registered[part] = objects;
            return true;
        }
    };
    struct NativeLoader : NativeAdLoader {
        NativeLoader(RecordingMobileAds& owner, std::string unit) : owner(owner), unit(std::move(unit)) {}
        RecordingMobileAds& owner;
        std::string unit;
        void Load() override { owner.Record("Native.Load " + unit); }
    };

    // --- what the game asked for
    std::vector<std::string> calls;
    // Shared ownership keeps a banner readable here after the game has dropped its own pointer.
    std::vector<std::shared_ptr<Banner>> banners;
    std::vector<std::shared_ptr<Interstitial>> interstitials;
    std::vector<std::shared_ptr<Rewarded>> rewardeds;
    std::vector<std::shared_ptr<NativeLoader>> nativeLoaders;
    // Initialize only stores this, and a second Initialize replaces it; the test calls it when
    // start-up should finish.
    std::function<void(const AdapterStatusMap&)> initializeCompleted;
    // Loads waiting for their answer, oldest first, with the unit each asked for.
    std::vector<std::pair<std::string, RewardedInterstitialLoaded>> rewardedInterstitialLoads;
    // The pair has no place for the orientation, which appears only in the recorded line.
    std::vector<std::pair<std::string, AppOpenLoaded>> appOpenLoads;

    void Record(std::string line) { calls.push_back(std::move(line)); }
    // Compares whole lines, not prefixes: after "CreateBanner unit Top", Count("CreateBanner") is
    // 0.
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& c : calls)
            n += c == line;
        return n;
    }

    // --- the test answers
    // Answers the oldest waiting load with a new advert (handed back) or, with `fail`, an error.
    std::shared_ptr<RewardedInterstitial> AnswerRewardedInterstitial(bool fail = false) {
        // The entry leaves the list before its completion runs, so a completion that starts
        // another load only appends a new entry, which waits for the next answer. With nothing
        // waiting, `done` is empty and the result is null.
        auto [unit, done] = TakeFirst(rewardedInterstitialLoads);
        if (fail || !done) {
            // The error is a local, so the pointer given to the completion is valid only during
            // that call.
            AdError error{3, "No fill"};
            if (done) done(nullptr, &error);
            return nullptr;
        }
        // This advert goes into no list: it lives as long as the returned pointer or whatever copy
        // the completion keeps.
        auto ad = std::make_shared<RewardedInterstitial>(*this);
        done(ad, nullptr);
        return ad;
    }
    // Works as AnswerRewardedInterstitial does, on the app open list: null comes back for a
    // requested failure and also when no load waits.
    std::shared_ptr<AppOpen> AnswerAppOpen(bool fail = false) {
        auto [unit, done] = TakeFirst(appOpenLoads);
        if (fail || !done) {
            AdError error{3, "No fill"};
            if (done) done(nullptr, &error);
            return nullptr;
        }
        auto ad = std::make_shared<AppOpen>(*this);
        done(ad, nullptr);
        return ad;
    }
    void SetAppState(AppState state) {
        // Iterates over a copy, since a listener may add or remove listeners while it runs and
        // erasing the current entry would break the loop. One removed during the round is still
        // called in it; one added is first called in the next.
        auto listeners = appStateListeners_;
        for (auto& [token, listener] : listeners)
            listener(state);
    }
    size_t AppStateListenerCount() const { return appStateListeners_.size(); }

    // --- the service
    void Initialize(std::function<void(const AdapterStatusMap&)> completed) override {
        initializeCompleted = std::move(completed);
        Record("Initialize");
    }
    std::shared_ptr<BannerAd> CreateBanner(const std::string& unit, AdPosition position) override {
        auto banner = std::make_shared<Banner>(*this, unit);
        // Set on the field directly, so creation records one line and no extra
        // "Banner.SetPosition".
        banner->position = PositionName(position);
        banners.push_back(banner);
        Record("CreateBanner " + unit + " " + PositionName(position));
        return banner;
    }
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unit) override {
        auto ad = std::make_shared<Interstitial>(*this, "Interstitial", unit);
        interstitials.push_back(ad);
        Record("CreateInterstitial " + unit);
        return ad;
    }
    std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unit) override {
        auto ad = std::make_shared<Rewarded>(*this, "Rewarded", unit);
        rewardeds.push_back(ad);
        Record("CreateRewarded " + unit);
        return ad;
    }
    void LoadRewardedInterstitial(const std::string& unit, RewardedInterstitialLoaded completed) override {
        rewardedInterstitialLoads.emplace_back(unit, std::move(completed));
        Record("LoadRewardedInterstitial " + unit);
    }
    void LoadAppOpen(const std::string& unit, ScreenOrientation orientation,
                     AppOpenLoaded completed) override {
        appOpenLoads.emplace_back(unit, std::move(completed));
        // Anything but Landscape is recorded as Portrait, as in "LoadAppOpen unit Portrait".
        Record(std::string("LoadAppOpen ") + unit +
               (orientation == ScreenOrientation::Landscape ? " Landscape" : " Portrait"));
    }
    std::shared_ptr<NativeAdLoader> CreateNativeLoader(const std::string& unit) override {
        auto loader = std::make_shared<NativeLoader>(*this, unit);
        nativeLoaders.push_back(loader);
        Record("CreateNativeLoader " + unit);
        return loader;
    }
    int AddAppStateListener(std::function<void(AppState)> listener) override {
        // Counts up before use, so the first token is 1 and 0 is never handed out. Removal does
        // not lower the counter, so a token is not given to a second listener.
        appStateListeners_[++lastToken_] = std::move(listener);
        return lastToken_;
    }
    // A token that is not in the map erases nothing, so removing twice is harmless.
    void RemoveAppStateListener(int token) override { appStateListeners_.erase(token); }

    static std::string PositionName(AdPosition p) {
        switch (p) {
        case AdPosition::Top:
            return "Top";
        case AdPosition::Bottom:
            return "Bottom";
        case AdPosition::TopLeft:
            return "TopLeft";
        case AdPosition::TopRight:
            return "TopRight";
        case AdPosition::BottomLeft:
            return "BottomLeft";
        case AdPosition::BottomRight:
            return "BottomRight";
        case AdPosition::Center:
            return "Center";
        }
        // Reached only by a value that matches none of the cases above.
        return "?";
    }

private:
    // An empty list gives a default T, which for the load pairs is an empty unit and an empty
    // completion; callers test the completion to notice this. Erasing from the front keeps the
    // rest in order of request.
    template <class T> static T TakeFirst(std::vector<T>& waiting) {
        if (waiting.empty()) return T{};
        T first = std::move(waiting.front());
        waiting.erase(waiting.begin());
        return first;
    }
    // Ordered by token, so listeners are called in the order they were added.
    std::map<int, std::function<void(AppState)>> appStateListeners_;
    int lastToken_ = 0;
};
