#pragma once
// How large the order list and the tab captions are drawn: the player's choice of two steps, kept in
// the preference store under "TextSize" (0: normal, 1: large). A missing key, or one that holds
// anything else, means normal. It is read where the text is laid out, so a change shows at once.
#include <cstdint>

#include "game/persistence/PrefManager.h"

class TextSize {
public:
    static constexpr const char* PREF_KEY = PrefManager::LARGE_TEXT.key;
    static constexpr int32_t NORMAL = 0;
    static constexpr int32_t LARGE = 1;

    // NORMAL or LARGE.
    static int32_t Stored();
    static bool Large() { return Stored() == LARGE; }
    // Stores `step`; anything but LARGE stores NORMAL.
    static void Store(int32_t step);
};
