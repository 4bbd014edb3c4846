#pragma once
// A shape for each product colour, for players who cannot tell the colours apart by hue: shown on the
// choosers, on the products on the table and beside the colour's word in the order list while the
// player has turned the symbols on. The same shape stands for a colour everywhere.
//
// The choice is kept in the preference store under "ColourSymbols" (1: on, 0: off); a missing key,
// or one that holds anything but 1, means off. It is read where the symbols are drawn, so a change
// shows at once.
#include <array>
#include <cstddef>

#include "game/persistence/PrefManager.h"
#include "game/util/EnumController.h"
#include "game/util/EnumExtension.h"

enum class SymbolShape { Circle, Triangle, Square, Diamond };

struct ColourSymbol {
    LevelOrderColorType color;
    SymbolShape shape;
    const char* glyph;  // the shape as a character of the game's font, UTF-8
};

class ColourSymbols {
public:
    static constexpr const char* PREF_KEY = PrefManager::COLOUR_SYMBOLS.key;

    // One row per colour, in the colours' order.
    static constexpr std::array<ColourSymbol, EnumExtension::GetLenght<LevelOrderColorType>()> ROWS{{
        {LevelOrderColorType::Blue, SymbolShape::Circle, "\u25CF"},
        {LevelOrderColorType::Green, SymbolShape::Triangle, "\u25B2"},
        {LevelOrderColorType::Orange, SymbolShape::Square, "\u25A0"},
        {LevelOrderColorType::Yellow, SymbolShape::Diamond, "\u25C6"},
    }};

    // The stored choice: whether the symbols are shown.
    static bool StoredOn();
    static void Store(bool on);

    // The colour's row; a value outside the colours gets the first row.
    static const ColourSymbol& Of(LevelOrderColorType color);
};

consteval bool ColourSymbolRowsInColourOrder() {
    for (size_t i = 0; i < ColourSymbols::ROWS.size(); ++i) {
        if (static_cast<size_t>(ColourSymbols::ROWS[i].color) != i || ColourSymbols::ROWS[i].glyph == nullptr)
            return false;
    }
    return true;
}
static_assert(ColourSymbolRowsInColourOrder(),
              "ColourSymbols::ROWS needs one row per colour, in their order");
