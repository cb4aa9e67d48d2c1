// The house adverts' pictures, painted in code on first use: a main image and an icon for each
// advert (the other modes, the garage's cars, the store), its banner, and the small advert-choices
// mark.
#pragma once

#include <string>

struct HouseAdvert;

class AdvertPictures {
public:
    // Registers a painter for each picture not registered yet.
    static void Register();
    // The advert's banner strip as one picture (its icon, its headline and the "Ad" badge on the
    // strip), so that a banner costs the frame one quad: kBannerWidth x kBannerHeight pixels.
    static std::string BannerTexture(const HouseAdvert& advert);
    static constexpr int kBannerWidth = 800;
    static constexpr int kBannerHeight = 125;
};
