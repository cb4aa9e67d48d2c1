// One seedable generator for the whole game, so a seeded headless run repeats exactly.
#pragma once

#include <cstdint>

class Random {
public:
    static void InitState(uint32_t seed);
    // a ... b-1; a when b <= a.
    static int Range(int a, int b);
    // a ... b, both ends included.
    static float Range(float a, float b);
    // 0 ... 1, both ends included.
    static float value();

    // The mappings from 32 raw bits, exposed so their ends can be checked.
    static int RangeFromBits(uint32_t bits, int a, int b);
    static float UnitFromBits(uint32_t bits);
};
