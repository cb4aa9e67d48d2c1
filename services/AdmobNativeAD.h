// A panel filled with one native advert of the mobile ads service: headline, call to action,
// advertiser, icon, AdChoices logo and main image. It stays hidden until an advert has loaded, and a
// failed load leaves it hidden for good.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/services/MobileAdsService.h"

#include <memory>
#include <string>

class Image;
class Text;

class AdmobNativeAD : public Behaviour {
    PARKYARD_BEHAVIOUR(AdmobNativeAD)
public:
    static inline Handle<AdmobNativeAD> instance;

    std::shared_ptr<NativeAd> nativeAd;
    bool nativeLoaded = false;
    GameObject* adNativePanel = nullptr;
    Image* adIcon = nullptr;
    Image* adChoices = nullptr;
    Text* adHeadline = nullptr;
    Text* adCallToAction = nullptr;
    Text* adAdvertiser = nullptr;
    Image* BodyImage = nullptr;
    std::string nativeUnit; // the service's native test unit, from the configuration

    void Awake() override;
    void Start() override;

    void RequestNativeAd();
    void HandleNativeAdLoaded(std::shared_ptr<NativeAd> ad);
    void HandleNativeAdFailedToLoad(const AdError& error);
    void FillNativeAD();

    static void Describe(TypeBuilder<AdmobNativeAD>& t);

private:
    std::shared_ptr<NativeAdLoader> loader_;
};
