// The pictures of a yard, painted in code: asphalt, grass, kerb stones, hazard stripes, parking
// bases with their painted lines and bay numbers, car light maps and wheel rims. Each is tileable
// where it covers large areas, and the same call always paints the same picture.
#pragma once

#include "platform/engine/Math.h"
#include "platform/render/Texture2D.h"

#include <memory>
#include <string>

struct ParkingBaseLook {
    int number = 1;                          // painted near the entry; 0 paints none
    Color paint{0.95f, 0.95f, 0.92f, 1.0f};  // line and number colour
    Color ground{0.24f, 0.24f, 0.25f, 1.0f}; // the asphalt inside the bay
    bool hatched = false;                    // diagonal stripes over the bay (a no-parking look)
};

class ProceduralTextures {
public:
    // Names under which RegisterYardTextures registers the set.
    static constexpr const char* kAsphalt = "Asphalt";
    static constexpr const char* kGrass = "Grass";
    static constexpr const char* kKerb = "Kerb"; // red and white kerb stones
    static constexpr const char* kConcrete = "Concrete";
    static constexpr const char* kHazard = "HazardStripes"; // yellow and black
    static constexpr const char* kWheelRim = "WheelRim";
    static constexpr const char* kBackLight = "BackLight"; // the unlit lenses
    static constexpr const char* kBrakeLightEmission = "BackLightEmission_Brake";
    static constexpr const char* kReverseLightEmission = "BackLightEmission_Reverse";
    static constexpr const char* kBrakeAndReverseLightEmission = "BackLightEmission_BrakeAndReverse";
    static constexpr const char* kHeadLight = "HeadLight";
    // Parking bases "ParkingBase_White_1" … "_6" and "ParkingBase_Yellow_1" … "_6".
    static std::string ParkingBaseName(bool yellow, int number);

    // Registers every texture above that is missing; each is painted the first time it is looked up.
    static void RegisterYardTextures();

    static std::shared_ptr<Texture2D> Asphalt(const std::string& name, int size = 512, uint32_t seed = 7);
    static std::shared_ptr<Texture2D> Grass(const std::string& name, int size = 256, uint32_t seed = 11);
    static std::shared_ptr<Texture2D> Kerb(const std::string& name, Color a, Color b);
    static std::shared_ptr<Texture2D> Concrete(const std::string& name, int size = 256, uint32_t seed = 5);
    static std::shared_ptr<Texture2D> Hazard(const std::string& name);
    // A bay 2.6 m wide and 5.2 m deep: v = 0 is the entry, v = 1 the closed end.
    static std::shared_ptr<Texture2D> ParkingBase(const std::string& name, const ParkingBaseLook& look);
    static std::shared_ptr<Texture2D> WheelRim(const std::string& name);
    // Across a car's rear light bar from its left (u = 0) to its right: outer brake lamps, inner
    // reversing lamps. The emission maps light the chosen lamps in their own colour.
    static std::shared_ptr<Texture2D> BackLight(const std::string& name, bool lit, bool brake, bool reverse);
    static std::shared_ptr<Texture2D> HeadLight(const std::string& name);
};
