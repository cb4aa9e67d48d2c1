// The game's one random generator: a Mersenne twister with our own range mapping, so a seed gives
// the same numbers with any standard library.
#include "platform/engine/Random.h"

#include <random>

namespace {
std::mt19937& Generator() {
    static std::mt19937 gen(5489u);
    return gen;
}
} // namespace

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

int Random::RangeFromBits(uint32_t bits, int a, int b) {
    if (b <= a) return a;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    uint64_t pick = (static_cast<uint64_t>(bits) * span) >> 32;
    return static_cast<int>(a + static_cast<int64_t>(pick));
}

float Random::UnitFromBits(uint32_t bits) {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out
    return static_cast<float>(bits >> 8) * (1.0f / 16777215.0f);
}

int Random::Range(int a, int b) { return b <= a ? a : RangeFromBits(Generator()(), a, b); }

float Random::value() { return UnitFromBits(Generator()()); }

float Random::Range(float a, float b) {
    float u = value();
    return a * (1.0f - u) + b * u;
}
