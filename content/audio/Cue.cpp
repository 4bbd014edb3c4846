/*
 * Keeps one constant row per cue and answers from it: by enum value as a direct index, by name
 * through a linear search. MakeSound runs the row's recipe on each call and passes the raw
 * samples, with the row's peak, to synth::Finish.
 */
#include "content/audio/Cue.h"

#include "content/audio/CueSounds.h"
#include "content/audio/Synth.h"

namespace {
constexpr std::array<CueRecipe, CUE_COUNT> CUES{{
    {Cue::Pick, "pick", 0.35f, cuesounds::Pick},
    {Cue::WrongPick, "wrongPick", 0.28f, cuesounds::WrongPick},
    {Cue::Undo, "undo", 0.35f, cuesounds::Undo},
    {Cue::TabBought, "tabBought", 0.45f, cuesounds::TabBought},
    {Cue::TabLocked, "tabLocked", 0.45f, cuesounds::TabLocked},
    {Cue::PickUp, "pickUp", 0.25f, cuesounds::PickUp},
    {Cue::Land, "land", 0.35f, cuesounds::Land},
    {Cue::Drop, "drop", 0.45f, cuesounds::Drop},
    {Cue::BoxClose, "boxClose", 0.45f, cuesounds::BoxClose},
    {Cue::Tape, "tape", 0.25f, cuesounds::Tape},
    {Cue::Stamp, "stamp", 0.45f, cuesounds::Stamp},
    {Cue::Coin, "coin", 0.30f, cuesounds::Coin},
    {Cue::Win, "win", 0.50f, cuesounds::Win},
    {Cue::Fail, "fail", 0.38f, cuesounds::Fail},
}};

// Checked at compile time because RecipeOf indexes by enum value: with WrongPick and Undo swapped,
// row 1 would hold cue 2 and the build stops.
constexpr bool RowsInEnumOrder() {
    for (int i = 0; i < CUE_COUNT; ++i) {
        if (static_cast<int>(CUES[i].cue) != i) return false;
    }
    return true;
}
static_assert(RowsInEnumOrder(), "one row per cue, in the order of the enum");
}  // namespace

const std::array<CueRecipe, CUE_COUNT>& CueTable() {
    return CUES;
}

// Cue::Count must not be passed: its value, 14, is one past the last row.
const CueRecipe& RecipeOf(Cue cue) {
    return CUES[static_cast<int>(cue)];
}

// Matches the whole name, case included; an unknown name gives nullopt.
std::optional<Cue> FindCue(std::string_view name) {
    for (const CueRecipe& recipe : CUES) {
        if (recipe.name == name) return recipe.cue;
    }
    return std::nullopt;
}

SoundClip MakeSound(Cue cue) {
    const CueRecipe& recipe = RecipeOf(cue);
    return synth::Finish(recipe.make(), recipe.peak);
}
