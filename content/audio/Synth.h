#pragma once
// The pieces the game's sounds are made of: tones with a pitch glide, tones of several partials that
// fade at their own pace (bells), noise, filters and envelopes, and a mix-down that sets the loudest
// sample. Everything is mono at SoundClip::DEFAULT_RATE; times are seconds, frequencies hertz.
// Deterministic: the same call gives the same samples (noise takes a seed).
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace synth {

using Samples = std::vector<float>;

constexpr int RATE = SoundClip::DEFAULT_RATE;

// Number of samples in `seconds`.
size_t Length(float seconds);

// A harmonic or partial of a tone: frequency as a multiple of the tone's, gain, and for Bell the time
// constant of its exponential fade (seconds to fall to 1/e).
struct Partial {
    float ratio = 1.0f;
    float gain = 1.0f;
    float fade = 1.0f;
};

// A tone whose pitch glides exponentially from `fromHz` to `toHz` over `glideSeconds` (then holds),
// made of the given partials (their fades are ignored). Full level, no envelope.
Samples Tone(float seconds, float fromHz, float toHz, float glideSeconds,
             std::initializer_list<Partial> partials = {{1.0f, 1.0f, 1.0f}});
// A struck sound: partials at fixed frequencies, each fading at its own pace, starting at once.
Samples Bell(float seconds, float hz, std::initializer_list<Partial> partials);
// White noise in -1..1.
Samples Noise(float seconds, uint32_t seed);

// Second-order filters (the usual biquads), in place.
void LowPass(Samples& samples, float hz, float q = 0.707f);
void HighPass(Samples& samples, float hz, float q = 0.707f);
void BandPass(Samples& samples, float hz, float q);
// A band-pass whose centre moves exponentially from `fromHz` to `toHz` over the whole sound.
void SweptBandPass(Samples& samples, float fromHz, float toHz, float q);

// Shapes the level: a linear rise over `attack`, then an exponential fall with time constant `fade`.
void Strike(Samples& samples, float attack, float fade);
// A linear rise over `attack`, full level, then a linear fall over the last `release`.
void Hold(Samples& samples, float attack, float release);
// Multiplies by 1 + depth * sin(2 pi hz t): a tremolo.
void Tremolo(Samples& samples, float hz, float depth);

// Adds `sound`, times `gain`, into `into` starting at `at` seconds; `into` grows to fit.
void Mix(Samples& into, const Samples& sound, float at, float gain = 1.0f);

// The finished clip: anything below 20 Hz taken out (no offset), a 3 ms fade at both ends (no click), and
// scaled so that its loudest sample is `peak` (0..1).
SoundClip Finish(Samples samples, float peak);

}  // namespace synth
