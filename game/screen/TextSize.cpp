/*
 * Maps the two text steps onto one on/off preference, with large as on.
 */
#include "game/screen/TextSize.h"

#include "game/persistence/PrefManager.h"

int32_t TextSize::Stored() {
    return PrefManager::IsOn(PrefManager::LARGE_TEXT) ? LARGE : NORMAL;
}

void TextSize::Store(int32_t step) {
    PrefManager::SetOn(PrefManager::LARGE_TEXT, step == LARGE);
}
