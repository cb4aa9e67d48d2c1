/*
 * Loads the game's adverts ahead of time, shows them on request and passes an earned reward on.
 * Start sends the first requests; after that a screen's call passes the switches, lets the
 * functions of AdRules pick an action from the priority and from what is ready, and ends at the
 * mobile ads service, at the second network or nowhere. Closing an interstitial or a rewarded
 * advert loads its successor. Configure has to come before Start, since the first requests read
 * the units it stores, and a rewarded show stores its purpose first, since SetReward reads it when
 * the reward arrives.
 */
#include "services/AdsManager_VRK.h"

#include "services/AdRules.h"
#include "services/AppOpenAdManager.h"
#include "services/ChartboostManager.h"
#include "services/RetireAdvert.h"
#include "services/RewardHandlers.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/AdServices.h"

#include <utility>

namespace {
// An advert's event that comes after the manager is gone (an engine reset in tests) does nothing.
template <class F> auto WhileAlive(AdsManager_VRK* manager, F f) {
    // The callback holds a handle, not the raw pointer, and looks the manager up at the moment of
    // the event. Handlers that touch the manager go through here; those that just log are plain
    // lambdas and need no check.
    return [self = Handle<AdsManager_VRK>(manager), f](auto&&... args) {
        if (AdsManager_VRK* m = self.Get()) f(*m, std::forward<decltype(args)>(args)...);
    };
}

std::string PurposeName(RewardedAdPurpose purpose) {
    // A value without a registered name is still told apart in the log, by its number.
    if (auto name = EnumName(purpose)) return std::string(*name);
    return std::to_string(static_cast<int>(purpose));
}
} // namespace

void AdsManager_VRK::Configure(const AdsConfig& config) {
    useTestModeForAll = config.useTestModeForAll;
    dontShowAnyAdOnAnyPlatform = config.dontShowAnyAdOnAnyPlatform;
    gamePlatform = config.gamePlatform;
    isHuaweiBuild = config.isHuaweiBuild;
    // The cast accepts any number. For banners an unknown value is caught later by
    // IsKnownPriority, which turns both show and hide into no-ops.
    bannerAdPriority = static_cast<AdPriority>(config.bannerAdPriority);
    interstitialAdPriority = static_cast<AdPriority>(config.interstitialAdPriority);
    rewardedAdPriority = static_cast<AdPriority>(config.rewardedAdPriority);
    adMob_Banner_IDs = config.bannerIds;
    adMob_StaticInterstitial_IDs = config.staticInterstitialIds;
    adMob_Interstitial_IDs = config.interstitialIds;
    adMob_RewardedVideo_IDs = config.rewardedVideoIds;
    adMob_RewardedInterstitial_IDs = config.rewardedInterstitialIds;
    adMob_AppOpenAd_IDs = config.appOpenIds;
    // Emptied first, so that a second call leaves no test unit behind that the new configuration
    // lacks. Nothing is requested here: adverts already loaded keep their old unit, and later
    // requests take the new one.
    admobTestIds.clear();
    for (const auto& [name, unit] : config.testUnits)
        admobTestIds[name] = unit;
}

// ---- lifetime -------------------------------------------------------------------------------------

void AdsManager_VRK::Awake() {
    // The first copy to wake becomes the instance; a later one destroys its own object and leaves
    // the handle alone.
    if (!instance)
        instance = this;
    else
        Object::Destroy(gameObject());
    SceneManager::DontDestroyOnLoad(gameObject());
}

void AdsManager_VRK::Start() {
    if (instance != this) return; // a second copy on its way out starts nothing
    MobileAdsService& service = AdServices::Mobile();
    service.Initialize([](const AdapterStatusMap& adapters) {
        for (const auto& [name, state] : adapters)
            Log::Info("Adapter: " + name +
                      (state == AdapterState::Ready ? " is initialized." : " not ready."));
    });
    // These requests go out without waiting for the initialization callback above, which does
    // nothing but log adapter states. Both interstitial slots are filled with showAlso false, so
    // that start-up loads them without putting one on screen.
    RequestBanner(AdPosition::Top);
    RequestAdmobStaticInterstitial(false);
    RequestAdmobInterstitial(false);
    CreateAndLoadAdmob_RewardedAd();
    Request_AdmobRewarededInterstitial();
    // LoadAd asks AdsManager_VRK::instance for its unit, so it depends on Awake having set the
    // handle; without it nothing is loaded.
    AppOpenAdManager::instance().LoadAd();
    appStateToken_ = service.AddAppStateListener(
        WhileAlive(this, [](AdsManager_VRK& m, AppState s) { m.OnAppStateChanged(s); }));
    // The method is named by a string, the same one Describe registers for it; a rename has to
    // change both.
    Invoke("ShowAppOpenAdOnSplash", 6.5f);
}

void AdsManager_VRK::OnDestroy() {
    // Zero means no listener was added. That is the case for a second copy, which left Start
    // early, so its end does not touch the listener of the real instance.
    if (appStateToken_ != 0) AdServices::Mobile().RemoveAppStateListener(appStateToken_);
    appStateToken_ = 0;
}

// Finds the test unit, lets SelectAdUnit choose between it and the record's units, and warns once
// when the result is empty. An unknown table name counts as an empty test unit and is no error.
// The method is const, yet it notes the warnings given in emptyUnitsTold_, which is mutable for
// that reason.
std::string AdsManager_VRK::UnitFor(const char* testEntry, const AdIDs& ids) const {
    auto it = admobTestIds.find(testEntry);
    const std::string test = it != admobTestIds.end() ? it->second : std::string();
    std::string unit = SelectAdUnit(test, ids, useTestModeForAll, gamePlatform);
    // an empty unit never loads, and some kinds' failures go unlogged: say it once per kind
    if (unit.empty() && emptyUnitsTold_.insert(std::string(testEntry)).second) {
        const std::string entry = testEntry;
        // The kind is the part before the underscore: "rewarded_googleID" gives "rewarded". Both
        // interstitial slots pass "interstitial_googleID", so they share one warning even if both
        // of their records are empty.
        const std::string kind = entry.substr(0, entry.find('_'));
        // This also guards the array below, which is indexed by gamePlatform only when the value
        // is 0, 1 or 2. With test mode off and gamePlatform 1, an empty banner unit is reported as
        // "its amazonID for build 1"; with gamePlatform 3 the message names the test unit instead.
        const bool fromTest = useTestModeForAll || gamePlatform < 0 || gamePlatform > 2;
        static const char* const kBuildFields[] = {"googleID", "amazonID", "iosID"};
        const std::string value = fromTest ? "the test unit " + entry
                                           : std::string("its ") + kBuildFields[gamePlatform] + " for build " +
                                                 std::to_string(gamePlatform);
        Log::Warning("AdsManager_VRK: no advert unit for " + kind + " in the configuration (" + value +
                     " is empty); adverts of that kind never load");
    }
    return unit;
}

// ---- banner -------------------------------------------------------------------------------------------

void AdsManager_VRK::RequestBanner(AdPosition position) {
    bannerView = AdServices::Mobile().CreateBanner(UnitFor("banner_googleID", adMob_Banner_IDs), position);
    // Without a banner the pointer stays empty, so the next Show_AdmobBanner makes a new request.
    if (!bannerView) return;
    bannerView->events.loaded = WhileAlive(this, [](AdsManager_VRK& m) {
        Log::Info("HandleAdLoaded event received TopCenter");
        // the first load only: the strip waits out of sight until a screen asks for it
        if (m.isFirstLoadOfAdmobBanner || !m.bannerView) return;
        m.isFirstLoadOfAdmobBanner = true;
        m.bannerView->SetPosition(kHiddenBannerX, kHiddenBannerY);
    });
    bannerView->events.failedToLoad = [](const AdError& error) {
        Log::Info("HandleFailedToReceiveAd event received with message: " + error.message);
    };
    bannerView->events.opening = [] { Log::Info("HandleAdOpened event received"); };
    bannerView->events.closed = [] { Log::Info("HandleAdClosed event received"); };
    // Load comes after the handlers are set, so an answer given during the call already finds
    // them.
    bannerView->Load();
}

// A banner that exists is just moved, which needs no new load; one is requested only when there is
// none.
void AdsManager_VRK::Show_AdmobBanner(AdPosition position) {
    if (bannerView)
        bannerView->SetPosition(position);
    else
        RequestBanner(position);
}

void AdsManager_VRK::Hide_AdmobBanner() {
    // The banner is kept and moved away rather than destroyed, so that showing it again is a
    // change of position.
    if (bannerView) bannerView->SetPosition(kHiddenBannerX, kHiddenBannerY);
}

void AdsManager_VRK::Show_Banner_AD(AdPosition position) {
    // the second network serves no banners: every known priority shows the service's
    if (dontShowAnyAdOnAnyPlatform || !IsKnownPriority(bannerAdPriority)) return;
    Show_AdmobBanner(position);
}

void AdsManager_VRK::Hide_Banner_AD() {
    // The same guard as in Show_Banner_AD: with the master switch on, or with an unknown priority,
    // a hide leaves the banner where it is.
    if (dontShowAnyAdOnAnyPlatform || !IsKnownPriority(bannerAdPriority)) return;
    Hide_AdmobBanner();
}

void AdsManager_VRK::Destroy_AdmobBanner_TopCenter() {
    if (!bannerView) return;
    Hide_AdmobBanner();
    bannerView->Destroy();
    // Emptying the pointer makes the next show request a fresh banner instead of moving a
    // destroyed one.
    bannerView.reset();
}

void AdsManager_VRK::DestroyAdmobBanner() {
    Destroy_AdmobBanner_TopCenter();
}

// ---- interstitials -------------------------------------------------------------------------------------

void AdsManager_VRK::RequestInterstitial(Slot slot, SlotIds ids, bool showAlso) {
    std::shared_ptr<InterstitialAd>& ad = this->*slot;
    // On a close, the advert replaced here is the one whose handler is still running. Simply
    // overwriting the slot could release its last owner in the middle of that call, so it goes to
    // RetireAdvert first.
    RetireAdvert(std::move(ad));
    ad = AdServices::Mobile().CreateInterstitial(UnitFor("interstitial_googleID", this->*ids));
    if (!ad) return;
    ad->events.loaded = [] { Log::Info("HandleAdLoaded event received"); };
    ad->events.failedToLoad = [](const AdError& error) {
        Log::Info("HandleFailedToReceiveAd event received with message: " + error.message);
    };
    ad->events.opening = [] { Log::Info("HandleAdOpened event received"); };
    // The handler captures the member pointers and not the reference `ad`, which would point into
    // the manager even after its end.
    ad->events.closed = WhileAlive(this, [slot, ids](AdsManager_VRK& m) {
        Log::Info("HandleAdClosed event received");
        // The successor is loaded with showAlso false; with true, closing one advert could bring
        // up the next at once.
        m.RequestInterstitial(slot, ids, false);
    });
    ad->Load();
    // Asked once, straight after Load: an advert whose load finishes later stays in the slot for
    // the next show.
    if (showAlso && ad->IsLoaded()) ad->Show();
}

void AdsManager_VRK::ShowInterstitialOnService(Slot slot, SlotIds ids) {
    std::shared_ptr<InterstitialAd>& ad = this->*slot;
    if (ad && ad->IsLoaded())
        ad->Show();
    else
        RequestInterstitial(slot, ids, true);
}

void AdsManager_VRK::ShowInterstitialByPriority(Slot slot, SlotIds ids) {
    // Of the interstitial paths this one reads the switches. The direct calls,
    // Show_AdmobStaticInterstitial and Show_AdmobInterstitial, go past both the switches and the
    // priority.
    if (dontShowAnyAdOnAnyPlatform || isHuaweiBuild) return;
    const std::shared_ptr<InterstitialAd>& ad = this->*slot;
    switch (InterstitialShowAction(interstitialAdPriority, ad && ad->IsLoaded(), SecondInterstitialReady())) {
    case AdAction::showService:
        // This checks the slot again for itself, so a choice of the service with nothing loaded
        // turns into a request.
        ShowInterstitialOnService(slot, ids);
        break;
    case AdAction::showSecond:
        ShowSecondInterstitial();
        break;
    case AdAction::loadService:
    case AdAction::nothing:
        break;
    }
}

void AdsManager_VRK::RequestAdmobStaticInterstitial(bool showAlso) {
    // The slot and the unit record are passed as a pair, here and in the methods below; mixing
    // them would load one slot with the other's units on each reload.
    RequestInterstitial(&AdsManager_VRK::adMob_static_interstitial,
                        &AdsManager_VRK::adMob_StaticInterstitial_IDs, showAlso);
}
void AdsManager_VRK::Show_AdmobStaticInterstitial() {
    ShowInterstitialOnService(&AdsManager_VRK::adMob_static_interstitial,
                              &AdsManager_VRK::adMob_StaticInterstitial_IDs);
}
void AdsManager_VRK::Show_StaticInterstitial_AD() {
    ShowInterstitialByPriority(&AdsManager_VRK::adMob_static_interstitial,
                               &AdsManager_VRK::adMob_StaticInterstitial_IDs);
}
void AdsManager_VRK::RequestAdmobInterstitial(bool showAlso) {
    RequestInterstitial(&AdsManager_VRK::adMob_interstitial, &AdsManager_VRK::adMob_Interstitial_IDs,
                        showAlso);
}
void AdsManager_VRK::Show_AdmobInterstitial() {
    ShowInterstitialOnService(&AdsManager_VRK::adMob_interstitial, &AdsManager_VRK::adMob_Interstitial_IDs);
}
void AdsManager_VRK::Show_Interstitial_AD() {
    ShowInterstitialByPriority(&AdsManager_VRK::adMob_interstitial, &AdsManager_VRK::adMob_Interstitial_IDs);
}

bool AdsManager_VRK::SecondInterstitialReady() const {
    // No manager counts as not ready, so the rules can be asked without a second network being set
    // up.
    return chartboostManager && chartboostManager->CB_IsInterstitialAvailable();
}
bool AdsManager_VRK::SecondRewardedReady() const {
    return chartboostManager && chartboostManager->CB_IsRewardedVideoAvailable();
}
void AdsManager_VRK::ShowSecondInterstitial() {
    // Needed although readiness was asked before: the choice rests on the priority too, and
    // chartboostManager may be null.
    if (chartboostManager)
        chartboostManager->CB_ShowInterstitial();
    else
        Log::Warning("AdsManager_VRK: the priority asks the second network, and there is none");
}
void AdsManager_VRK::ShowSecondRewarded() {
    if (chartboostManager)
        chartboostManager->CB_ShowRewardedVideo();
    else
        Log::Warning("AdsManager_VRK: the priority asks the second network, and there is none");
}

// ---- rewarded advert -------------------------------------------------------------------------------------

void AdsManager_VRK::CreateAndLoadAdmob_RewardedAd() {
    // As with the interstitials, the advert handed over may be the one whose closed handler is
    // calling.
    RetireAdvert(std::move(adMob_rewardedAd));
    adMob_rewardedAd =
        AdServices::Mobile().CreateRewarded(UnitFor("rewarded_googleID", adMob_RewardedVideo_IDs));
    if (!adMob_rewardedAd) return;
    RewardedAd::Events& events = adMob_rewardedAd->events;
    events.loaded = [] { Log::Info("HandleRewardedAdLoaded event received"); };
    events.opening = [] { Log::Info("HandleRewardedAdOpening event received"); };
    events.failedToShow = [](const AdError& error) {
        Log::Info("HandleRewardedAdFailedToShow event received with message: " + error.message);
    };
    // The reward is given on this event and not on the close, so an advert closed early pays
    // nothing. The amount and type are merely logged; what the player gets depends on
    // rewardedAdPurpose.
    events.earnedReward = WhileAlive(this, [](AdsManager_VRK& m, const AdReward& reward) {
        Log::Info("HandleRewardedAdRewarded event received for " + std::to_string(reward.amount) + " " +
                  reward.type);
        Log::Info("ADMOB Reward User!");
        m.SetReward();
    });
    events.closed = WhileAlive(this, [](AdsManager_VRK& m) {
        Log::Info("HandleRewardedAdClosed event received");
        // A closed advert is replaced at once, so that the next request can find one loaded.
        m.CreateAndLoadAdmob_RewardedAd();
    });
    adMob_rewardedAd->Load();
}

void AdsManager_VRK::Show_AdmobRewardedAd() {
    if (IsAdmobRewardedAvailable())
        adMob_rewardedAd->Show();
    else
        CreateAndLoadAdmob_RewardedAd();
}

bool AdsManager_VRK::IsAdmobRewardedAvailable() const {
    return adMob_rewardedAd && adMob_rewardedAd->IsLoaded();
}

bool AdsManager_VRK::Is_RewardedVideoAdAvailable() {
    if (dontShowAnyAdOnAnyPlatform) return false;
    // The rule returns two separate answers: whether a show is possible now, from either network,
    // and whether the service's advert should be loaded. The load does not change the answer
    // already computed.
    const RewardedAnswer answer =
        RewardedAvailability(rewardedAdPriority, IsAdmobRewardedAvailable(), SecondRewardedReady());
    if (answer.load) CreateAndLoadAdmob_RewardedAd();
    return answer.available;
}

void AdsManager_VRK::Show_RewardedVideoAd(RewardedAdPurpose purpose) {
    if (dontShowAnyAdOnAnyPlatform) return;
    // Stored before the show, because the reward may come from either network and neither event
    // carries a purpose. There is one field for both rewarded kinds, so the latest request
    // decides, and it stays set even if nothing is shown.
    rewardedAdPurpose = purpose;
    switch (RewardedShowAction(rewardedAdPriority, IsAdmobRewardedAvailable(), SecondRewardedReady())) {
    case AdAction::showService:
        Show_AdmobRewardedAd();
        break;
    case AdAction::showSecond:
        ShowSecondRewarded();
        break;
    case AdAction::loadService:
        CreateAndLoadAdmob_RewardedAd();
        break;
    case AdAction::nothing:
        break;
    }
}

// ---- rewarded interstitial ---------------------------------------------------------------------------

void AdsManager_VRK::Request_AdmobRewarededInterstitial() {
    // Unlike the other kinds, the advert object arrives with the answer of the load, so its events
    // can be set only inside the callback. On a failure the member keeps what it held before.
    AdServices::Mobile().LoadRewardedInterstitial(
        UnitFor("rewardedInterstitial_googleID", adMob_RewardedInterstitial_IDs),
        WhileAlive(this,
                   [](AdsManager_VRK& m, std::shared_ptr<RewardedInterstitialAd> ad, const AdError* error) {
                       if (error || !ad) return; // neither logged nor tried again
                       m.rewardedInterstitialAd = std::move(ad);
                       Log::Info("Loaded rewardedInterstitialAd");
                       RewardedInterstitialAd::Events& events = m.rewardedInterstitialAd->events;
                       events.failedToPresent = [](const AdError&) { Log::Info("HandleAdFailedToPresent"); };
                       events.presented = [] { Log::Info("HandleAdDidPresent"); };
                       events.dismissed = [] { Log::Info("HandleAdDidDismiss"); };
                       events.paid = [](const AdValue&) { Log::Info("HandlePaidEvent"); };
                   }));
}

void AdsManager_VRK::ShowAdmobRewardedInterstitialAd() {
    if (!rewardedInterstitialAd) return;
    // The reward callback goes in with Show here, not into the events, but ends in the same
    // SetReward.
    rewardedInterstitialAd->Show(WhileAlive(this, [](AdsManager_VRK& m, const AdReward&) { m.SetReward(); }));
}

bool AdsManager_VRK::Is_RewardedInterstitialAdAvailable() {
    if (dontShowAnyAdOnAnyPlatform) return false;
    const RewardedAnswer answer =
        RewardedAvailability(rewardedAdPriority, RewardedInterstitialHeld(), SecondRewardedReady());
    if (answer.load) Request_AdmobRewarededInterstitial();
    return answer.available;
}

void AdsManager_VRK::Show_RewardedInterstitialAd(RewardedAdPurpose purpose) {
    if (dontShowAnyAdOnAnyPlatform) return;
    // The same shared field as for rewarded videos; it must be set before either network shows.
    rewardedAdPurpose = purpose;
    switch (RewardedShowAction(rewardedAdPriority, RewardedInterstitialHeld(), SecondRewardedReady())) {
    case AdAction::showService:
        ShowAdmobRewardedInterstitialAd();
        break;
    case AdAction::showSecond:
        ShowSecondRewarded();
        break;
    case AdAction::loadService:
        Request_AdmobRewarededInterstitial();
        break;
    case AdAction::nothing:
        break;
    }
}

// ---- app-open advert and the reward -------------------------------------------------------------------

void AdsManager_VRK::ShowAppOpenAdOnSplash() {
    // The master switch has no say here: neither this path nor AppOpenAdManager reads it.
    AppOpenAdManager::instance().ShowAdIfAvailable();
}

void AdsManager_VRK::OnAppStateChanged(AppState state) {
    Log::Info(std::string("App State is ") + AppStateName(state));
    // Only a return to the foreground shows an advert; other states are just logged.
    if (state == AppState::Foreground) AppOpenAdManager::instance().ShowAdIfAvailable();
}

// The common end of the rewarded advert, the rewarded interstitial and the second network's
// completed video. The purpose is not cleared afterwards, so a second call would dispatch to the
// same one again.
void AdsManager_VRK::SetReward() {
    Log::Info("Reward User!");
    if (!RewardHandlers::Dispatch(rewardedAdPurpose))
        Log::Info("AdsManager_VRK: no screen takes the reward for " + PurposeName(rewardedAdPurpose) +
                  "; it is dropped");
}

// Registers the switches, priorities and operations under string names. The unit records and the
// advert pointers are not among them.
void AdsManager_VRK::Describe(TypeBuilder<AdsManager_VRK>& t) {
    t.Field("useTestModeForAll", &AdsManager_VRK::useTestModeForAll);
    t.Field("dontShowAnyAdOnAnyPlatform", &AdsManager_VRK::dontShowAnyAdOnAnyPlatform);
    t.Field("gamePlatform", &AdsManager_VRK::gamePlatform);
    t.Field("isHuaweiBuild", &AdsManager_VRK::isHuaweiBuild);
    t.Field("bannerAdPriority", &AdsManager_VRK::bannerAdPriority);
    t.Field("interstitialAdPriority", &AdsManager_VRK::interstitialAdPriority);
    t.Field("rewardedAdPriority", &AdsManager_VRK::rewardedAdPriority);
    t.Field("rewardedAdPurpose", &AdsManager_VRK::rewardedAdPurpose);
    t.Field("isFirstLoadOfAdmobBanner", &AdsManager_VRK::isFirstLoadOfAdmobBanner);
    t.Op("Show_StaticInterstitial_AD", &AdsManager_VRK::Show_StaticInterstitial_AD);
    t.Op("Show_Interstitial_AD", &AdsManager_VRK::Show_Interstitial_AD);
    t.Op("Hide_Banner_AD", &AdsManager_VRK::Hide_Banner_AD);
    t.Op("Show_RewardedVideoAd", &AdsManager_VRK::Show_RewardedVideoAd);
    t.Op("Show_RewardedInterstitialAd", &AdsManager_VRK::Show_RewardedInterstitialAd);
    t.Op("ShowAppOpenAdOnSplash", &AdsManager_VRK::ShowAppOpenAdOnSplash);
    t.Op("SetReward", &AdsManager_VRK::SetReward);
    t.Op("Destroy_AdmobBanner_TopCenter", &AdsManager_VRK::Destroy_AdmobBanner_TopCenter);
    t.Op("DestroyAdmobBanner", &AdsManager_VRK::DestroyAdmobBanner);
}

PARKYARD_REGISTER(AdsManager_VRK);
