/*
 * Assembles interface and service objects and wires them by pointer and by operation name. The
 * rating prompt gets a canvas of its own, and each star button passes its number to the prompt's
 * behaviour. The services share one object, guarded by the ads manager's static instance, so
 * repeated calls do not stack up copies. The advert builder lays out a panel first, then hands its
 * widgets to the behaviour that uses them.
 */
#include "scenes/ServicesBuilder.h"

#include "scenes/NativeAdvertPanel.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiSprites.h"
#include "services/AdmobNativeAD.h"
#include "services/AdsManager_VRK.h"
#include "services/AnalyticsHandler.h"
#include "services/ChartboostManager.h"
#include "services/InAppReviewSystem.h"

#include "platform/services/AdsConfig.h"

#include <string>

namespace {
using namespace ui::colors;
using ui::At;
using ui::Label;

// Above the run's panels and its tutorial, below the notice that progress cannot be saved.
constexpr int kReviewSortingOrder = 20;
constexpr int kStars = 5;
} // namespace

InAppReviewSystem* ServicesBuilder::BuildReviewPrompt() {
    UiSprites::Register();
    Canvas* canvas = ui::MakeCanvas("canvas_review", kReviewSortingOrder);
    auto* review = canvas->gameObject()->AddComponent<InAppReviewSystem>();
    Transform* card = nullptr;
    review->reviewPanel = ui::Panel("reviewPanel", canvas->transform(), {980, 520}, &card);
    Label("title", card, At(0.5f, 1, 0, -80, 900, 90), "ENJOYING THE GAME?", 64, Color::White(), true);
    Label("body", card, At(0.5f, 1, 0, -160, 900, 60), "Tap a star to rate it.", 36, kCaption);
    GameObject* row = ui::MakeRect("stars", card, At(0.5f, 0.5f, 0, -40, 5 * 150, 140));
    for (int i = 0; i < kStars; ++i) {
        const int star = i + 1;
        // Centres run from -300 to 300 in steps of 150, so star 1 is at -300, star 3 at 0 and star
        // 5 at 300. Changing kStars alone would leave the row off centre.
        const ui::Place place = At(0.5f, 0.5f, -300.0f + 150.0f * static_cast<float>(i), 0, 130, 130);
        // the dim star is the button; the gold one lies over it, lit by the press
        Image* dim =
            ui::MakeImage("star" + std::to_string(star), row->transform(), place, kGrey, UiSprites::kStar);
        auto* button = dim->gameObject()->AddComponent<Button>();
        button->onClick.AddOperation(review, "OnClickStarsToReview", star);
        Image* gold = ui::MakeImage("goldStars[" + std::to_string(i) + "]", dim->transform(),
                                    At(0.5f, 0.5f, 0, 0, 130, 130), kGold, UiSprites::kStar);
        // The gold star covers its whole button, so it is kept out of hit testing and presses are
        // left to the dim star beneath.
        gold->raycastTarget = false;
        gold->gameObject()->SetActive(false);
        // Filled in loop order, so goldStars[i] belongs to star i + 1.
        review->goldStars.push_back(gold->gameObject());
    }
    Label("hint", card, At(0.5f, 0, 0, 70, 900, 50), "Your stars help other drivers find us.", 30, kCaption);
    return review;
}

void ServicesBuilder::EnsureServices() {
    if (AdsManager_VRK::instance) return;
    GameObject* go = GameObject::Create("adsManager");
    auto* ads = go->AddComponent<AdsManager_VRK>();
    // Configure runs before chartboostManager is assigned, so it must not count on finding that
    // manager there.
    ads->Configure(AdsConfig::Get());
    ads->chartboostManager = go->AddComponent<ChartboostManager>();
    go->AddComponent<AnalyticsHandler>();
}

AdmobNativeAD* ServicesBuilder::BuildNativeAdPanel(Transform* parent) {
    const NativeAdvertPanel panel = NativeAdvertPanel::Build(parent);
    auto* native = GameObject::Create("nativeAd", parent)->AddComponent<AdmobNativeAD>();
    native->adNativePanel = panel.adNativePanel;
    native->adIcon = panel.adIcon;
    native->adChoices = panel.adChoices;
    native->adHeadline = panel.adHeadline;
    native->adCallToAction = panel.adCallToAction;
    native->adAdvertiser = panel.adAdvertiser;
    native->BodyImage = panel.BodyImage;
    native->nativeUnit = AdsConfig::Get().TestUnit("native_googleID");
    return native;
}
