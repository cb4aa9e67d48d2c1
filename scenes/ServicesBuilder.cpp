#include "scenes/ServicesBuilder.h"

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
        const ui::Place place = At(0.5f, 0.5f, -300.0f + 150.0f * static_cast<float>(i), 0, 130, 130);
        // the dim star is the button; the gold one lies over it, lit by the press
        Image* dim =
            ui::MakeImage("star" + std::to_string(star), row->transform(), place, kGrey, UiSprites::kStar);
        auto* button = dim->gameObject()->AddComponent<Button>();
        button->onClick.AddOperation(review, "OnClickStarsToReview", star);
        Image* gold = ui::MakeImage("goldStars[" + std::to_string(i) + "]", dim->transform(),
                                    At(0.5f, 0.5f, 0, 0, 130, 130), kGold, UiSprites::kStar);
        gold->raycastTarget = false;
        gold->gameObject()->SetActive(false);
        review->goldStars.push_back(gold->gameObject());
    }
    Label("hint", card, At(0.5f, 0, 0, 70, 900, 50), "Your stars help other drivers find us.", 30, kCaption);
    return review;
}

void ServicesBuilder::EnsureServices() {
    if (AdsManager_VRK::instance) return;
    GameObject* go = GameObject::Create("adsManager");
    auto* ads = go->AddComponent<AdsManager_VRK>();
    ads->Configure(AdsConfig::Get());
    ads->chartboostManager = go->AddComponent<ChartboostManager>();
    go->AddComponent<AnalyticsHandler>();
}

AdmobNativeAD* ServicesBuilder::BuildNativeAdPanel(Transform* parent) {
    GameObject* root = ui::MakeRect("nativeAd", parent, At(0, 0, 330, 330, 560, 300));
    Image* card = ui::MakeImage("adNativePanel", root->transform(), At(0.5f, 0.5f, 0, 0, 560, 300),
                                kCardColor, UiSprites::kRounded);
    Transform* c = card->transform();
    auto* native = root->AddComponent<AdmobNativeAD>();
    native->adNativePanel = card->gameObject();
    native->BodyImage = ui::MakeImage("BodyImage", c, At(0, 0.5f, 130, -20, 220, 200), Color::White());
    native->adIcon = ui::MakeImage("adIcon", c, At(0, 1, 290, -50, 64, 64), Color::White());
    native->adChoices = ui::MakeImage("adChoices", c, At(1, 1, -24, -24, 28, 28), Color::White());
    native->adHeadline = Label("adHeadline", c, At(0, 1, 420, -50, 260, 60), "", 28, Color::White(), true,
                               TextAnchor::MiddleLeft);
    native->adAdvertiser = Label("adAdvertiser", c, At(0, 1, 420, -100, 260, 40), "", 22, kCaption, false,
                                 TextAnchor::MiddleLeft);
    Image* action = ui::MakeImage("callToAction", c, At(0, 0, 420, 60, 240, 70), kGold, UiSprites::kRounded);
    native->adCallToAction =
        Label("adCallToAction", action->transform(), At(0.5f, 0.5f, 0, 0, 230, 60), "", 28, kCardColor, true);
    Label("adBadge", c, At(0, 1, 40, -24, 60, 30), "Ad", 22, kGold, true);
    native->nativeUnit = AdsConfig::Get().TestUnit("native_googleID");
    return native;
}
