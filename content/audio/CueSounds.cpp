#include "content/audio/CueSounds.h"

#include <cmath>

using synth::Samples;

namespace cuesounds {
namespace {
// A low thump: a sine that drops in pitch as it dies away, as a struck body does.
Samples Thump(float seconds, float fromHz, float toHz, float fade) {
    Samples thump = synth::Tone(seconds, fromHz, toHz, seconds * 0.6f);
    synth::Strike(thump, 0.002f, fade);
    return thump;
}

// A burst of filtered noise: the papery, woody part of a knock or a slap.
Samples Burst(float seconds, uint32_t seed, float hz, float q, float fade) {
    Samples burst = synth::Noise(seconds, seed);
    synth::BandPass(burst, hz, q);
    synth::Strike(burst, 0.001f, fade);
    return burst;
}

// A soft square-ish note (odd harmonics), low-passed so that it stays round.
Samples Note(float seconds, float hz, float bendTo, float attack, float release) {
    Samples note = synth::Tone(seconds, hz, bendTo, seconds,
                               {{1.0f, 1.0f}, {3.0f, 0.30f}, {5.0f, 0.12f}, {7.0f, 0.05f}});
    synth::LowPass(note, 1400.0f);
    synth::Hold(note, attack, release);
    return note;
}

// A bright brass-like note: harmonics falling as 1/n.
Samples Brass(float seconds, float hz, float release) {
    Samples note =
        synth::Tone(seconds, hz, hz, seconds,
                    {{1.0f, 1.0f}, {2.0f, 0.5f}, {3.0f, 0.33f}, {4.0f, 0.25f}, {5.0f, 0.2f}, {6.0f, 0.12f}});
    synth::Hold(note, 0.015f, release);
    return note;
}

constexpr float C5 = 523.25f;
constexpr float E5 = 659.26f;
constexpr float G5 = 783.99f;
constexpr float C6 = 1046.5f;
constexpr float G3 = 196.0f;
constexpr float CS3 = 138.59f;  // a tritone below G3
constexpr float DS4 = 311.13f;
constexpr float C4 = 261.63f;
}  // namespace

// A bubble-like pop: a short sine that leaps up in pitch.
Samples Pick() {
    Samples pop = synth::Tone(0.09f, 420.0f, 900.0f, 0.04f, {{1.0f, 1.0f}, {2.0f, 0.25f}});
    synth::Strike(pop, 0.002f, 0.025f);
    return pop;
}

// "Uh-oh": two soft notes a minor third apart, falling.
Samples WrongPick() {
    Samples sound;
    synth::Mix(sound, Note(0.13f, DS4, DS4, 0.01f, 0.04f), 0.0f);
    synth::Mix(sound, Note(0.17f, C4, C4 * 0.97f, 0.01f, 0.08f), 0.16f);
    return sound;
}

// A falling "bloop": the pick's pop run backwards in pitch.
Samples Undo() {
    Samples bloop = synth::Tone(0.16f, 900.0f, 340.0f, 0.12f, {{1.0f, 1.0f}, {3.0f, 0.15f}});
    synth::Strike(bloop, 0.004f, 0.05f);
    return bloop;
}

// A cash register: the key's clack, the drawer's rattle and the bell's "ching".
Samples TabBought() {
    Samples sound;
    synth::Mix(sound, Burst(0.04f, 11, 2500.0f, 1.5f, 0.008f), 0.0f, 0.8f);
    Samples drawer = synth::Noise(0.22f, 12);
    synth::LowPass(drawer, 700.0f);
    synth::Tremolo(drawer, 38.0f, 0.9f);
    synth::Hold(drawer, 0.01f, 0.08f);
    synth::Mix(sound, drawer, 0.03f, 0.5f);
    synth::Mix(
        sound,
        synth::Bell(0.62f, 2093.0f,
                    {{1.0f, 1.0f, 0.20f}, {2.0f, 0.45f, 0.14f}, {2.76f, 0.35f, 0.10f}, {5.4f, 0.15f, 0.04f}}),
        0.08f, 0.9f);
    synth::Mix(sound, synth::Bell(0.56f, 2637.0f, {{1.0f, 0.7f, 0.18f}, {2.76f, 0.2f, 0.08f}}), 0.14f, 0.6f);
    return sound;
}

// A dull double knock on wood: "not yet".
Samples TabLocked() {
    Samples sound;
    for (float at : {0.0f, 0.09f}) {
        synth::Mix(sound, Thump(0.09f, 190.0f, 120.0f, 0.025f), at);
        Samples wood = synth::Noise(0.05f, 21);
        synth::LowPass(wood, 900.0f);
        synth::Strike(wood, 0.001f, 0.008f);
        synth::Mix(sound, wood, at, 0.6f);
    }
    return sound;
}

// A quick "fwip" of air as the product is lifted: noise through a band rising in pitch.
Samples PickUp() {
    Samples air = synth::Noise(0.11f, 31);
    synth::SweptBandPass(air, 700.0f, 3200.0f, 2.0f);
    synth::Hold(air, 0.03f, 0.06f);
    return air;
}

// A soft thud on the table top.
Samples Land() {
    Samples sound = Thump(0.12f, 140.0f, 85.0f, 0.035f);
    Samples felt = synth::Noise(0.06f, 41);
    synth::LowPass(felt, 420.0f);
    synth::Strike(felt, 0.001f, 0.012f);
    synth::Mix(sound, felt, 0.0f, 0.8f);
    return sound;
}

// A hollow cardboard "thunk" as a product falls into the box.
Samples Drop() {
    Samples sound = Thump(0.22f, 190.0f, 150.0f, 0.06f);
    synth::Mix(sound, Burst(0.2f, 51, 360.0f, 2.5f, 0.05f), 0.0f, 1.6f);
    synth::Mix(sound, synth::Bell(0.2f, 520.0f, {{1.0f, 0.25f, 0.04f}, {1.5f, 0.15f, 0.03f}}), 0.0f);
    return sound;
}

// Cardboard flaps folding down one after another; the last one shuts.
Samples BoxClose() {
    Samples sound;
    const float at[] = {0.0f, 0.12f, 0.26f};
    const float gain[] = {0.6f, 0.7f, 1.0f};
    for (int flap = 0; flap < 3; ++flap) {
        synth::Mix(sound, Burst(0.12f, 61 + flap, 650.0f + 80.0f * flap, 1.2f, 0.03f), at[flap],
                   gain[flap] * 2.0f);
        synth::Mix(sound, Thump(0.12f, 150.0f, 110.0f, 0.035f), at[flap], gain[flap] * 0.7f);
    }
    return sound;
}

// One grain of packing tape peeling off its roll: a crackling band of hiss. Grains follow each other
// as the swipe goes on, so each rises and falls smoothly.
Samples Tape() {
    Samples hiss = synth::Noise(0.09f, 71);
    synth::HighPass(hiss, 1500.0f);
    synth::BandPass(hiss, 3200.0f, 0.8f);
    // The crackle: the hiss's level follows a slow, rough noise.
    Samples rough = synth::Noise(0.09f, 72);
    synth::LowPass(rough, 180.0f);
    for (size_t i = 0; i < hiss.size(); ++i) hiss[i] *= 0.35f + 6.0f * std::abs(rough[i]);
    synth::Hold(hiss, 0.012f, 0.04f);
    return hiss;
}

// The stamp: the rubber's sharp click, the slap of the label under it and a short knock through the
// box; brighter and snappier than a product landing.
Samples Stamp() {
    Samples sound;
    Samples click = synth::Noise(0.03f, 81);
    synth::HighPass(click, 2200.0f);
    synth::Strike(click, 0.0005f, 0.005f);
    synth::Mix(sound, click, 0.0f, 1.0f);
    synth::Mix(sound, Burst(0.1f, 82, 1100.0f, 1.5f, 0.018f), 0.0f, 2.2f);
    synth::Mix(sound, synth::Bell(0.12f, 820.0f, {{1.0f, 0.6f, 0.03f}, {1.6f, 0.3f, 0.02f}}), 0.0f);
    synth::Mix(sound, Thump(0.16f, 160.0f, 100.0f, 0.035f), 0.005f, 0.45f);
    return sound;
}

// A small bright coin tick.
Samples Coin() {
    Samples sound =
        synth::Bell(0.14f, 1568.0f, {{1.0f, 1.0f, 0.06f}, {2.4f, 0.5f, 0.04f}, {4.1f, 0.25f, 0.02f}});
    Samples click = synth::Noise(0.01f, 91);
    synth::HighPass(click, 4000.0f);
    synth::Strike(click, 0.0005f, 0.002f);
    synth::Mix(sound, click, 0.0f, 0.4f);
    return sound;
}

// A short fanfare: a rising major arpeggio that lands on a held chord.
Samples Win() {
    Samples sound;
    const float notes[] = {C5, E5, G5};
    for (int i = 0; i < 3; ++i) synth::Mix(sound, Brass(0.14f, notes[i], 0.04f), 0.12f * i, 0.8f);
    Samples chord;
    for (float hz : {C6, G5, E5}) synth::Mix(chord, Brass(0.8f, hz, 0.45f), 0.0f, hz == C6 ? 0.8f : 0.35f);
    synth::Tremolo(chord, 5.5f, 0.08f);
    synth::Mix(sound, chord, 0.36f);
    return sound;
}

// A low sting: two notes falling a tritone, the second sagging as it fades.
Samples Fail() {
    Samples sound;
    synth::Mix(sound, Note(0.3f, G3, G3, 0.01f, 0.08f), 0.0f);
    synth::Mix(sound, Note(0.6f, CS3, CS3 * 0.94f, 0.01f, 0.4f), 0.32f);
    return sound;
}

}  // namespace cuesounds
