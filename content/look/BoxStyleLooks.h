#pragma once
// The looks of the box styles (content/BoxStyleRows.h): their materials, the patterns printed on the
// box, the striped tape and the swatch pictures of the win panel. Made on first use and kept for the
// whole run (see Look.h).
#include <cstddef>
#include <glm/glm.hpp>
#include <memory>

#include "content/BoxStyleRows.h"

class Material;
class Mesh;
class Sprite;

struct BoxStyleMaterials {
    Material* card = nullptr;
    Material* print = nullptr;
    Material* tape = nullptr;      // the finished strip: light and a little see-through
    Material* tapeRoll = nullptr;  // the tape wound on its roll, opaque
    Material* pattern = nullptr;   // the pattern printed on the card
};
// The plain box's are the scene's own surfaces (LookMaterials.h).
BoxStyleMaterials StyleMaterials(size_t style);

// The finished tape printed with bands across it, the same size as the plain strip.
std::shared_ptr<const Mesh> StripedTapeMesh();

// The pattern as thin shapes lying in the x-z plane (thickness along y, centred on y = 0), spread over
// `area` (x by z) around the origin and kept inside it; empty for BoxPattern::None.
std::shared_ptr<const Mesh> BoxPatternMesh(BoxPattern pattern, glm::vec2 area);

// The style's swatch: a small closed box in the style's card, tape and pattern, on a transparent
// square.
std::shared_ptr<Sprite> StyleSwatchPicture(size_t style);
