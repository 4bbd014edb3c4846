#pragma once
// The game's app icon, for the home screen of a phone that installs the browser build: a gift box
// tied with a ribbon, painted by the same CPU painter and in the same sticker look as the game's own
// pictures, at any size. Nothing is drawn by hand or shipped as a file: the browser build paints its
// icons with `packline --icon FILE --size N [--maskable]` when it is built.
//
// Plain: a rounded amber tile with transparent corners, the box filling most of it.
// Maskable: the tile's colour to every edge (the phone cuts its own shape out of it) and the box
// inside the middle circle of 40 % of the size in radius, which every such shape keeps.
#include <cstdint>
#include <string>
#include <vector>

namespace AppIcon {
inline constexpr int MIN_SIZE = 16;    // pixels
inline constexpr int MAX_SIZE = 2048;  // pixels
// Radius of the circle that a maskable icon's picture keeps inside, as a fraction of its size.
inline constexpr float SAFE_RADIUS = 0.4f;

// `size` x `size` RGBA8 pixels, straight alpha, rows top to bottom (as a PNG stores them).
std::vector<uint8_t> Paint(int size, bool maskable);

// Paints the icon and writes it as a PNG with its alpha channel. False, with `problem` saying why,
// when the size is out of range or the file cannot be written whole.
bool Write(const std::string& path, int size, bool maskable, std::string& problem);
}  // namespace AppIcon
