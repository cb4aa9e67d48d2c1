// What the local advert networks show right now, for the advert canvas to paint: at most one
// full-screen advert (interstitial, rewarded, app-open, from either network) and the banners with
// their places. Main thread only.
//
// While a full-screen advert shows, the game stands still and hears nothing: game time is held at 0
// (Time::SetHeld; a scale the game sets meanwhile takes effect when the advert closes), so no fixed
// step, physics step, delayed call or routine runs, and Input is captured, so neither the widgets
// below nor the game read a touch or a key. The advert's own countdown runs on unscaled time.
#pragma once

#include "platform/services/AdTypes.h"
#include "platform/services/HouseAdverts.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

class LocalAdStage {
public:
    enum class Format { Interstitial, Rewarded, AppOpen };

    struct FullScreen {
        Format format = Format::Interstitial;
        std::string network; // "Local ads" or "Local second network", shown in the advert's corner
        HouseAdvert advert;
        double closeAfter = 3.0;                 // seconds before the close control appears
        double rewardAfter = 0.0;                // rewarded: seconds the advert must run; 0: none
        std::function<void()> earned;            // the reward was earned (rewarded, once)
        std::function<void(bool earned)> closed; // the player closed it
        // filled in by the stage
        double shownFor = 0.0;
        bool rewarded = false;
    };
    struct Banner {
        HouseAdvert advert;
        bool visible = true; // Show/Hide
        bool named = true;   // at a named place, else at (x, y)
        AdPosition position = AdPosition::Top;
        int x = 0, y = 0; // banner coordinates: density-independent pixels, top-left origin
    };
    // The screen in banner coordinates: a landscape phone's 768 x 432.
    static constexpr int kScreenWidth = 768;
    static constexpr int kScreenHeight = 432;
    static constexpr int kBannerWidth = 320; // the standard banner
    static constexpr int kBannerHeight = 50;

    static LocalAdStage& Get();

    // Puts the advert on screen; false (nothing changes) while another one shows.
    bool Present(FullScreen advert);
    const FullScreen* current() const { return current_ ? &*current_ : nullptr; }
    bool showing() const { return current_.has_value(); }
    // Runs the shown advert's clock; earns the reward when its time has come.
    void Advance(double unscaledSeconds);
    bool CanClose() const;
    // Seconds until the close control appears (0 once it shows).
    double CloseIn() const;
    // Seconds until the reward is earned (0 when earned or not rewarded).
    double RewardIn() const;
    // Closes the shown advert when its close control shows; false otherwise. A rewarded advert
    // closed before its end earns nothing.
    bool Close();

    // Banners by the network's handle number.
    int AddBanner(const Banner& banner);
    Banner* FindBanner(int id);
    void RemoveBanner(int id);
    const std::map<int, Banner>& banners() const { return banners_; }
    // Whether a banner at its place lies on the screen at all (x 0, y 1000 does not).
    static bool OnScreen(const Banner& banner);

    // Ends any advert without its callbacks, lets the game go and forgets the banners (tests).
    void Reset();

private:
    void Release();
    std::optional<FullScreen> current_;
    std::map<int, Banner> banners_;
    int nextBanner_ = 1;
};
