/*
 * Requests one native advert when the panel starts and copies its texts and textures into
 * whichever widgets are set. Awake hides the panel, Start creates a loader, and the loader's
 * events lead back into the handlers here. A successful load stores the advert, fills the widgets,
 * registers their objects with it and only then shows the panel.
 */
#include "services/AdmobNativeAD.h"

#include "platform/engine/Log.h"
#include "platform/services/AdServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// Lets images and texts share one null check: an unset widget gives a null object, which the
// registrations in FillNativeAD skip.
GameObject* ObjectOf(Component* widget) {
    return widget ? widget->gameObject() : nullptr;
}
} // namespace

void AdmobNativeAD::Awake() {
    instance = this;
    if (adNativePanel) adNativePanel->SetActive(false);
}

void AdmobNativeAD::Start() {
    RequestNativeAd();
}

void AdmobNativeAD::RequestNativeAd() {
    loader_ = AdServices::Mobile().CreateNativeLoader(nativeUnit);
    // Without a loader no event can arrive, so the panel stays as Awake left it.
    if (!loader_) return;
    // The callbacks hold a handle rather than `this`, and look the panel up again on each event,
    // so an answer that comes after the panel is gone is dropped.
    Handle<AdmobNativeAD> self(this);
    loader_->events.loaded = [self](std::shared_ptr<NativeAd> ad) {
        if (AdmobNativeAD* panel = self.Get()) panel->HandleNativeAdLoaded(std::move(ad));
    };
    loader_->events.failedToLoad = [self](const AdError& error) {
        if (AdmobNativeAD* panel = self.Get()) panel->HandleNativeAdFailedToLoad(error);
    };
    // Comes after both callbacks are set, so that no result can arrive unheard.
    loader_->Load();
}

void AdmobNativeAD::HandleNativeAdLoaded(std::shared_ptr<NativeAd> ad) {
    Log::Info("Native ad loaded.");
    nativeAd = std::move(ad);
    // Tests the member because `ad` has been moved from and is null by now.
    nativeLoaded = nativeAd != nullptr;
    if (nativeAd) FillNativeAD();
}

void AdmobNativeAD::HandleNativeAdFailedToLoad(const AdError& error) {
    Log::Info("Native ad failed to load: " + error.message);
}

void AdmobNativeAD::FillNativeAD() {
    // Being public, this can be called before an advert has loaded; it then changes nothing.
    if (!nativeAd) return;
    const std::string icon = nativeAd->IconTexture();
    const std::string logo = nativeAd->AdChoicesLogoTexture();
    const std::string headline = nativeAd->Headline();
    const std::string callToAction = nativeAd->CallToAction();
    const std::string advertiser = nativeAd->Advertiser();
    const std::vector<std::string> images = nativeAd->ImageTextures();
    // front() on an empty list is undefined, so an advert without images leaves the main image
    // untouched and unregistered.
    if (!images.empty() && BodyImage) {
        BodyImage->sprite = images.front();
        nativeAd->RegisterImageObjects({BodyImage->gameObject()});
    }
    if (adIcon) adIcon->sprite = icon;
    if (adChoices) adChoices->sprite = logo;
    if (adHeadline) adHeadline->text = headline;
    if (adCallToAction) adCallToAction->text = callToAction;
    if (adAdvertiser) adAdvertiser->text = advertiser;
    // a missing widget is left out of the registration rather than registered as nothing
    if (GameObject* o = ObjectOf(adIcon)) nativeAd->RegisterIconImageObject(o);
    if (GameObject* o = ObjectOf(adChoices)) nativeAd->RegisterAdChoicesLogoObject(o);
    if (GameObject* o = ObjectOf(adHeadline)) nativeAd->RegisterHeadlineTextObject(o);
    if (GameObject* o = ObjectOf(adCallToAction)) nativeAd->RegisterCallToActionTextObject(o);
    if (GameObject* o = ObjectOf(adAdvertiser)) nativeAd->RegisterAdvertiserTextObject(o);
    if (adNativePanel) adNativePanel->SetActive(true);
}

void AdmobNativeAD::Describe(TypeBuilder<AdmobNativeAD>& t) {
    t.Field("nativeLoaded", &AdmobNativeAD::nativeLoaded);
    t.Op("RequestNativeAd", &AdmobNativeAD::RequestNativeAd);
    t.Op("FillNativeAD", &AdmobNativeAD::FillNativeAD);
}

PARKYARD_REGISTER(AdmobNativeAD);
