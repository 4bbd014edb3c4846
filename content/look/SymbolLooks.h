#pragma once
// The looks of the colour symbols (game/production/ColourSymbols.h): a badge, a white disc with a dark
// rim, carrying the colour's shape in dark ink, so that it reads on any product colour and in grey.
// Made on first use and kept for the whole run (see Look.h).
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "game/production/ColourSymbols.h"

class Mesh;
class Sprite;

// The shape's outline in a badge of radius 1 (y up, counter-clockwise), all within 0.7 of it: sized so
// that any two differ in well over a quarter of the ink they cover together, which tells them apart
// at a glance (the circle smallest, as the square's corners and the diamond's points stand out
// beyond it). A circle comes as `circleSegments` corners.
std::vector<glm::vec2> SymbolOutline(SymbolShape shape, int circleSegments = 40);

// The badge as a flat picture on a transparent square, for the choosers.
std::shared_ptr<Sprite> SymbolPicture(LevelOrderColorType color);
inline constexpr int SYMBOL_PICTURE_PIXELS = 96;

// The badge as a thin disc lying in the x-z plane, facing +y, standing on y = 0, of radius
// SYMBOL_MARK_RADIUS world units: the mark on a product. Its colours are vertex colours over a white
// material (white face, dark rim and shape).
std::shared_ptr<Mesh> SymbolMesh(LevelOrderColorType color);
inline constexpr float SYMBOL_MARK_RADIUS = 0.08f;
