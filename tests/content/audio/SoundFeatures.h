#pragma once
// A coarse picture of a sound, to tell sounds apart roughly as an ear would: the level in third-octave
// bands (from 62.5 Hz up) in each 30 ms of the sound, measured with the Goertzel algorithm at a few
// frequencies per band. Two pictures compare frame by frame from the sounds' starts, so that sounds
// differ in their colour, their rhythm and their length.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace soundtest {

inline float Goertzel(const float* samples, size_t count, float hz, int rate) {
    const float w = 2.0f * std::numbers::pi_v<float> * hz / static_cast<float>(rate);
    const float coefficient = 2.0f * std::cos(w);
    float s1 = 0.0f;
    float s2 = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const float s0 = samples[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

constexpr float FRAME = 0.03f;  // seconds
constexpr int BANDS = 24;       // thirds of an octave from 62.5 Hz to 16 kHz
constexpr int PROBES = 3;       // frequencies measured within each band

// Per frame, BANDS levels (square roots of energies).
inline std::vector<float> Picture(const SoundClip& clip) {
    std::vector<float> levels;
    const size_t frame = static_cast<size_t>(FRAME * clip.sampleRate);
    for (size_t start = 0; start + frame <= clip.samples.size(); start += frame) {
        for (int band = 0; band < BANDS; ++band) {
            float energy = 0.0f;
            for (int probe = 0; probe < PROBES; ++probe) {
                const float hz = 62.5f * std::pow(2.0f, (band + (probe + 0.5f) / PROBES) / 3.0f);
                energy += Goertzel(clip.samples.data() + start, frame, hz, clip.sampleRate);
            }
            levels.push_back(std::sqrt(energy));
        }
    }
    return levels;
}

// 1 for sounds alike in every frame and band, 0 for sounds with nothing in common; the shorter
// picture counts as silent past its end.
inline float Likeness(const std::vector<float>& a, const std::vector<float>& b) {
    float dot = 0.0f;
    float aa = 0.0f;
    float bb = 0.0f;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const float x = i < a.size() ? a[i] : 0.0f;
        const float y = i < b.size() ? b[i] : 0.0f;
        dot += x * y;
        aa += x * x;
        bb += y * y;
    }
    return aa > 0.0f && bb > 0.0f ? dot / std::sqrt(aa * bb) : 0.0f;
}

}  // namespace soundtest
