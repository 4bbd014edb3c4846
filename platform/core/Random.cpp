/*
 * Draws random numbers from one shared Mersenne Twister, so each draw moves the sequence on for
 * all callers and reseeding restarts it.
 */
#include "platform/core/Random.h"

#include <random>

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(Random::LAUNCH_SEED);
    return generator;
}
}  // namespace

void Random::InitState(uint32_t seed) {
    Generator().seed(seed);
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 reaches both 0 and 1 exactly.
    const uint32_t bits = Generator()() >> 8;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: Range(0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<int> distribution(min, max - 1);
    return distribution(Generator());
}
