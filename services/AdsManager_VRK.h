// The game's one gateway to adverts. Created with the first scene, it outlives every scene change;
// it keeps a banner, two interstitial slots (the menu's and gameplay's), a rewarded advert, a rewarded
// interstitial and, through AppOpenAdManager, an app-open advert loaded from the mobile ads service,
// and decides per advert family whether that service or the second network (ChartboostManager)
// serves a show. An earned reward goes to the handler registered for the purpose of the last
// rewarded request (RewardHandlers); the manager knows no screen.
#pragma once

#include "services/AdFamilies.h"

#include "platform/engine/Behaviour.h"
#include "platform/services/AdTypes.h"
#include "platform/services/MobileAdsService.h"

#include <map>
#include <memory>
#include <set>
#include <string>

class ChartboostManager;

class AdsManager_VRK : public Behaviour {
    PARKYARD_BEHAVIOUR(AdsManager_VRK)
public:
    static inline Handle<AdsManager_VRK> instance;

    std::shared_ptr<BannerAd> bannerView;
    std::shared_ptr<InterstitialAd> adMob_static_interstitial; // the menu's slot
    std::shared_ptr<InterstitialAd> adMob_interstitial;        // gameplay's slot
    std::shared_ptr<RewardedAd> adMob_rewardedAd;
    std::shared_ptr<RewardedInterstitialAd> rewardedInterstitialAd; // set once one has loaded
    bool useTestModeForAll = true;           // units from admobTestIds instead of the records below
    bool dontShowAnyAdOnAnyPlatform = false; // master switch: banners, interstitials and rewarded do nothing
    int gamePlatform = 0;                    // 0 Google, 1 Amazon, 2 iOS; other values keep the test units
    bool isHuaweiBuild = false;              // no interstitials at all
    AdPriority bannerAdPriority = AdPriority::admobOnly;
    AdIDs adMob_Banner_IDs;
    AdPriority interstitialAdPriority = AdPriority::admobOnly;
    AdIDs adMob_StaticInterstitial_IDs;
    AdIDs adMob_Interstitial_IDs;
    AdPriority rewardedAdPriority = AdPriority::admobOnly;
    AdIDs adMob_RewardedVideo_IDs;
    AdIDs adMob_RewardedInterstitial_IDs;
    AdIDs adMob_AppOpenAd_IDs;
    RewardedAdPurpose rewardedAdPurpose = RewardedAdPurpose::forRevival;
    ChartboostManager* chartboostManager = nullptr;
    bool isFirstLoadOfAdmobBanner = false;
    // The service's test units by table name ("banner_googleID", "appopen_googleID", ...).
    std::map<std::string, std::string, std::less<>> admobTestIds;

    // Takes the priorities, switches and units of `config` (the services builder does, before the
    // manager starts: waking reads none of them).
    void Configure(const AdsConfig& config);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // What screens call.
    void Show_Banner_AD(AdPosition position);
    void Hide_Banner_AD();
    void Show_StaticInterstitial_AD();
    void Show_Interstitial_AD();
    // Whether a rewarded advert can be shown now; may start a load of the service's advert.
    bool Is_RewardedVideoAdAvailable();
    // Remembers `purpose` (unless the master switch is on) and shows a rewarded advert by priority.
    void Show_RewardedVideoAd(RewardedAdPurpose purpose);
    bool Is_RewardedInterstitialAdAvailable();
    void Show_RewardedInterstitialAd(RewardedAdPurpose purpose);
    void ShowAppOpenAdOnSplash();
    // Hands the earned reward to the handler of rewardedAdPurpose; dropped when there is none.
    void SetReward();

    // The mobile ads service's side.
    void RequestBanner(AdPosition position);
    void Show_AdmobBanner(AdPosition position);
    void Hide_AdmobBanner();
    void Destroy_AdmobBanner_TopCenter();
    void DestroyAdmobBanner();
    void RequestAdmobStaticInterstitial(bool showAlso);
    void Show_AdmobStaticInterstitial();
    void RequestAdmobInterstitial(bool showAlso);
    void Show_AdmobInterstitial();
    void CreateAndLoadAdmob_RewardedAd();
    void Show_AdmobRewardedAd();
    bool IsAdmobRewardedAvailable() const;
    void Request_AdmobRewarededInterstitial();
    void ShowAdmobRewardedInterstitialAd();
    void OnAppStateChanged(AppState state);

    // The unit of a request of the kind whose test entry is `testEntry` ("rewarded_googleID").
    std::string UnitFor(const char* testEntry, const AdIDs& ids) const;

    // Where a banner goes to be out of sight: below a landscape screen, in the service's coordinates.
    static constexpr int kHiddenBannerX = 0;
    static constexpr int kHiddenBannerY = 1000;

    static void Describe(TypeBuilder<AdsManager_VRK>& t);

private:
    // One of the two interstitial slots: its handle and its unit record.
    using Slot = std::shared_ptr<InterstitialAd> AdsManager_VRK::*;
    using SlotIds = AdIDs AdsManager_VRK::*;
    void RequestInterstitial(Slot slot, SlotIds ids, bool showAlso);
    void ShowInterstitialOnService(Slot slot, SlotIds ids);
    void ShowInterstitialByPriority(Slot slot, SlotIds ids);
    bool SecondInterstitialReady() const;
    bool SecondRewardedReady() const;
    void ShowSecondInterstitial();
    void ShowSecondRewarded();
    bool RewardedInterstitialHeld() const { return rewardedInterstitialAd != nullptr; }
    int appStateToken_ = 0;
    mutable std::set<std::string, std::less<>> emptyUnitsTold_; // kinds whose empty unit was logged
};
