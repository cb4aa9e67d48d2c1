/*
 * Holds one app-open advert and takes it through load, show and replacement. LoadAd gets the unit
 * from the ads manager and stores the advert when the answer comes; ShowAdIfAvailable hooks the
 * events and shows it, and a dismissal or a failed show retires it and loads the next. Two flags,
 * for asked and for on screen, keep a second show out.
 */
#include "services/AppOpenAdManager.h"

#include "services/AdRules.h"
#include "services/AdsManager_VRK.h"
#include "services/RetireAdvert.h"

#include "platform/engine/Log.h"
#include "platform/services/AdServices.h"

namespace {
std::unique_ptr<AppOpenAdManager>& Slot() {
    static std::unique_ptr<AppOpenAdManager> manager;
    return manager;
}

} // namespace

AppOpenAdManager& AppOpenAdManager::instance() {
    if (!Slot()) Slot() = std::make_unique<AppOpenAdManager>();
    return *Slot();
}

void AppOpenAdManager::Reset() {
    // This also drops alive_, so answers still under way for the old manager do nothing.
    Slot().reset();
}

void AppOpenAdManager::LoadAd() {
    AdsManager_VRK* ads = AdsManager_VRK::instance.Get();
    if (!ads) {
        Log::Warning("AppOpenAdManager: no ads manager to choose the unit; nothing is loaded");
        return;
    }
    const std::string unit = ads->UnitFor("appopen_googleID", ads->adMob_AppOpenAd_IDs);
    Log::Info("AppOpenAdManager: loading unit " + unit);
    std::weak_ptr<bool> alive = alive_;
    AdServices::Mobile().LoadAppOpen(unit, ScreenOrientation::Landscape,
                                     [this, alive](std::shared_ptr<AppOpenAd> loaded, const AdError* error) {
                                         if (alive.expired()) return;
                                         if (error || !loaded) {
                                             Log::Info(FillLogText("Failed to load the ad. (reason: {0})",
                                                                   error ? error->message : "no advert"));
                                             return;
                                         }
                                         ad = std::move(loaded);
                                     });
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (!ad || isShowingAd || showAsked_) return;
    std::weak_ptr<bool> alive = alive_;
    // each handler first checks that this manager and this advert are still the ones in play
    auto whileCurrent = [this, alive, shown = std::weak_ptr<AppOpenAd>(ad)]() {
        // The order matters: `ad` belongs to the manager, so alive is tested before it is read.
        // The advert is held weakly because it stores these handlers itself; a shared pointer
        // would keep it alive through its own events.
        return !alive.expired() && !shown.expired() && shown.lock() == ad;
    };
    AppOpenAd::Events& events = ad->events;
    events.presented = [this, whileCurrent] {
        if (!whileCurrent()) return;
        Log::Info("Displayed app open ad");
        showAsked_ = false;
        isShowingAd = true;
    };
    events.dismissed = [this, whileCurrent] {
        if (!whileCurrent()) return;
        Log::Info("Closed app open ad");
        RetireAdvert(std::move(ad));
        // Both flags are cleared before the next load, or later shows would be refused.
        showAsked_ = false;
        isShowingAd = false;
        LoadAd();
    };
    events.failedToPresent = [this, whileCurrent](const AdError& error) {
        if (!whileCurrent()) return;
        Log::Info(FillLogText("Failed to present the ad (reason: {0})", error.message));
        showAsked_ = false;
        RetireAdvert(std::move(ad));
        LoadAd();
    };
    events.impression = [] { Log::Info("Recorded ad impression"); };
    events.paid = [](const AdValue& value) {
        Log::Info("Received paid event. (currency: " + value.currencyCode +
                  ", value: " + std::to_string(value.valueMicros));
    };
    // Set before Show, since the answer may come during the call. Set after it, the flag would
    // undo the clearing in `presented` and block further shows until a dismissal.
    showAsked_ = true;
    ad->Show();
    Log::Info("Showing app open ad");
}
