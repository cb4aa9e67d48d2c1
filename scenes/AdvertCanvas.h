// The local adverts on screen: a canvas above every scene's that paints what the local networks'
// stage holds (the full-screen advert with its countdown and close control, the banner strip at its
// place) in the house look, and closes the advert when the player asks. It survives scene loads.
// Headless runs build it too, without drawing, so a script can wait for a reward and close adverts:
//
//   fullScreenAdvert        shown while a full-screen advert is up
//   closeAdvertButton       its close control, shown once the countdown has run (tap it, or Escape)
//   advertCountdown         "Close in 2", "Reward in 4", "Reward earned"
//   bannerAdvert            the banner strip, shown while a banner sits on the screen
//   AdvertCanvas.showing / .canClose / .rewardEarned / .format   for `expect` and `until`
//   call AdvertCanvas.CloseAdvert                                 the close control's operation
//   call AdvertCanvas.PreviewAdvert KIND                          loads one advert of a kind from the
//       networks in use and shows it once loaded, for a designer's look and for scripts: interstitial,
//       rewarded, appOpen, banner, hideBanner, native, secondInterstitial, secondRewarded
#pragma once

#include "scenes/NativeAdvertPanel.h"

#include "platform/engine/Behaviour.h"

#include <functional>
#include <memory>
#include <string>

class AppOpenAd;
class BannerAd;
class Button;
class InterstitialAd;
class NativeAdLoader;
class RewardedAd;
class GameObject;
class Image;
class Text;

class AdvertCanvas : public Behaviour {
    PARKYARD_BEHAVIOUR(AdvertCanvas)
public:
    GameObject* fullScreenAdvert = nullptr;
    Text* advertNetwork = nullptr;
    Text* advertCountdown = nullptr;
    Button* closeAdvertButton = nullptr;
    Image* advertPicture = nullptr;
    Text* advertHeadline = nullptr;
    Text* advertBody = nullptr;
    Text* advertCallToAction = nullptr;
    Text* advertAdvertiser = nullptr;
    Image* advertRewardBar = nullptr; // filled as a rewarded advert runs
    GameObject* bannerAdvert = nullptr;
    Image* bannerPicture = nullptr; // the advert's banner picture (icon, headline and badge in one)

    // Builds the canvas once per process and keeps it across scene loads; later calls find it.
    static AdvertCanvas* Install();

    void Update() override;
    // The close control: closes the advert when its countdown has run.
    void CloseAdvert();
    // See the list above; an unknown kind is logged.
    void PreviewAdvert(const std::string& kind);
    void OnDestroy() override;

    static void Describe(TypeBuilder<AdvertCanvas>& t);

private:
    struct Preview {
        std::shared_ptr<InterstitialAd> interstitial;
        std::shared_ptr<RewardedAd> rewarded;
        std::shared_ptr<AppOpenAd> appOpen;
        std::shared_ptr<std::function<void()>> appOpenLoad; // tries again after no fill
        std::shared_ptr<BannerAd> banner;
        std::shared_ptr<NativeAdLoader> native;
        NativeAdvertPanel nativePanel;
        int secondToken = 0;
    };
    void PaintFullScreen();
    void PaintBanner();
    bool CloseTapped() const;
    Preview preview_;
};
