// The sixteen country flags of the matchmaking screen, painted in code at 3:2. Each is simplified
// to the shapes that still read at thumbnail size: bands, crosses, discs, stars, crescents.
#pragma once

#include "platform/render/Texture2D.h"

#include <memory>
#include <string>

class FlagTextures {
public:
    static constexpr int kCount = 16;
    // In the order of the opponent countries: Afghanistan, Australia, Bangladesh, Canada, England,
    // India, Ireland, Netherlands, NewZealand, Pakistan, Scotland, SouthAfrica, Srilanka,
    // UnitedArabEmirates, WestIndies, Zimbabwe.
    static const char* CountryName(int index);
    // "Flag_England" and the like; empty for an index outside 0..15.
    static std::string TextureName(int index);

    // The flag of country `index`, `height` pixels high and 1.5 times as wide; a grey picture (with
    // a log line) for an index outside 0..15.
    static std::shared_ptr<Texture2D> Paint(int index, int height = 64);
    // Registers every flag under its TextureName, painted on first look-up.
    static void RegisterAll();
};
