// The game's own adverts, which the local networks serve: the other modes, the cars of the garage
// and the store. Their pictures are textures by name that the advert canvas paints in code and
// registers; a run without the canvas (unit tests) only carries the names.
#pragma once

#include <string>
#include <vector>

struct HouseAdvert {
    std::string headline;
    std::string body;
    std::string callToAction;
    std::string advertiser;
    std::string pictureTexture; // the main image
    std::string iconTexture;
};

class HouseAdverts {
public:
    static constexpr const char* kAdChoicesTexture = "HouseAdChoices";
    // Every house advert, in the order the networks take turns through them.
    static const std::vector<HouseAdvert>& All();
    // The advert at `turn`, wrapping round.
    static const HouseAdvert& At(size_t turn);
};
