/*
 * Reads the setting afresh on every call and picks the ease or the time from it: with reduced
 * motion on, 1 second becomes 0.4.
 */
#include "game/util/Motion.h"

#include "game/persistence/PrefManager.h"

bool Motion::Reduced() {
    return PrefManager::IsOn(PrefManager::REDUCED_MOTION);
}

Ease Motion::PopIn() {
    return Reduced() ? Ease::OutQuad : Ease::OutBack;
}

Ease Motion::FoldAway() {
    return Reduced() ? Ease::InQuad : Ease::InBack;
}

float Motion::Shortened(float seconds) {
    return Reduced() ? seconds * SHORTENED : seconds;
}
