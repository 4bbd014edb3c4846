/*
 * Makes a colour's badge in two forms from one outline: a flat sprite and a thin mesh.
 * SymbolOutline gives each shape as points in a unit badge, which SymbolPicture and SymbolMesh
 * scale to their own sizes; only the picture's circle is drawn as a true circle instead. Both look
 * in a static cache slot chosen by Index and build only when it is empty, so later calls for the
 * same colour share one object.
 */
#include "content/look/SymbolLooks.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "content/look/MeshKit.h"
#include "content/look/PictureKit.h"
#include "platform/render/Mesh.h"
#include "platform/render/Sprite.h"

using namespace picturekit;

namespace {
constexpr float PICTURE_BADGE_RADIUS = 46.0f;  // design units
constexpr float CIRCLE_RADIUS = 0.44f;         // of the badge's radius
// The mark's layers, world units: the rim's disc, the white face on it and the shape on that.
constexpr float RIM_HEIGHT = 0.006f;
constexpr float FACE_HEIGHT = 0.004f;
constexpr float SHAPE_HEIGHT = 0.003f;
constexpr float FACE_RADIUS = 0.85f;  // of the badge's radius: the rest is rim
constexpr float INK_SHADE = 0.12f;    // vertex colour of the rim and the shape

// Goes through the table row rather than casting the argument, so the slot belongs to the row
// whose looks are built. Each row's colour value must stay below ROWS.size(), the length of both
// caches.
size_t Index(LevelOrderColorType color) {
    return static_cast<size_t>(ColourSymbols::Of(color).color);
}
}  // namespace

std::vector<glm::vec2> SymbolOutline(SymbolShape shape, int circleSegments) {
    switch (shape) {
        case SymbolShape::Circle: {
            std::vector<glm::vec2> corners;
            for (int i = 0; i < circleSegments; ++i) {
                // Steps round from angle 0 without repeating the first corner: with 40 segments
                // each step is 9 degrees and corner 10 lands at (0, 0.44).
                const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) /
                                static_cast<float>(circleSegments);
                corners.emplace_back(CIRCLE_RADIUS * std::cos(a), CIRCLE_RADIUS * std::sin(a));
            }
            return corners;
        }
        case SymbolShape::Triangle:
            // Its centre of area on the badge's centre.
            return {{-0.6f, -0.36f}, {0.6f, -0.36f}, {0.0f, 0.68f}};
        case SymbolShape::Square:
            return {{-0.48f, -0.48f}, {0.48f, -0.48f}, {0.48f, 0.48f}, {-0.48f, 0.48f}};
        case SymbolShape::Diamond:
            return {{0.0f, -0.66f}, {0.66f, 0.0f}, {0.0f, 0.66f}, {-0.66f, 0.0f}};
    }
    // Reached only by a value with no case above; the outline is then empty.
    return {};
}

std::shared_ptr<Sprite> SymbolPicture(LevelOrderColorType color) {
    static std::array<std::shared_ptr<Sprite>, ColourSymbols::ROWS.size()> cache;
    // A reference to the slot, so the assignment below fills the cache itself.
    std::shared_ptr<Sprite>& sprite = cache[Index(color)];
    if (sprite) return sprite;
    const ColourSymbol& symbol = ColourSymbols::Of(color);
    sprite =
        PaintedLater("Colour Symbol " + EnumExtension::ToDescription(symbol.color), SYMBOL_PICTURE_PIXELS,
                     SYMBOL_PICTURE_PIXELS, [shape = symbol.shape] {
                         IconPainter painter(SYMBOL_PICTURE_PIXELS, SYMBOL_PICTURE_PIXELS, ICON_VIEW);
                         const IconShape badge = IconShape::Circle({0.0f, 0.0f}, PICTURE_BADGE_RADIUS);
                         IconShape mark;
                         if (shape == SymbolShape::Circle) {
                             mark = IconShape::Circle({0.0f, 0.0f}, CIRCLE_RADIUS * PICTURE_BADGE_RADIUS);
                         } else {
                             std::vector<glm::vec2> corners = SymbolOutline(shape);
                             // From badge radius 1 to design units: the diamond's top at 0.66 ends
                             // up 30.36 above the centre.
                             for (glm::vec2& corner : corners) corner *= PICTURE_BADGE_RADIUS;
                             mark = IconShape::Polygon(std::move(corners));
                         }
                         PaintIcon(painter, {Part(badge, Flat(WHITE)), Detail(mark, Flat(OUTLINE))});
                         return painter.Rgba(glm::vec3(OUTLINE));
                     });
    return sprite;
}

std::shared_ptr<Mesh> SymbolMesh(LevelOrderColorType color) {
    static std::array<std::shared_ptr<Mesh>, ColourSymbols::ROWS.size()> cache;
    std::shared_ptr<Mesh>& mesh = cache[Index(color)];
    if (mesh) return mesh;
    const glm::vec4 ink(INK_SHADE, INK_SHADE, INK_SHADE, 1.0f);
    const glm::vec4 white(1.0f);
    mesh = std::make_shared<Mesh>();
    mesh->Append(*Mesh::Cylinder(SYMBOL_MARK_RADIUS, RIM_HEIGHT, 32),
                 meshkit::Pose({0.0f, 0.5f * RIM_HEIGHT, 0.0f}), ink);
    // Sunk 0.001 into the rim so that no gap shows: it spans y 0.005 to 0.009, and the shape
    // stands on it from 0.009 to 0.012.
    mesh->Append(*Mesh::Cylinder(FACE_RADIUS * SYMBOL_MARK_RADIUS, FACE_HEIGHT, 32),
                 meshkit::Pose({0.0f, RIM_HEIGHT + 0.5f * FACE_HEIGHT - 0.001f, 0.0f}), white);
    // The outline is drawn y up; lying down, up on the picture is toward the far side (-z).
    std::vector<glm::vec2> cornersXZ;
    for (const glm::vec2& corner : SymbolOutline(ColourSymbols::Of(color).shape)) {
        // Turning y into -z keeps the corners counter-clockwise seen from above: the triangle's
        // tip (0, 0.68) goes to (0, -0.0544).
        cornersXZ.emplace_back(corner.x * SYMBOL_MARK_RADIUS, -corner.y * SYMBOL_MARK_RADIUS);
    }
    mesh->Append(*meshkit::Prism(cornersXZ, SHAPE_HEIGHT),
                 meshkit::Pose({0.0f, RIM_HEIGHT + FACE_HEIGHT + 0.5f * SHAPE_HEIGHT - 0.001f, 0.0f}), ink);
    return mesh;
}
