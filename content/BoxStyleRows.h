#pragma once
// The box and tape styles sold on the win panel once every tab is bought, one row per style. A
// style's number is its row's position and is what the saves keep (GameData.json's "boxStyle" and
// "ownedBoxStyles", the preference store's "OwnedBoxStyle<number>"), so a row never moves: a new
// style gets its row at the end. Row 0 is the plain box, owned from the start.
#include <array>
#include <glm/glm.hpp>

enum class BoxPattern { None, Dots, Stripes, Stars, Hearts, Zigzag };

struct BoxStyleRow {
    const char* name;
    float price;             // money that buys the style; 0 for the plain box
    glm::vec4 card;          // the cardboard
    glm::vec4 print;         // the print on the front and the tape roll's core
    glm::vec4 tape;          // the tape
    bool stripedTape;        // the tape is printed with bands across it
    BoxPattern pattern;      // printed over the outside of the box
    glm::vec4 patternColor;  // and its colour
};

namespace BoxStyleRows {
// Dearer styles come after cheaper ones; the first costs a few levels' pay once the last tab is bought.
// One style a row, its colours (r, g, b, a) in the order of the struct.
// clang-format off
inline constexpr std::array<BoxStyleRow, 7> ROWS{{
    //  name            price    card                        print                       tape
    //                           striped tape, pattern and its colour
    {"Kraft",          0.0f,    {0.76f, 0.56f, 0.37f, 1.0f}, {0.56f, 0.40f, 0.25f, 1.0f}, {0.93f, 0.80f, 0.56f, 0.75f},
                                false, BoxPattern::None,    {0.00f, 0.00f, 0.00f, 1.0f}},
    {"Snow",           250.0f,  {0.95f, 0.95f, 0.93f, 1.0f}, {0.55f, 0.66f, 0.80f, 1.0f}, {0.30f, 0.55f, 0.95f, 0.85f},
                                false, BoxPattern::None,    {0.00f, 0.00f, 0.00f, 1.0f}},
    {"Cherry Dots",    400.0f,  {0.86f, 0.20f, 0.24f, 1.0f}, {0.60f, 0.10f, 0.14f, 1.0f}, {0.98f, 0.97f, 0.95f, 0.90f},
                                false, BoxPattern::Dots,    {0.99f, 0.96f, 0.92f, 1.0f}},
    {"Mint Stripes",   550.0f,  {0.55f, 0.86f, 0.74f, 1.0f}, {0.26f, 0.58f, 0.48f, 1.0f}, {1.00f, 0.55f, 0.70f, 0.90f},
                                true,  BoxPattern::Stripes, {0.97f, 0.99f, 0.97f, 1.0f}},
    {"Night Stars",    750.0f,  {0.16f, 0.22f, 0.45f, 1.0f}, {0.08f, 0.10f, 0.24f, 1.0f}, {1.00f, 0.80f, 0.25f, 0.90f},
                                false, BoxPattern::Stars,   {1.00f, 0.84f, 0.30f, 1.0f}},
    {"Sweethearts",    1000.0f, {0.98f, 0.70f, 0.80f, 1.0f}, {0.80f, 0.36f, 0.50f, 1.0f}, {0.90f, 0.16f, 0.30f, 0.90f},
                                true,  BoxPattern::Hearts,  {0.90f, 0.18f, 0.34f, 1.0f}},
    {"Gold Zigzag",    1500.0f, {0.17f, 0.16f, 0.18f, 1.0f}, {0.40f, 0.34f, 0.20f, 1.0f}, {0.95f, 0.76f, 0.28f, 0.90f},
                                true,  BoxPattern::Zigzag,  {0.95f, 0.76f, 0.28f, 1.0f}},
}};
// clang-format on
inline constexpr size_t COUNT = ROWS.size();

consteval bool OnlyThePlainBoxIsFree() {
    for (size_t i = 0; i < ROWS.size(); ++i) {
        if ((i == 0) != (ROWS[i].price == 0.0f) || ROWS[i].price < 0.0f) return false;
    }
    return true;
}
static_assert(OnlyThePlainBoxIsFree(),
              "BoxStyleRows::ROWS: the plain box first and free, every other style priced");
}  // namespace BoxStyleRows
