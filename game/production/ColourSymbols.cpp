/*
 * Reads and writes the symbols choice through PrefManager and finds a colour's row by using its
 * value as index, which the compile-time check on the row order makes valid.
 */
#include "game/production/ColourSymbols.h"

#include "game/persistence/PrefManager.h"

bool ColourSymbols::StoredOn() {
    return PrefManager::IsOn(PrefManager::COLOUR_SYMBOLS);
}

void ColourSymbols::Store(bool on) {
    PrefManager::SetOn(PrefManager::COLOUR_SYMBOLS, on);
}

const ColourSymbol& ColourSymbols::Of(LevelOrderColorType color) {
    const auto index = static_cast<size_t>(color);
    return index < ROWS.size() ? ROWS[index] : ROWS.front();
}
