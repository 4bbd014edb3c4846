/*
 * Builds sounds as plain sample vectors: generators return a new one, filters and envelopes
 * rewrite it in place, mixing layers one over another, and Finish turns the result into a clip.
 * Levels may pass 1 on the way, because Finish scales by the loudest sample. Nothing is kept
 * between calls and each filter starts from silence, so the result depends only on the arguments
 * and on the order in which the steps are applied.
 */
#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {
namespace {
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr float START_FADE = 0.003f;  // seconds: keeps attacks crisp
constexpr float END_FADE = 0.015f;    // seconds: long enough that a ringing partial ends without a click
constexpr float DC_CUTOFF = 20.0f;    // hertz

// Biquad coefficients after the Audio EQ Cookbook, normalised by a0.
struct Biquad {
    float b0, b1, b2, a1, a2;
    // The last two inputs and outputs; zeros mean that silence came before the first sample.
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    float Step(float x) {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values move first: writing x1 before x2 has taken its old value would lose a
        // step of history.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

enum class Kind { Low, High, Band };

Biquad Design(Kind kind, float hz, float q) {
    // Keeps the frequency off 0 and off half the sample rate, where sin(w) and with it alpha
    // vanish and the filter would ring without fading. q is a divisor below, so it must be above
    // 0.
    const float w = TWO_PI * std::clamp(hz, 10.0f, 0.45f * RATE) / RATE;
    const float alpha = std::sin(w) / (2.0f * q);
    const float cosw = std::cos(w);
    const float a0 = 1.0f + alpha;
    float b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
        case Kind::Low:
            b0 = b2 = (1.0f - cosw) / 2.0f;
            b1 = 1.0f - cosw;
            break;
        case Kind::High:
            b0 = b2 = (1.0f + cosw) / 2.0f;
            b1 = -(1.0f + cosw);
            break;
        case Kind::Band:  // 0 dB at the centre
            b0 = alpha;
            b1 = 0.0f;
            b2 = -alpha;
            break;
    }
    // In the order of the struct's fields, b0 to a2; the history keeps its zero defaults.
    return {b0 / a0, b1 / a0, b2 / a0, -2.0f * cosw / a0, (1.0f - alpha) / a0};
}

void Filter(Samples& samples, Kind kind, float hz, float q) {
    Biquad filter = Design(kind, hz, q);
    for (float& sample : samples) sample = filter.Step(sample);
}
}  // namespace

size_t Length(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest sample; a negative time gives none.
    return static_cast<size_t>(std::max(seconds, 0.0f) * RATE + 0.5f);
}

Samples Tone(float seconds, float fromHz, float toHz, float glideSeconds,
             std::initializer_list<Partial> partials) {
    Samples samples(Length(seconds));
    // At least one sample, so that a glide of 0 does not divide by zero; the pitch is then at toHz
    // from the second sample on.
    const float glide = std::max(glideSeconds, 1.0f / RATE);
    double phase = 0.0;  // cycles of the fundamental so far; unwrapped, so partials need not be whole
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        // Equal times give equal ratios: from 200 to 800 Hz the halfway point is 400, not 500.
        // Both frequencies must be above 0.
        const float hz = fromHz * std::pow(toHz / fromHz, std::min(t / glide, 1.0f));
        float value = 0.0f;
        for (const Partial& partial : partials) {
            value += partial.gain * static_cast<float>(std::sin(TWO_PI * partial.ratio * phase));
        }
        samples[i] = value;
        // Summing the steps keeps the wave continuous while hz changes; sin(hz * t) would run at
        // the wrong pitch during a glide.
        phase += static_cast<double>(hz) / RATE;
    }
    return samples;
}

Samples Bell(float seconds, float hz, std::initializer_list<Partial> partials) {
    Samples samples(Length(seconds));
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        float value = 0.0f;
        for (const Partial& partial : partials) {
            // The fade is a divisor, so each partial needs one above 0.
            value += partial.gain * std::exp(-t / partial.fade) * std::sin(TWO_PI * partial.ratio * hz * t);
        }
        samples[i] = value;
    }
    return samples;
}

Samples Noise(float seconds, uint32_t seed) {
    Samples samples(Length(seconds));
    // Seed 0 starts from state 1, since the shifts below can never leave a state of 0.
    uint32_t state = seed * 2654435761u + 1u;
    for (float& sample : samples) {
        // xorshift32: cheap, and the same on every platform
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit range onto -1..1: a state of 2147483648 gives 0.
        sample = static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
    return samples;
}

void LowPass(Samples& samples, float hz, float q) {
    Filter(samples, Kind::Low, hz, q);
}
void HighPass(Samples& samples, float hz, float q) {
    Filter(samples, Kind::High, hz, q);
}
void BandPass(Samples& samples, float hz, float q) {
    Filter(samples, Kind::Band, hz, q);
}

void SweptBandPass(Samples& samples, float fromHz, float toHz, float q) {
    Biquad filter = Design(Kind::Band, fromHz, q);
    constexpr size_t REDESIGN_EVERY = 32;  // samples; the centre moves smoothly enough at this step
    for (size_t i = 0; i < samples.size(); ++i) {
        if (i % REDESIGN_EVERY == 0) {
            const float along =
                static_cast<float>(i) / static_cast<float>(std::max<size_t>(samples.size(), 1));
            Biquad next = Design(Kind::Band, fromHz * std::pow(toHz / fromHz, along), q);
            // The new design takes over the running history; starting again from zeros every 32
            // samples would be heard as clicks.
            next.x1 = filter.x1;
            next.x2 = filter.x2;
            next.y1 = filter.y1;
            next.y2 = filter.y2;
            filter = next;
        }
        samples[i] = filter.Step(samples[i]);
    }
}

void Strike(Samples& samples, float attack, float fade) {
    const size_t rise = Length(attack);
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        // With an attack of 0, rise is 0 and the first branch is never taken, so nothing divides
        // by zero. The fall is timed from the end of the attack, so it begins at full level.
        const float level =
            i < rise ? static_cast<float>(i) / static_cast<float>(rise) : std::exp(-(t - attack) / fade);
        samples[i] *= level;
    }
}

void Hold(Samples& samples, float attack, float release) {
    const size_t rise = Length(attack);
    const size_t fall = std::min(Length(release), samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        float level = 1.0f;
        if (i < rise) level = static_cast<float>(i) / static_cast<float>(rise);
        // Counts the current sample too, so the last one has left = 1 and a level of 1 / fall.
        // Where rise and fall overlap, the lower of the two wins.
        const size_t left = samples.size() - i;
        if (left < fall) level = std::min(level, static_cast<float>(left) / static_cast<float>(fall));
        samples[i] *= level;
    }
}

void Tremolo(Samples& samples, float hz, float depth) {
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] *= 1.0f + depth * std::sin(TWO_PI * hz * static_cast<float>(i) / RATE);
    }
}

void Mix(Samples& into, const Samples& sound, float at, float gain) {
    const size_t start = Length(at);
    // The buffer only grows, and a start beyond its end leaves silence between. Length turns a
    // negative `at` into 0.
    if (into.size() < start + sound.size()) into.resize(start + sound.size(), 0.0f);
    for (size_t i = 0; i < sound.size(); ++i) into[start + i] += gain * sound[i];
}

SoundClip Finish(Samples samples, float peak) {
    // A one-pole DC blocker: low thuds must not leave the speaker pushed out.
    const float pole = std::exp(-TWO_PI * DC_CUTOFF / RATE);
    float lastIn = 0.0f;
    float lastOut = 0.0f;
    for (float& sample : samples) {
        // A constant input cancels in sample - lastIn, and what remains in lastOut shrinks by pole
        // at each step.
        const float out = sample - lastIn + pole * lastOut;
        lastIn = sample;
        lastOut = out;
        sample = out;
    }
    // Each fade takes half the sound at most, so the two never overlap in a very short one.
    const size_t rise = std::min(Length(START_FADE), samples.size() / 2);
    for (size_t i = 0; i < rise; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(rise);
    const size_t fall = std::min(Length(END_FADE), samples.size() / 2);
    for (size_t i = 0; i < fall; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fall);
    // Measured after the blocker and the fades, which both change levels, so that the clip really
    // reaches `peak`. Pure silence is left alone, as there is nothing to divide by.
    float loudest = 0.0f;
    for (float sample : samples) loudest = std::max(loudest, std::abs(sample));
    if (loudest > 0.0f) {
        const float scale = peak / loudest;
        for (float& sample : samples) sample *= scale;
    }
    SoundClip clip;
    clip.sampleRate = RATE;
    clip.samples = std::move(samples);
    return clip;
}

}  // namespace synth
