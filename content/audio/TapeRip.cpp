/*
 * Turns the tape head's position into a share of the pull, then into whole grains, and raises a
 * cue only when that number passes the furthest one kept.
 */
#include "content/audio/TapeRip.h"

#include <algorithm>
#include <cmath>

#include "content/audio/Sounds.h"
#include "game/table/BoxGeometry.h"

float TapeRip::Progress(float headLocalX) {
    const float along =
        (headLocalX - BoxGeometry::TAPE_START_X) / (BoxGeometry::TAPE_SEAL_X - BoxGeometry::TAPE_START_X);
    return std::clamp(along, 0.0f, 1.0f);
}

bool TapeRip::Follow(float progress) {
    if (!std::isfinite(progress)) return false;
    const int reached = static_cast<int>(std::clamp(progress, 0.0f, 1.0f) * GRAINS);
    if (reached == 0) grains_ = 0;
    if (reached <= grains_) return false;
    grains_ = reached;
    // Progress 0.37 reaches grain 7: one cue at pitch 0.99, even if grains_ was 4.
    const float along = static_cast<float>(reached) / GRAINS;
    Sounds::Raise(Cue::Tape, START_PITCH + (END_PITCH - START_PITCH) * along);
    return true;
}
