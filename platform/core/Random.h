#pragma once
// The engine's shared random generator. Seedable, so that a headless run is repeatable.
#include <cstdint>

class Random {
public:
    // The generator's seed at launch, before any InitState.
    static constexpr uint32_t LAUNCH_SEED = 12345u;
    static void InitState(uint32_t seed);
    // A float drawn uniformly from the closed range [min, max].
    static float Range(float min, float max);
    // An integer drawn uniformly from the half-open range [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // A float drawn uniformly from [0, 1].
    static float Value();
};
