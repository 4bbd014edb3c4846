#include "game/production/ColourSymbols.h"

#include "platform/storage/PlayerPrefs.h"

bool ColourSymbols::StoredOn() {
    return PlayerPrefs::GetInt(PREF_KEY, 0) == 1;
}

void ColourSymbols::Store(bool on) {
    PlayerPrefs::SetInt(PREF_KEY, on ? 1 : 0);
}

const ColourSymbol& ColourSymbols::Of(LevelOrderColorType color) {
    const auto index = static_cast<size_t>(color);
    return index < ROWS.size() ? ROWS[index] : ROWS.front();
}
