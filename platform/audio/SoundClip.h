#pragma once
// A mono sound held in memory: samples in -1..1 at `sampleRate` samples a second. The game makes its
// sounds as clips (content/audio) and the audio device turns each into a buffer once, at start.
#include <vector>

struct SoundClip {
    static constexpr int DEFAULT_RATE = 44100;  // samples a second

    int sampleRate = DEFAULT_RATE;
    std::vector<float> samples;

    float Seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};
