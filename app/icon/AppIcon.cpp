#include "app/icon/AppIcon.h"

#include <algorithm>
#include <utility>

#include "content/look/IconPainter.h"
#include "content/look/PictureKit.h"
#include "platform/storage/OutputFile.h"

// The implementation is compiled once, in app/window/PngFile.cpp.
#include <stb_image_write.h>

using picturekit::Detail;
using picturekit::Flat;
using picturekit::ICON_VIEW;
using picturekit::IconPart;
using picturekit::Lit;
using picturekit::Part;
using picturekit::WHITE;

namespace {
const glm::vec4 TILE{0.95f, 0.70f, 0.24f, 1.0f};  // the page's accent colour (the Play here button)
const glm::vec4 CARDBOARD{0.80f, 0.56f, 0.32f, 1.0f};
const glm::vec4 LID{0.87f, 0.64f, 0.39f, 1.0f};
const glm::vec4 RIBBON{0.88f, 0.24f, 0.30f, 1.0f};
constexpr float TILE_CORNER = 24.0f;  // design units of the 112-unit icon square
// How large the box is drawn: at 1 it spans about 82 x 76 design units round the centre; a maskable
// icon keeps it, outline included, inside its safe circle.
constexpr float PLAIN_SCALE = 1.0f;
constexpr float MASKABLE_SCALE = 0.78f;

// The gift box, centred on the origin, `s` times its design size.
std::vector<IconPart> GiftBox(float s) {
    const auto at = [s](float x, float y) { return glm::vec2(x, y) * s; };
    std::vector<IconPart> parts;
    const IconShape body = IconShape::Box(at(0.0f, -14.0f), at(72.0f, 48.0f), 5.0f * s);
    parts.push_back(Part(body, Lit(body, CARDBOARD)));
    const IconShape lid = IconShape::Box(at(0.0f, 13.0f), at(82.0f, 18.0f), 5.0f * s);
    parts.push_back(Part(lid, Lit(lid, LID)));
    const IconShape band = IconShape::Box(at(0.0f, -5.0f), at(14.0f, 64.0f), 2.0f * s);
    parts.push_back(Part(band, Lit(band, RIBBON)));
    const IconShape bow = IconShape::Circle(at(-11.0f, 29.0f), 9.0f * s)
                              .Union(IconShape::Circle(at(11.0f, 29.0f), 9.0f * s))
                              .Union(IconShape::Circle(at(0.0f, 25.0f), 5.5f * s));
    parts.push_back(Part(bow, Lit(bow, RIBBON)));
    // A glint on the lid, as the game's pictures have.
    parts.push_back(Detail(IconShape::Box(at(-24.0f, 17.0f), at(20.0f, 4.0f), 2.0f * s),
                           Flat({1.0f, 1.0f, 1.0f, 0.35f})));
    return parts;
}
}  // namespace

std::vector<uint8_t> AppIcon::Paint(int size, bool maskable) {
    IconPainter painter(size, size, ICON_VIEW);
    const glm::vec2 half = ICON_VIEW.max;
    const IconShape tile = maskable ? IconShape::Box({0.0f, 0.0f}, 2.0f * half + glm::vec2(4.0f))
                                    : IconShape::Box({0.0f, 0.0f}, 2.0f * half, TILE_CORNER);
    painter.Fill(tile, VerticalGradient(Shade(TILE, 0.86f), Mix(TILE, WHITE, 0.2f), -half.y, half.y));
    picturekit::PaintIcon(painter, GiftBox(maskable ? MASKABLE_SCALE : PLAIN_SCALE));

    const std::vector<uint8_t> bottomUp = painter.Rgba(glm::vec3(TILE));
    const auto stride = static_cast<size_t>(size) * 4;
    std::vector<uint8_t> topDown(bottomUp.size());
    for (size_t row = 0; row < static_cast<size_t>(size); ++row) {
        const auto from = bottomUp.begin() + static_cast<std::ptrdiff_t>((size - 1 - row) * stride);
        std::copy(from, from + static_cast<std::ptrdiff_t>(stride),
                  topDown.begin() + static_cast<std::ptrdiff_t>(row * stride));
    }
    return topDown;
}

bool AppIcon::Write(const std::string& path, int size, bool maskable, std::string& problem) {
    if (size < MIN_SIZE || size > MAX_SIZE) {
        problem = "an icon is " + std::to_string(MIN_SIZE) + " to " + std::to_string(MAX_SIZE) +
                  " pixels wide, not " + std::to_string(size);
        return false;
    }
    std::vector<uint8_t> pixels = Paint(size, maskable);
    // Encoded in memory and written by us: stb's own file writer does not check its writes.
    std::string png;
    const auto append = [](void* to, void* data, int bytes) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<size_t>(bytes));
    };
    if (stbi_write_png_to_func(append, &png, size, size, 4, pixels.data(), size * 4) == 0) {
        problem = "the picture could not be encoded";
        return false;
    }
    const bool written = OutputFile::Write(path, png, problem);
    return written;
}
