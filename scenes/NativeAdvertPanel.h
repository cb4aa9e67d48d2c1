// The native advert's panel in the house look: a small card for a screen's lower-left corner, clear
// of the menu's buttons and the banner, with the widgets a native advert fills, each named after the
// native advert behaviour's field (`adNativePanel`, `adIcon`, `adChoices`, `adHeadline`,
// `adCallToAction`, `adAdvertiser`, `BodyImage`). The panel starts hidden; it shows once filled.
#pragma once

#include <memory>

class GameObject;
class Image;
class NativeAd;
class Text;
class Transform;

struct NativeAdvertPanel {
    GameObject* adNativePanel = nullptr;
    Image* adIcon = nullptr;
    Image* adChoices = nullptr;
    Text* adHeadline = nullptr;
    Text* adCallToAction = nullptr;
    Text* adAdvertiser = nullptr;
    Image* BodyImage = nullptr;

    // Builds the panel under `parent` (a canvas).
    static NativeAdvertPanel Build(Transform* parent);
    // Puts the advert's parts into the widgets, registers them with the advert and shows the panel.
    void Fill(NativeAd& advert) const;
};
