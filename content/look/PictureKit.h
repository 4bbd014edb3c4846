#pragma once
// What the game's flat pictures share: the sticker look (a soft shadow and a thick dark outline round
// the whole silhouette, a thin dark edge round each part), the paints its parts are lit with, and
// sprites painted on first use. The product icons and the interface pictures are both drawn with it,
// so a padlock or a coin sits beside a product on the panel as one set.
//
// Icons are designed in a 100 x 100 square of design units centred on the origin (y up); sizes here
// are design units.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/look/IconPainter.h"
#include "platform/render/Sprite.h"

namespace picturekit {

inline constexpr glm::vec4 OUTLINE{0.13f, 0.10f, 0.18f, 1.0f};
inline constexpr glm::vec4 WHITE{0.99f, 0.99f, 0.98f, 1.0f};
inline constexpr glm::vec4 METAL_TOP{0.90f, 0.91f, 0.94f, 1.0f};
inline constexpr glm::vec4 METAL_BOTTOM{0.62f, 0.64f, 0.71f, 1.0f};

inline constexpr float OUTLINE_WIDTH = 3.6f;  // design units around the silhouette
inline constexpr float LINE_WIDTH = 1.6f;     // design units between parts
// The design square with room for the outline and the shadow.
inline constexpr IconRect ICON_VIEW{{-56.0f, -56.0f}, {56.0f, 56.0f}};

// One part of an icon: a shape and its paint; `line` draws a thin dark edge around the part.
struct IconPart {
    IconShape shape;
    IconPaint paint;
    bool line = true;
    bool silhouette = true;
};

// A body colour lit from above: lighter at the top of the part, deeper at its bottom.
inline IconPaint Lit(const IconShape& shape, const glm::vec4& color) {
    const float y0 = shape.Bounds().min.y;
    const float y1 = shape.Bounds().max.y;
    return VerticalGradient(Shade(color, 0.80f), Mix(color, WHITE, 0.18f), y0, y1);
}
inline IconPaint Flat(const glm::vec4& color) {
    return [color](glm::vec2) { return color; };
}
// Brushed silver, lighter at the top of the part.
inline IconPaint Metal(const IconShape& shape) {
    return VerticalGradient(METAL_BOTTOM, METAL_TOP, shape.Bounds().min.y, shape.Bounds().max.y);
}

inline IconPart Part(IconShape shape, IconPaint paint, bool line = true) {
    return IconPart{std::move(shape), std::move(paint), line, true};
}
// Detail painted on top without a dark edge and without widening the silhouette (gloss, print).
inline IconPart Detail(IconShape shape, IconPaint paint) {
    return IconPart{std::move(shape), std::move(paint), false, false};
}

// The sticker look: a soft shadow and a thick outline round the silhouette, then every part with a
// thin dark edge, then the details, in the order given.
void PaintIcon(IconPainter& painter, const std::vector<IconPart>& parts);

// A sprite whose pixels are painted the first time it is drawn: a run without a renderer never
// pays for the painting, and a drawn one only for the pictures it shows.
std::shared_ptr<Sprite> PaintedLater(std::string name, int width, int height, Sprite::Painter paint);

}  // namespace picturekit
