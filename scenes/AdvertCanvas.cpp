// The canvas reads the stage every frame; it owns no advert state, so a scene load or a headless run
// without drawing changes nothing about what the networks report.
#include "scenes/AdvertCanvas.h"

#include "scenes/AdvertPictures.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiSprites.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/services/AdServices.h"
#include "platform/services/AdsConfig.h"
#include "platform/services/LocalAdStage.h"

#include <cmath>

namespace {
// Above every scene's canvases and the save notice.
constexpr int kSortingOrder = 1000;
// Reference units per banner unit: the 768 x 432 banner screen on the 1920 x 1080 reference.
constexpr float kBannerScale = 1920.0f / LocalAdStage::kScreenWidth;
// With the 768-unit banner screen the scale is 2.5, so a strip 100 banner units wide takes 250
// reference units here. PaintBanner needs the same scaled sizes to turn a corner into a centre.
constexpr float kBannerWidth = LocalAdStage::kBannerWidth * kBannerScale;
constexpr float kBannerHeight = LocalAdStage::kBannerHeight * kBannerScale;

// Rounds up, so 1.2 seconds left reads "2" and the text still says "1" in the last fraction of a
// second; "0" appears only once nothing is left.
std::string Seconds(double s) {
    return std::to_string(static_cast<int>(std::ceil(s)));
}

// Gives scripts a stable word for the `format` property. No advert gives "none", and so does a
// value outside the three cases.
const char* FormatName(const LocalAdStage::FullScreen* advert) {
    if (!advert) return "none";
    switch (advert->format) {
    case LocalAdStage::Format::Interstitial:
        return "interstitial";
    case LocalAdStage::Format::Rewarded:
        return "rewarded";
    case LocalAdStage::Format::AppOpen:
        return "appOpen";
    }
    return "none";
}

// The banner's top-left corner in banner units.
void BannerCorner(const LocalAdStage::Banner& banner, int& x, int& y) {
    // An unnamed position carries its own corner, which is passed on unchanged and may lie off the
    // screen.
    if (!banner.named) {
        x = banner.x;
        y = banner.y;
        return;
    }
    // These are the largest corner coordinates that keep the whole strip on the screen, and half
    // of them centres it. A strip 300 units wide on the 768-unit screen would give right = 468 and
    // a centred x of 234.
    const int right = LocalAdStage::kScreenWidth - LocalAdStage::kBannerWidth;
    const int bottom = LocalAdStage::kScreenHeight - LocalAdStage::kBannerHeight;
    switch (banner.position) {
    case AdPosition::Top:
        x = right / 2, y = 0;
        break;
    case AdPosition::Bottom:
        x = right / 2, y = bottom;
        break;
    case AdPosition::TopLeft:
        x = 0, y = 0;
        break;
    case AdPosition::TopRight:
        x = right, y = 0;
        break;
    case AdPosition::BottomLeft:
        x = 0, y = bottom;
        break;
    case AdPosition::BottomRight:
        x = right, y = bottom;
        break;
    case AdPosition::Center:
        x = right / 2, y = bottom / 2;
        break;
    }
}

// The house button's face without a click: the call to action only looks like one.
Text* ButtonFace(const std::string& name, Transform* parent, const ui::Place& place, Color color) {
    // The label is 40 units narrower than the face, 480 on the 520-unit call to action, which
    // keeps the text off the rounded ends. The label is what returns, since its text is empty
    // until PaintFullScreen sets it.
    Image* face = ui::MakeImage(name, parent, place, color, UiSprites::kRounded);
    ui::Raise(face);
    return ui::Label(name + "Label", face->transform(),
                     ui::At(0.5f, 0.5f, 0, 0, place.size.x - 40, place.size.y), "", 40, Color::White(), true);
}

// Makes every widget once and stores it in the view. The paint methods use these pointers without
// a null check, so a widget they touch has to be assigned here before the first Update.
AdvertCanvas* Build() {
    UiSprites::Register();
    AdvertPictures::Register();
    Canvas* canvas = ui::MakeCanvas("advertCanvas", kSortingOrder);
    auto* view = canvas->gameObject()->AddComponent<AdvertCanvas>();
    Transform* root = canvas->transform();

    // the full-screen advert: an opaque backdrop that also stops every pointer
    GameObject* whole = ui::MakeStretched("fullScreenAdvert", root);
    ui::MakeImage("advertBackdrop", whole->transform(), ui::At(0.5f, 0.5f, 0, 0, 1920, 1080),
                  {0.05f, 0.07f, 0.11f, 1});
    view->fullScreenAdvert = whole;
    Transform* w = whole->transform();
    view->advertNetwork = ui::Label("advertNetwork", w, ui::At(0, 1, 420, -55, 760, 50), "", 30,
                                    ui::colors::kCaption, false, TextAnchor::MiddleLeft);
    view->advertCountdown = ui::Label("advertCountdown", w, ui::At(1, 1, -470, -60, 380, 60), "", 38,
                                      ui::colors::kGold, true, TextAnchor::MiddleRight);
    // The string "CloseAdvert" has to match the operation name registered in Describe; renaming
    // one means renaming the other.
    view->closeAdvertButton = ui::RoundButton("closeAdvertButton", w, ui::At(1, 1, -150, -60, 220, 84),
                                              "Close", view, "CloseAdvert", ui::colors::kGrey);
    Image* frame = ui::MakeImage("advertPictureFrame", w, ui::At(0.5f, 0.5f, -430, 10, 900, 580),
                                 ui::colors::kInset, UiSprites::kCard);
    view->advertPicture =
        ui::MakeImage("advertPicture", frame->transform(), ui::At(0.5f, 0.5f, 0, 0, 860, 540));
    view->advertHeadline = ui::Label("advertHeadline", w, ui::At(0.5f, 0.5f, 480, 190, 820, 100), "", 62,
                                     Color::White(), true, TextAnchor::MiddleLeft);
    view->advertBody = ui::Label("advertBody", w, ui::At(0.5f, 0.5f, 480, 50, 820, 170), "", 38,
                                 ui::colors::kCaption, false, TextAnchor::UpperLeft);
    view->advertCallToAction =
        ButtonFace("advertCallToAction", w, ui::At(0.5f, 0.5f, 330, -120, 520, 110), ui::colors::kGreen);
    view->advertAdvertiser = ui::Label("advertAdvertiser", w, ui::At(0.5f, 0.5f, 480, -235, 820, 50), "", 30,
                                       ui::colors::kCaption, false, TextAnchor::MiddleLeft);
    // the reward's progress: a track that only rewarded adverts show, filled as they run (plain
    // bars: a rounded picture stretched this long would end in wedges)
    Image* track = ui::MakeImage("advertRewardTrack", w, ui::At(0.5f, 0, 0, 70, 1500, 16), ui::colors::kInset);
    // The bar has to stay a direct child of the track: PaintFullScreen finds the track as the
    // bar's parent when it shows or hides it.
    view->advertRewardBar =
        ui::MakeImage("advertRewardBar", track->transform(), ui::At(0.5f, 0.5f, 0, 0, 1500, 16), ui::colors::kGold);
    view->advertRewardBar->type = Image::Type::Filled;
    view->advertRewardBar->fillMethod = Image::FillMethod::Horizontal;
    // Both parts start hidden, which matches a stage with nothing on it; painting turns them on
    // when the stage holds something.
    whole->SetActive(false);

    // the banner strip, one picture per advert; pointers pass through it to the game
    view->bannerPicture =
        ui::MakeImage("bannerAdvert", root, ui::At(0, 1, 0, 0, kBannerWidth, kBannerHeight), Color::White());
    view->bannerPicture->raycastTarget = false;
    // The strip's object is the picture's own, so moving or hiding bannerAdvert acts on the
    // picture directly. Its anchor is the canvas's top-left corner, on which PaintBanner's
    // coordinates rely.
    view->bannerAdvert = view->bannerPicture->gameObject();
    view->bannerAdvert->SetActive(false);

    SceneManager::DontDestroyOnLoad(canvas->gameObject());
    return view;
}
} // namespace

AdvertCanvas* AdvertCanvas::Install() {
    // The name is the one Build gives the canvas. An object of that name without the component
    // doesn't count, and a new canvas is built.
    if (GameObject* existing = GameObject::Find("advertCanvas"))
        if (auto* view = existing->GetComponent<AdvertCanvas>()) return view;
    return Build();
}

// Closing comes before painting, so both paint calls see the stage as the close left it and a
// dismissed advert isn't painted for one more frame.
void AdvertCanvas::Update() {
    LocalAdStage& stage = LocalAdStage::Get();
    // CanClose is tested first, so a tap or back press during the countdown has no effect here.
    if (stage.CanClose() && (CloseTapped() || Input::CapturedBackDown())) CloseAdvert();
    PaintFullScreen();
    PaintBanner();
}

// Repaints at once because a script or the button can call this outside Update; the widgets then
// agree with the stage without waiting for the next frame.
void AdvertCanvas::CloseAdvert() {
    LocalAdStage::Get().Close();
    PaintFullScreen();
}

// A tap is a finger lifted over the close control; the widgets' own routing hears nothing while the
// advert holds the input.
bool AdvertCanvas::CloseTapped() const {
    // The button is turned on by PaintFullScreen, which runs after this check. In the very frame
    // the countdown ends a tap is therefore still ignored, and it counts from the next frame on;
    // the back key has no such delay.
    if (!closeAdvertButton || !closeAdvertButton->gameObject()->activeInHierarchy()) return false;
    auto* rect = closeAdvertButton->GetComponent<RectTransform>();
    for (const Touch& touch : Input::CapturedTouches())
        if (touch.phase == TouchPhase::Ended && rect->ContainsScreenPoint(touch.position)) return true;
    return false;
}

void AdvertCanvas::PaintFullScreen() {
    const LocalAdStage& stage = LocalAdStage::Get();
    const LocalAdStage::FullScreen* advert = stage.current();
    // The active state is switched only when it differs, since this runs every frame.
    if (fullScreenAdvert->activeSelf() != (advert != nullptr)) fullScreenAdvert->SetActive(advert != nullptr);
    // The texts and picture keep their last values while hidden; they are all set again when the
    // next advert appears.
    if (!advert) return;
    // An advert counts as rewarded by having a reward time above zero, not by its format. This
    // also keeps the division for the bar below from dividing by zero. The field `rewarded` is
    // something else: the reward has been earned.
    const bool rewarded = advert->rewardAfter > 0.0;
    std::string kind = rewarded                                          ? " · rewarded"
                       : advert->format == LocalAdStage::Format::AppOpen ? " · app open"
                                                                         : "";
    advertNetwork->text = "Advert · " + advert->network + kind;
    advertHeadline->text = advert->advert.headline;
    advertBody->text = advert->advert.body;
    advertCallToAction->text = advert->advert.callToAction;
    advertAdvertiser->text = advert->advert.advertiser;
    // This is a texture name, for which AdvertPictures::Register has set up a painter if nobody
    // had registered the name before.
    advertPicture->sprite = advert->advert.pictureTexture;
    // The order of the cases matters: an earned reward comes first, then the wait for it, and only
    // other adverts reach the close countdown. With 3.2 seconds to go a rewarded advert reads
    // "Reward in 4"; a plain one that can be closed shows no text.
    if (rewarded && advert->rewarded)
        advertCountdown->text = "Reward earned";
    else if (rewarded)
        advertCountdown->text = "Reward in " + Seconds(stage.RewardIn());
    else if (!stage.CanClose())
        advertCountdown->text = "Close in " + Seconds(stage.CloseIn());
    else
        advertCountdown->text = "";
    GameObject* close = closeAdvertButton->gameObject();
    if (close->activeSelf() != stage.CanClose()) close->SetActive(stage.CanClose());
    GameObject* track = advertRewardBar->transform()->parent()->gameObject();
    if (track->activeSelf() != rewarded) track->SetActive(rewarded);
    // After 3 of 5 seconds the bar is filled to 0.6. The cap at 1 holds it full when the advert
    // stays up past its reward time.
    if (rewarded)
        advertRewardBar->SetFillAmount(
            static_cast<float>(std::min(1.0, advert->shownFor / advert->rewardAfter)));
}

void AdvertCanvas::PaintBanner() {
    const LocalAdStage::Banner* shown = nullptr;
    // a full-screen advert covers the banner as it covers the game
    for (const auto& [id, banner] : LocalAdStage::Get().banners())
        if (!LocalAdStage::Get().showing() && LocalAdStage::OnScreen(banner)) {
            // The first banner on the screen wins, in the stage's own order; there is one strip,
            // so further banners are not drawn.
            shown = &banner;
            break;
        }
    if (bannerAdvert->activeSelf() != (shown != nullptr)) bannerAdvert->SetActive(shown != nullptr);
    if (!shown) return;
    int x = 0, y = 0;
    BannerCorner(*shown, x, y);
    auto* rect = bannerAdvert->GetComponent<RectTransform>();
    // Turns a top-left corner with y running down into the strip's centre with y running up, in
    // reference units. Corner (100, 20) becomes x = 250 plus half the width and y = -(50 plus half
    // the height).
    rect->anchoredPosition = {x * kBannerScale + kBannerWidth / 2, -(y * kBannerScale + kBannerHeight / 2)};
    // Uses the same name function as AdvertPictures::Register, so the strip finds the picture
    // painted for this advert.
    bannerPicture->sprite = AdvertPictures::BannerTexture(shown->advert);
}

namespace {
// A preview tries a few loads, since the local networks' fill rates leave some unanswered.
constexpr int kPreviewTries = 8;
} // namespace

// Loads one advert of the kind and shows it from the loaded callback. The adverts live in
// `preview_`, because the answers can come after this method has returned. A new preview of most
// kinds replaces the advert held for that kind; the banner is kept and reused.
void AdvertCanvas::PreviewAdvert(const std::string& kind) {
    const AdsConfig& config = AdsConfig::Get();
    MobileAdsService& mobile = AdServices::Mobile();
    // Callbacks that touch this canvas go through the handle and test it first, since the canvas
    // may be gone by the time an answer arrives.
    Handle<AdvertCanvas> self = this;
    // The count is shared because `again` is copied into the callbacks, and all copies must add to
    // one total.
    auto tries = std::make_shared<int>(0);
    auto again = [kind, tries](const std::string& why) {
        Log::Info("Advert preview: " + kind + ": " + why);
        // True while another load is allowed. The first failure gives 1 < 8 and so on up to the
        // seventh, which starts the eighth load; the eighth failure gives 8 < 8 and ends the
        // attempts.
        return ++*tries < kPreviewTries;
    };
    if (kind == "interstitial" || kind == "rewarded") {
        if (kind == "interstitial") {
            preview_.interstitial = mobile.CreateInterstitial(config.TestUnit("interstitial_googleID"));
            // The callbacks hold a plain pointer to the advert that owns them. A shared pointer
            // there would make the advert keep itself alive; `preview_` is the owner.
            InterstitialAd* ad = preview_.interstitial.get();
            ad->events.loaded = [ad] { ad->Show(); };
            ad->events.failedToLoad = [ad, again](const AdError& e) {
                if (again(e.message)) ad->Load();
            };
            // Load comes after the callbacks are set, so even an immediate answer finds them in
            // place.
            ad->Load();
        } else {
            preview_.rewarded = mobile.CreateRewarded(config.TestUnit("rewarded_googleID"));
            RewardedAd* ad = preview_.rewarded.get();
            ad->events.loaded = [ad] { ad->Show(); };
            ad->events.failedToLoad = [ad, again](const AdError& e) {
                if (again(e.message)) ad->Load();
            };
            ad->events.earnedReward = [](const AdReward& r) {
                Log::Info("Advert preview: reward earned " + std::to_string(static_cast<int>(r.amount)) +
                          " " + r.type);
            };
            ad->Load();
        }
    } else if (kind == "appOpen") {
        // There is no advert object to reload here, so the load itself is a function that can call
        // itself again. It refers to itself weakly, since a strong reference would form a cycle
        // and never be freed.
        auto load = std::make_shared<std::function<void()>>();
        std::weak_ptr<std::function<void()>> retry = load;
        *load = [self, again, retry, &mobile, unit = config.TestUnit("appopen_googleID")] {
            mobile.LoadAppOpen(unit, ScreenOrientation::Landscape,
                               [self, again, retry](std::shared_ptr<AppOpenAd> ad, const AdError* error) {
                                   if (!self) return;
                                   if (!ad) {
                                       // The lock fails once a newer app-open preview has replaced
                                       // the function, and the old chain then stops without
                                       // logging or counting. A missing advert has to come with an
                                       // error, whose message is read here.
                                       if (auto next = retry.lock(); next && again(error->message)) (*next)();
                                       return;
                                   }
                                   // Keeps the advert alive beyond this callback, while it is on
                                   // the screen.
                                   self->preview_.appOpen = ad;
                                   ad->Show();
                               });
        };
        // Stored as a member because the local pointer ends with this method, while a retry may
        // come later.
        preview_.appOpenLoad = load;
        (*load)();
    } else if (kind == "banner") {
        // The banner is created and loaded once. Later calls only move it back to the top, which
        // also brings it back after "hideBanner".
        if (!preview_.banner) {
            preview_.banner = mobile.CreateBanner(config.TestUnit("banner_googleID"), AdPosition::Top);
            BannerAd* banner = preview_.banner.get();
            banner->events.failedToLoad = [banner, again](const AdError& e) {
                if (again(e.message)) banner->Load();
            };
            banner->Load();
        }
        preview_.banner->SetPosition(AdPosition::Top);
    } else if (kind == "hideBanner") {
        // A top edge at 1000 lies below the 432-unit banner screen, so the strip is out of sight
        // but the banner is kept. Without a banner this does nothing.
        if (preview_.banner) preview_.banner->SetPosition(0, 1000);
    } else if (kind == "native") {
        // The panel is built once under this canvas and filled again by later previews; a null
        // adNativePanel means it hasn't been built.
        if (!preview_.nativePanel.adNativePanel) preview_.nativePanel = NativeAdvertPanel::Build(transform());
        preview_.native = mobile.CreateNativeLoader(config.TestUnit("native_googleID"));
        NativeAdLoader* loader = preview_.native.get();
        loader->events.loaded = [self](std::shared_ptr<NativeAd> ad) {
            if (self) self->preview_.nativePanel.Fill(*ad);
        };
        loader->events.failedToLoad = [loader, again](const AdError& e) {
            if (again(e.message)) loader->Load();
        };
        loader->Load();
    } else if (kind == "secondInterstitial" || kind == "secondRewarded") {
        SecondAdNetwork& second = AdServices::Second();
        const bool rewarded = kind == "secondRewarded";
        const std::string at = SecondAdNetwork::kDefaultLocation;
        // This network reports to subscribers rather than to single adverts, so the previous
        // preview's callbacks are removed first; otherwise they would answer the new advert too.
        // Token 0 means no subscription.
        if (preview_.secondToken) second.Unsubscribe(preview_.secondToken);
        SecondAdNetwork::Events events;
        if (rewarded)
            events.didCacheRewardedVideo = [&second](const std::string& l) { second.ShowRewardedVideo(l); };
        else
            events.didCacheInterstitial = [&second](const std::string& l) { second.ShowInterstitial(l); };
        // One handler serves both kinds and asks again for the location that failed, until `again`
        // says no.
        auto failed = [&second, again, rewarded](const std::string& location, const std::string& error) {
            if (!again(error)) return;
            if (rewarded)
                second.CacheRewardedVideo(location);
            else
                second.CacheInterstitial(location);
        };
        if (rewarded)
            events.didFailToLoadRewardedVideo = failed;
        else
            events.didFailToLoadInterstitial = failed;
        // Subscribing comes before any cache request, so its answer isn't missed.
        preview_.secondToken = second.Subscribe(events);
        // An advert already in the cache is shown straight away; otherwise one is requested and
        // the cached callback shows it.
        if (rewarded && second.HasRewardedVideo(at))
            second.ShowRewardedVideo(at);
        else if (!rewarded && second.HasInterstitial(at))
            second.ShowInterstitial(at);
        else if (rewarded)
            second.CacheRewardedVideo(at);
        else
            second.CacheInterstitial(at);
    } else {
        Log::Warning("Advert preview: no advert kind '" + kind +
                     "' (interstitial, rewarded, appOpen, banner, hideBanner, native, secondInterstitial, "
                     "secondRewarded)");
    }
}

// The network holds the subscription, so it has to be removed here or its callbacks would go on
// after the canvas is gone.
void AdvertCanvas::OnDestroy() {
    if (preview_.secondToken) AdServices::Second().Unsubscribe(preview_.secondToken);
}

// The names are what scripts and the close button use. The properties are static and read the
// stage directly, so they answer without a canvas instance.
void AdvertCanvas::Describe(TypeBuilder<AdvertCanvas>& t) {
    t.Op("CloseAdvert", &AdvertCanvas::CloseAdvert);
    t.Op("PreviewAdvert", &AdvertCanvas::PreviewAdvert);
    t.StaticProperty("showing", [] { return Value(LocalAdStage::Get().showing()); });
    t.StaticProperty("canClose", [] { return Value(LocalAdStage::Get().CanClose()); });
    // Reads the advert that is up now, so it is false again when none is; a script has to check it
    // before closing.
    t.StaticProperty("rewardEarned", [] {
        const LocalAdStage::FullScreen* advert = LocalAdStage::Get().current();
        return Value(advert != nullptr && advert->rewarded);
    });
    t.StaticProperty("format", [] { return Value(std::string(FormatName(LocalAdStage::Get().current()))); });
    // Doesn't look at full-screen adverts: it stays true while one covers the banner, although
    // PaintBanner hides the strip for that time.
    t.StaticProperty("bannerShown", [] {
        for (const auto& [id, banner] : LocalAdStage::Get().banners())
            if (LocalAdStage::OnScreen(banner)) return Value(true);
        return Value(false);
    });
}

PARKYARD_REGISTER(AdvertCanvas);
