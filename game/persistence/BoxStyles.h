#pragma once
// Which box styles the player owns and which one the box wears, read from the game data record and
// the preference store together: a style listed in either is owned (the store commits a purchase
// with its money, the file may lag behind it), and the plain box always is.
#include <cstdint>

struct GameData;

namespace BoxStyles {
inline constexpr int32_t PLAIN = 0;

bool Owns(const GameData& data, int32_t style);
// The style the box wears among `styleCount` styles: the recorded one when it is a known style that
// is owned, else the plain box.
int32_t Worn(const GameData& data, int32_t styleCount);
}  // namespace BoxStyles
