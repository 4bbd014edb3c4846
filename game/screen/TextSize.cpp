#include "game/screen/TextSize.h"

#include "platform/storage/PlayerPrefs.h"

int32_t TextSize::Stored() {
    return PlayerPrefs::GetInt(PREF_KEY, NORMAL) == LARGE ? LARGE : NORMAL;
}

void TextSize::Store(int32_t step) {
    PlayerPrefs::SetInt(PREF_KEY, step == LARGE ? LARGE : NORMAL);
}
