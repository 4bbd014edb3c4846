/*
 * Ownership is asked of the record first and of the preference store only when the record lacks
 * the style.
 */
#include "game/persistence/BoxStyles.h"

#include <algorithm>

#include "game/persistence/GameData.h"
#include "game/persistence/PrefManager.h"

bool BoxStyles::Owns(const GameData& data, int32_t style) {
    if (style == PLAIN) return true;
    if (style < 0) return false;
    const auto& listed = data.ownedBoxStyles;
    return std::find(listed.begin(), listed.end(), style) != listed.end() ||
           PrefManager::IsBoxStyleOwned(style);
}

int32_t BoxStyles::Worn(const GameData& data, int32_t styleCount) {
    const int32_t style = data.boxStyle;
    // With a count of 4, a recorded 4 gives 0, and so does a 2 that neither source lists.
    return style >= 0 && style < styleCount && Owns(data, style) ? style : PLAIN;
}
