#include "content/audio/CuePitch.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Semitones above the first pick: a major scale from the root up past the octave.
constexpr std::array<int, 12> PICK_STEPS{0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19};

float Semitones(float steps) {
    return std::pow(2.0f, steps / 12.0f);
}
}  // namespace

float PickPitch(int pick) {
    const int step = std::clamp(pick - 1, 0, static_cast<int>(PICK_STEPS.size()) - 1);
    return Semitones(static_cast<float>(PICK_STEPS[step]));
}

float CoinPitch(int index, int count) {
    if (count <= 1) return 1.0f;
    const float along = static_cast<float>(std::clamp(index, 0, count - 1)) / static_cast<float>(count - 1);
    return std::pow(2.0f, along);
}
