/*
 * Builds a native advert's card under a canvas and later fills it from an advert. Build returns a
 * struct of plain pointers into the widget tree and leaves the card hidden; Fill writes through
 * those pointers, so Build must come first and the widgets must still exist.
 */
#include "scenes/NativeAdvertPanel.h"

#include "scenes/AdvertPictures.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiSprites.h"

#include "platform/services/MobileAdsService.h"

NativeAdvertPanel NativeAdvertPanel::Build(Transform* parent) {
    UiSprites::Register();
    AdvertPictures::Register();
    NativeAdvertPanel panel;
    Image* card = ui::MakeImage("adNativePanel", parent, ui::At(0, 0, 330, 130, 620, 220),
                                ui::colors::kCardColor, UiSprites::kCard);
    panel.adNativePanel = card->gameObject();
    Transform* c = card->transform();
    panel.BodyImage = ui::MakeImage("BodyImage", c, ui::At(0, 0.5f, 130, 0, 224, 170));
    panel.adIcon = ui::MakeImage("adIcon", c, ui::At(0, 1, 298, -44, 56, 56));
    panel.adChoices = ui::MakeImage("adChoices", c, ui::At(1, 1, -24, -24, 28, 28));
    // Centred at 458 and 236 wide, the headline spans 340 to 576, between the icon's right edge at
    // 326 and adChoices, which starts at 582 on the 620-wide card.
    panel.adHeadline = ui::Label("adHeadline", c, ui::At(0, 1, 458, -44, 236, 56), "", 28, Color::White(),
                                 true, TextAnchor::MiddleLeft);
    panel.adAdvertiser = ui::Label("adAdvertiser", c, ui::At(0, 0.5f, 425, -4, 310, 40), "", 22,
                                   ui::colors::kCaption, false, TextAnchor::MiddleLeft);
    Image* face = ui::MakeImage("adCallToActionFace", c, ui::At(0, 0, 425, 46, 310, 64), ui::colors::kGreen,
                                UiSprites::kRounded);
    ui::Raise(face);
    // Fill registers this label, not the green face under it, as the call to action; it leaves 10
    // units of the face uncovered at each side.
    panel.adCallToAction = ui::Label("adCallToAction", face->transform(), ui::At(0.5f, 0.5f, 0, 0, 290, 64),
                                     "", 26, Color::White(), true);
    Image* badge =
        ui::MakeImage("adBadge", c, ui::At(0, 1, 36, -22, 52, 30), ui::colors::kGold, UiSprites::kRounded);
    ui::Label("adBadgeLabel", badge->transform(), ui::At(0.5f, 0.5f, 0, 0, 52, 30), "Ad", 20,
              ui::colors::kCardColor, true);
    panel.adNativePanel->SetActive(false);
    return panel;
}

void NativeAdvertPanel::Fill(NativeAd& advert) const {
    std::vector<std::string> images = advert.ImageTextures();
    // Only the first image is used; with none, BodyImage keeps its sprite and is not registered.
    if (!images.empty()) {
        BodyImage->sprite = images.front();
        advert.RegisterImageObjects({BodyImage->gameObject()});
    }
    adIcon->sprite = advert.IconTexture();
    adChoices->sprite = advert.AdChoicesLogoTexture();
    adHeadline->text = advert.Headline();
    adCallToAction->text = advert.CallToAction();
    adAdvertiser->text = advert.Advertiser();
    advert.RegisterIconImageObject(adIcon->gameObject());
    advert.RegisterAdChoicesLogoObject(adChoices->gameObject());
    advert.RegisterHeadlineTextObject(adHeadline->gameObject());
    advert.RegisterCallToActionTextObject(adCallToAction->gameObject());
    advert.RegisterAdvertiserTextObject(adAdvertiser->gameObject());
    // Switched on last, so a card still hidden since Build does not appear with empty labels.
    adNativePanel->SetActive(true);
}
