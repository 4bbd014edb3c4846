#pragma once
// The recipes of the game's sounds, one per cue (Cue.h gives each its level). Each returns the raw
// samples; nothing here is recorded, everything is made from tones, partials and noise (Synth.h).
#include "content/audio/Synth.h"

namespace cuesounds {
synth::Samples Pick();
synth::Samples WrongPick();
synth::Samples Undo();
synth::Samples TabBought();
synth::Samples TabLocked();
synth::Samples PickUp();
synth::Samples Land();
synth::Samples Drop();
synth::Samples BoxClose();
synth::Samples Tape();
synth::Samples Stamp();
synth::Samples Coin();
synth::Samples Win();
synth::Samples Fail();
}  // namespace cuesounds
