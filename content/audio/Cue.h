#pragma once
// The game's sound cues: one row each, with the name the autoplay report and the tests use, the level
// its sound is made at, and the recipe that makes it (CueSounds). The levels leave room for a few
// sounds at once: the loudest cue peaks at half of full scale.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/audio/SoundClip.h"

enum class Cue {
    Pick,       // a colour chooser gives a product: a soft pop, higher with each pick of the level
    WrongPick,  // a pick that the tutorial asks to undo
    Undo,       // the Undo button takes a pick back
    TabBought,  // a locked tab is bought: a cash register
    TabLocked,  // a locked tab is tapped without the money for it: a dull knock
    PickUp,     // a product is lifted to be dragged
    Land,       // a product comes down on the table
    Drop,       // a product falls into the box
    BoxClose,   // the box folds its flaps shut
    Tape,       // one grain of the tape rip, played as the swipe pulls the tape on (TapeRip)
    Stamp,      // the label is stamped on the sealed box
    Coin,       // a money bill reaches the counter: a tick, higher with each of the twenty
    Win,        // the level is won: a short fanfare
    Fail,       // the box was packed wrong: a low two-note sting
    Count
};

inline constexpr int CUE_COUNT = static_cast<int>(Cue::Count);

struct CueRecipe {
    Cue cue;
    std::string_view name;
    float peak;                    // the loudest sample of its sound, 0..1 of full scale
    std::vector<float> (*make)();  // its sound before the mix-down (CueSounds)
};

const std::array<CueRecipe, CUE_COUNT>& CueTable();
const CueRecipe& RecipeOf(Cue cue);
inline std::string_view CueName(Cue cue) {
    return RecipeOf(cue).name;
}
std::optional<Cue> FindCue(std::string_view name);
// The cue's finished sound, mixed down to its peak.
SoundClip MakeSound(Cue cue);
