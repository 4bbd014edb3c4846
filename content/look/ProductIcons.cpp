// The pictures of the product kinds: a kind's icon in a product colour on its chooser button, and
// in the tabs' violet on its group tab. Painted on the CPU so that they exist without a GPU (headless
// runs and tests use the same pictures as the window), in the sticker look of PictureKit.h, so that
// kind and colour read at a glance on a small screen.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/look/IconPainter.h"
#include "content/look/Look.h"
#include "content/look/PictureKit.h"
#include "game/util/EnumController.h"
#include "platform/render/Sprite.h"

using picturekit::Detail;
using picturekit::Flat;
using picturekit::ICON_VIEW;
using picturekit::IconPart;
using picturekit::Lit;
using picturekit::Metal;
using picturekit::OUTLINE;
using picturekit::PaintedLater;
using picturekit::PaintIcon;
using picturekit::Part;
using picturekit::WHITE;

namespace {
const glm::vec4 BLACK_TOP{0.30f, 0.30f, 0.35f, 1.0f};
const glm::vec4 BLACK_BOTTOM{0.12f, 0.12f, 0.15f, 1.0f};
const glm::vec4 PLASTIC{0.24f, 0.25f, 0.30f, 1.0f};
const glm::vec4 GLOSS{1.0f, 1.0f, 1.0f, 0.45f};
// Open tabs show their kind in a violet that no product wears, so a tab never hints at a colour.
const glm::vec4 TAB_ACCENT{0.56f, 0.36f, 0.92f, 1.0f};

// The gradient spans the part's own height, so a black part shows light from above just as Lit
// does for colours.
IconPaint BlackPaint(const IconShape& shape) {
    return VerticalGradient(BLACK_BOTTOM, BLACK_TOP, shape.Bounds().min.y, shape.Bounds().max.y);
}
// A screen: the body colour sunk almost to black, so the device keeps its colour even when off.
glm::vec4 ScreenColor(const glm::vec4& main) {
    // Darkens the body colour first, then pulls it just over half way to a fixed blue-black, so
    // the screens end close together but keep a trace of their own colour.
    return Mix(Shade(main, 0.30f), glm::vec4(0.07f, 0.08f, 0.13f, 1.0f), 0.55f);
}

std::vector<IconPart> HeadPhoneIcon(const glm::vec4& main) {
    std::vector<IconPart> parts;
    const IconShape band = IconShape::Arc({0.0f, -4.0f}, 31.0f, 10.0f, 0.0f, 180.0f);
    parts.push_back(Part(band, Lit(band, main)));
    parts.push_back(Detail(IconShape::Arc({0.0f, -4.0f}, 31.0f, 3.0f, 60.0f, 120.0f), Flat(GLOSS)));
    const IconShape pad = IconShape::Arc({0.0f, -4.0f}, 24.5f, 4.5f, 45.0f, 135.0f);
    parts.push_back(Part(pad, Flat(PLASTIC)));
    // Builds the left and right ear from the same numbers. The cup comes after the cushion because
    // it covers the cushion's outer 2.5 units; it also hides the end of the band, which stops at y
    // -4.
    for (float side : {-1.0f, 1.0f}) {
        const IconShape cushion = IconShape::Box({side * 20.0f, -16.0f}, {9.0f, 30.0f}, 4.0f);
        parts.push_back(Part(cushion, Flat(PLASTIC)));
        const IconShape cup = IconShape::Box({side * 32.0f, -16.0f}, {20.0f, 38.0f}, 8.0f);
        parts.push_back(Part(cup, Lit(cup, main)));
        // The gloss is moved by -4 and not by side * -4, so the light comes from the left on both
        // cups: at x -36 and x 28.
        parts.push_back(
            Detail(IconShape::Box({side * 32.0f - 4.0f, -10.0f}, {4.5f, 18.0f}, 2.25f), Flat(GLOSS)));
    }
    return parts;
}

std::vector<IconPart> NailPolishIcon(const glm::vec4& main) {
    std::vector<IconPart> parts;
    const IconShape cap = IconShape::Box({0.0f, 29.0f}, {20.0f, 34.0f}, 4.0f);
    parts.push_back(Part(cap, BlackPaint(cap)));
    parts.push_back(
        Detail(IconShape::Box({-4.5f, 30.0f}, {3.5f, 24.0f}, 1.75f), Flat({1.0f, 1.0f, 1.0f, 0.25f})));
    // The neck reaches 1.5 units up behind the cap's lower end and stops 1.5 above the bottle. The
    // outline grows 3.6 units from both parts, so it fills that slit with dark and nothing shows
    // through.
    const IconShape neck = IconShape::Box({0.0f, 10.5f}, {26.0f, 6.0f}, 2.0f);
    parts.push_back(Part(neck, Metal(neck)));
    const IconShape bottle = IconShape::Box({0.0f, -18.0f}, {54.0f, 48.0f}, 13.0f);
    parts.push_back(Part(bottle, Lit(bottle, main)));
    parts.push_back(Detail(IconShape::Box({-15.0f, -15.0f}, {6.0f, 30.0f}, 3.0f), Flat(GLOSS)));
    parts.push_back(Detail(IconShape::Circle({-15.0f, 5.0f}, 2.6f), Flat(GLOSS)));
    return parts;
}

std::vector<IconPart> LipstickIcon(const glm::vec4& main) {
    std::vector<IconPart> parts;
    // The tip is slanted, from y 43 on the left down to 30 on the right. Once grown, the lower end
    // sits at y 6 and disappears behind the sleeve, which reaches up to 9.
    const IconShape bullet =
        IconShape::Polygon({{-9.0f, 8.0f}, {9.0f, 8.0f}, {9.0f, 30.0f}, {-9.0f, 43.0f}}).Grown(2.0f);
    parts.push_back(Part(bullet, Lit(bullet, Mix(main, WHITE, 0.08f))));
    parts.push_back(Detail(IconShape::Capsule({-5.0f, 12.0f}, {-5.0f, 36.0f}, 3.0f), Flat(GLOSS)));
    const IconShape sleeve = IconShape::Box({0.0f, 3.0f}, {28.0f, 12.0f}, 2.0f);
    parts.push_back(Part(sleeve, Metal(sleeve)));
    const IconShape caseBody = IconShape::Box({0.0f, -27.0f}, {32.0f, 42.0f}, 4.0f);
    parts.push_back(Part(caseBody, Lit(caseBody, Shade(main, 0.82f))));
    const IconShape band = IconShape::Box({0.0f, -6.5f}, {34.0f, 5.0f}, 1.5f);
    parts.push_back(Part(band, Metal(band)));
    parts.push_back(Detail(IconShape::Box({-8.5f, -28.0f}, {4.5f, 32.0f}, 2.25f), Flat(GLOSS)));
    return parts;
}

std::vector<IconPart> NecklaceIcon(const glm::vec4& main) {
    std::vector<IconPart> parts;
    const glm::vec2 centre{0.0f, 6.0f};
    constexpr float RADIUS = 32.0f;
    const IconShape chain = IconShape::Arc(centre, RADIUS, 3.2f, 28.0f, 152.0f);
    parts.push_back(Part(chain, Metal(chain)));
    const IconShape clasp = IconShape::Circle(centre + glm::vec2(0.0f, RADIUS), 3.6f);
    parts.push_back(Part(clasp, Metal(clasp)));
    // Beads hang round the lower loop; the bottom one gives way to the pendant's bail.
    constexpr int BEADS = 15;
    for (int i = 0; i < BEADS; ++i) {
        // Dividing by BEADS - 1 puts a bead at both ends of the sweep, with steps of about 15.4
        // degrees. With 15 beads, i = 7 falls on 162 + 108 = 270 degrees, the very bottom. BEADS
        // must stay odd, or the skipped bead is no longer the one above the pendant.
        const float angle = glm::radians(162.0f + 216.0f * static_cast<float>(i) / (BEADS - 1));
        if (i == BEADS / 2) continue;
        const glm::vec2 at = centre + RADIUS * glm::vec2(std::cos(angle), std::sin(angle));
        const IconShape bead = IconShape::Circle(at, 5.4f);
        parts.push_back(Part(bead, Lit(bead, main)));
        parts.push_back(
            Detail(IconShape::Circle(at + glm::vec2(-1.6f, 1.8f), 1.7f), Flat({1.0f, 1.0f, 1.0f, 0.6f})));
    }
    const glm::vec2 bail = centre + glm::vec2(0.0f, -RADIUS);
    const IconShape bailShape = IconShape::Ring(bail, 3.2f, 2.6f);
    parts.push_back(Part(bailShape, Metal(bailShape)));
    // The whole stone hangs from this value: the bail is at y -26, the stone's top at -30 and its
    // tip at -51. With the outline that makes -54.6, close to the view's border at -56, so the
    // pendant has hardly any room to grow.
    const float top = bail.y - 4.0f;
    const IconShape crown =
        IconShape::Polygon({{-11.0f, top - 5.0f}, {-6.0f, top}, {6.0f, top}, {11.0f, top - 5.0f}});
    const IconShape pavilion =
        IconShape::Polygon({{-11.0f, top - 5.0f}, {11.0f, top - 5.0f}, {0.0f, top - 21.0f}});
    // Both halves of the stone form one part, so no dark edge crosses it where they meet. The
    // facets follow as details, shrunk a little so that a thin line of the plain colour separates
    // them.
    parts.push_back(Part(crown.Union(pavilion), Flat(main)));
    parts.push_back(Detail(crown.Grown(-0.8f), Flat(Mix(main, WHITE, 0.35f))));
    parts.push_back(Detail(
        IconShape::Polygon({{0.0f, top - 5.0f}, {11.0f, top - 5.0f}, {0.0f, top - 21.0f}}).Grown(-0.8f),
        Flat(Shade(main, 0.75f))));
    return parts;
}

std::vector<IconPart> PhoneIcon(const glm::vec4& main) {
    std::vector<IconPart> parts;
    const IconShape button = IconShape::Box({29.0f, 16.0f}, {4.0f, 14.0f}, 1.5f);
    parts.push_back(Part(button, Flat(Shade(main, 0.7f))));
    const IconShape body = IconShape::Box({0.0f, 0.0f}, {54.0f, 94.0f}, 11.0f);
    parts.push_back(Part(body, Lit(body, main)));
    const IconShape screen = IconShape::Box({0.0f, 0.0f}, {42.0f, 74.0f}, 6.0f);
    const glm::vec4 screenColor = ScreenColor(main);
    // The gradient's ends are the screen's half height, 74 / 2 = 37, written out; they have to
    // change together with the box.
    parts.push_back(
        Part(screen, VerticalGradient(screenColor, Mix(screenColor, WHITE, 0.12f), -37.0f, 37.0f)));
    const IconShape glare =
        IconShape::Polygon({{-21.0f, -2.0f}, {-21.0f, 14.0f}, {21.0f, 34.0f}, {21.0f, 18.0f}});
    // The glare's right end reaches y 34, outside the curve of the screen's rounded corner, so the
    // clip is needed to keep it off the frame.
    parts.push_back(Detail(glare.Intersect(screen), Flat({1.0f, 1.0f, 1.0f, 0.14f})));
    parts.push_back(Detail(IconShape::Capsule({-6.0f, 42.0f}, {6.0f, 42.0f}, 3.0f), Flat(OUTLINE)));
    parts.push_back(
        Detail(IconShape::Capsule({-8.0f, -42.0f}, {8.0f, -42.0f}, 2.6f), Flat(Shade(main, 0.55f))));
    return parts;
}

std::vector<IconPart> RingIcon(const glm::vec4& main) {
    std::vector<IconPart> parts;
    const IconShape band = IconShape::Ring({0.0f, -14.0f}, 27.0f, 10.0f);
    parts.push_back(Part(band, Metal(band)));
    parts.push_back(
        Detail(IconShape::Arc({0.0f, -14.0f}, 27.0f, 3.0f, 200.0f, 250.0f), Flat({1.0f, 1.0f, 1.0f, 0.7f})));
    // Sits across the top of the band, and the stone then covers its middle. The stone's lower tip
    // at y 0 hangs into the ring's opening, which begins at y 8.
    const IconShape setting = IconShape::Box({0.0f, 13.0f}, {24.0f, 7.0f}, 2.5f);
    parts.push_back(Part(setting, Metal(setting)));
    const IconShape crown =
        IconShape::Polygon({{-22.0f, 22.0f}, {-12.0f, 36.0f}, {12.0f, 36.0f}, {22.0f, 22.0f}});
    const IconShape pavilion = IconShape::Polygon({{-22.0f, 22.0f}, {22.0f, 22.0f}, {0.0f, 0.0f}});
    parts.push_back(Part(crown.Union(pavilion), Flat(main)));
    parts.push_back(Detail(crown.Grown(-0.9f), Flat(Mix(main, WHITE, 0.35f))));
    parts.push_back(Detail(IconShape::Polygon({{-6.0f, 22.0f}, {0.0f, 36.0f}, {6.0f, 22.0f}}).Grown(-0.6f),
                           Flat(Mix(main, WHITE, 0.6f))));
    parts.push_back(Detail(IconShape::Polygon({{0.0f, 22.0f}, {22.0f, 22.0f}, {0.0f, 0.0f}}).Grown(-0.9f),
                           Flat(Shade(main, 0.72f))));
    // A sparkle on the stone.
    const glm::vec2 star{10.0f, 30.5f};
    // Two crossed rhombi, each 10 units long. Centred here, the sparkle just fits inside the
    // crown, whose top is at y 36.
    parts.push_back(
        Detail(IconShape::Polygon({star + glm::vec2(0, 5), star + glm::vec2(1.3f, 0), star + glm::vec2(0, -5),
                                   star + glm::vec2(-1.3f, 0)})
                   .Union(IconShape::Polygon({star + glm::vec2(5, 0), star + glm::vec2(0, 1.3f),
                                              star + glm::vec2(-5, 0), star + glm::vec2(0, -1.3f)})),
               Flat(WHITE)));
    return parts;
}

std::vector<IconPart> NotebookIcon(const glm::vec4& main) {
    std::vector<IconPart> parts;
    // Same size as the cover but 4 units further right and lower, so a white strip of pages shows
    // along those two sides once the cover lies on top.
    const IconShape pages = IconShape::Box({5.0f, -4.0f}, {64.0f, 86.0f}, 5.0f);
    parts.push_back(Part(pages, Flat(WHITE)));
    const IconShape cover = IconShape::Box({1.0f, 0.0f}, {64.0f, 86.0f}, 5.0f);
    parts.push_back(Part(cover, Lit(cover, main)));
    const IconShape band = IconShape::Box({24.0f, 0.0f}, {5.0f, 86.0f}, 0.0f);
    parts.push_back(Detail(band.Intersect(cover), Flat(Shade(main, 0.62f))));
    const IconShape label = IconShape::Box({2.0f, 20.0f}, {30.0f, 17.0f}, 3.0f);
    parts.push_back(Part(label, Flat(WHITE)));
    parts.push_back(
        Detail(IconShape::Capsule({-7.0f, 23.0f}, {11.0f, 23.0f}, 2.4f), Flat({0.55f, 0.55f, 0.6f, 1.0f})));
    parts.push_back(
        Detail(IconShape::Capsule({-7.0f, 17.0f}, {5.0f, 17.0f}, 2.4f), Flat({0.55f, 0.55f, 0.6f, 1.0f})));
    // Seven loops 11 units apart, from y -33 to 33, symmetrical about the middle of the cover.
    // Each runs from x -37 to -25.5 and so wraps over the cover's left edge at x -31.
    for (int i = 0; i < 7; ++i) {
        const float y = -33.0f + 11.0f * static_cast<float>(i);
        parts.push_back(Detail(IconShape::Circle({-25.5f, y}, 2.2f), Flat(OUTLINE)));
        const IconShape loop = IconShape::Capsule({-37.0f, y}, {-25.5f, y}, 4.6f);
        parts.push_back(Part(loop, Metal(loop)));
    }
    return parts;
}

std::vector<IconPart> LaptopIcon(const glm::vec4& main) {
    std::vector<IconPart> parts;
    const IconShape lid = IconShape::Box({0.0f, 15.0f}, {76.0f, 52.0f}, 5.0f);
    parts.push_back(Part(lid, Lit(lid, main)));
    const IconShape display = IconShape::Box({0.0f, 16.0f}, {66.0f, 42.0f}, 3.0f);
    const glm::vec4 screenColor = ScreenColor(main);
    // As on the phone, the ends repeat the display's own range: 16 minus and plus half of 42 gives
    // -5 and 37.
    parts.push_back(
        Part(display, VerticalGradient(screenColor, Mix(screenColor, WHITE, 0.12f), -5.0f, 37.0f)));
    const IconShape glare =
        IconShape::Polygon({{-33.0f, 8.0f}, {-33.0f, 20.0f}, {33.0f, 40.0f}, {33.0f, 28.0f}});
    parts.push_back(Detail(glare.Intersect(display), Flat({1.0f, 1.0f, 1.0f, 0.12f})));
    // Wider at the front than at the back, so it reads as a surface lying flat. Grown by 1.5, its
    // back edge rises to y -10.5 and covers the lid's lower edge at -11.
    const IconShape deck =
        IconShape::Polygon({{-37.0f, -12.0f}, {37.0f, -12.0f}, {47.0f, -28.0f}, {-47.0f, -28.0f}})
            .Grown(1.5f);
    parts.push_back(Part(deck, Flat(Mix(main, WHITE, 0.12f))));
    const IconShape keys =
        IconShape::Polygon({{-30.0f, -14.5f}, {30.0f, -14.5f}, {34.0f, -21.0f}, {-34.0f, -21.0f}});
    parts.push_back(Part(keys, Flat(PLASTIC)));
    for (int row = 0; row < 2; ++row) {
        const float y = -16.3f - 3.0f * static_cast<float>(row);
        const float half = 28.0f + 2.0f * static_cast<float>(row);
        for (int k = 0; k < 9; ++k) {
            // Spreads nine keys evenly, the outer ones centred 2 units inside the row's ends: the
            // back row runs from -26 to 26 in steps of 6.5, the front row from -28 to 28 in steps
            // of 7.
            const float x = -half + 2.0f + (2.0f * half - 4.0f) * static_cast<float>(k) / 8.0f;
            parts.push_back(
                Detail(IconShape::Box({x, y}, {4.6f, 1.6f}, 0.6f), Flat({0.62f, 0.63f, 0.68f, 1.0f})));
        }
    }
    const IconShape pad =
        IconShape::Polygon({{-8.0f, -22.5f}, {8.0f, -22.5f}, {9.0f, -26.0f}, {-9.0f, -26.0f}});
    parts.push_back(Detail(pad, Flat(Shade(main, 0.8f))));
    const IconShape edge = IconShape::Box({0.0f, -30.5f}, {98.0f, 5.0f}, 2.5f);
    parts.push_back(Part(edge, Flat(Shade(main, 0.72f))));
    return parts;
}

std::vector<IconPart> CreamIcon(const glm::vec4& main) {
    std::vector<IconPart> parts;
    const IconShape jar = IconShape::Box({0.0f, -17.0f}, {72.0f, 42.0f}, 11.0f);
    parts.push_back(Part(jar, Lit(jar, Shade(main, 0.92f))));
    // Wider than the jar and then cut to it, so the label's ends follow the jar's sides and leave
    // a 1-unit rim of its colour.
    const IconShape label = IconShape::Box({0.0f, -17.0f}, {80.0f, 18.0f}, 0.0f).Intersect(jar.Grown(-1.0f));
    parts.push_back(Detail(label, Flat(WHITE)));
    parts.push_back(Detail(IconShape::Circle({0.0f, -17.0f}, 5.5f), Flat(main)));
    parts.push_back(Detail(IconShape::Box({-27.0f, -17.0f}, {5.0f, 28.0f}, 2.5f), Flat(GLOSS)));
    const IconShape lid = IconShape::Box({0.0f, 14.0f}, {80.0f, 22.0f}, 6.0f);
    parts.push_back(Part(lid, Lit(lid, Mix(main, WHITE, 0.2f))));
    // Eleven grooves from x -32.5 to 32.5; the outermost ends at 33.3, just before the lid's
    // corners begin to round at 34. Their colour starts from the same mix as the lid's, so the two
    // must change together.
    for (int i = -5; i <= 5; ++i) {
        const float x = 6.5f * static_cast<float>(i);
        parts.push_back(Detail(IconShape::Box({x, 13.0f}, {1.6f, 14.0f}, 0.8f),
                               Flat(Shade(Mix(main, WHITE, 0.2f), 0.82f))));
    }
    return parts;
}

// There is no default label, so a compiler that warns about unhandled enum values can point out a
// kind added without a drawing.
std::vector<IconPart> ProductIcon(ProductType kind, const glm::vec4& main) {
    switch (kind) {
        case ProductType::HeadPhone:
            return HeadPhoneIcon(main);
        case ProductType::NailPolish:
            return NailPolishIcon(main);
        case ProductType::Lipstick:
            return LipstickIcon(main);
        case ProductType::Necklace:
            return NecklaceIcon(main);
        case ProductType::Phone:
            return PhoneIcon(main);
        case ProductType::Ring:
            return RingIcon(main);
        case ProductType::Notebook:
            return NotebookIcon(main);
        case ProductType::Laptop:
            return LaptopIcon(main);
        case ProductType::Cream:
            return CreamIcon(main);
    }
    // Reached only by a value outside the listed kinds. PaintIcon then gets no parts, and a tab
    // shows its bare card.
    return {};
}

// The constant's declared name ("NailPolish"), for sprite names.
template <typename T>
std::string NameOf(T value) {
    // Searches the enum's constants one by one; a value without a name comes back as its number,
    // so the sprite's name still tells it apart.
    for (const auto& constant : EnumInfo<T>::constants) {
        if (constant.value == value) return std::string(constant.name);
    }
    return std::to_string(static_cast<int>(value));
}
std::string KindName(ProductType kind) {
    return NameOf(kind);
}

// Greys a picture out: colours fold onto a light, flat grey scale.
void GreyOut(std::vector<uint8_t>& rgba) {
    // Takes four bytes at a time and stops before an incomplete pixel. Alpha is left alone, so the
    // picture keeps its shape.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const float lum = (0.30f * rgba[i] + 0.59f * rgba[i + 1] + 0.11f * rgba[i + 2]) / 255.0f;
        // Squeezes brightness into the range 0.30 to 0.80, which lowers the contrast as well as
        // removing the colour: white comes out as 204, with 210 in blue.
        const float grey = 0.30f + 0.50f * lum;
        const auto byte = static_cast<uint8_t>(std::lround(std::clamp(grey, 0.0f, 1.0f) * 255.0f));
        rgba[i] = byte;
        rgba[i + 1] = byte;
        rgba[i + 2] = static_cast<uint8_t>(std::min(255, byte + 6));
    }
}
}  // namespace

std::shared_ptr<Sprite> ChooserPicture(ProductType kind, LevelOrderColorType color) {
    static std::map<std::pair<ProductType, LevelOrderColorType>, std::shared_ptr<Sprite>> cache;
    // Empty for a pair asked for the first time, then filled through the reference. Buttons with
    // the same kind and colour share one sprite.
    auto& sprite = cache[{kind, color}];
    if (!sprite) {
        sprite =
            PaintedLater("Chooser " + KindName(kind) + " " + NameOf(color), CHOOSER_PICTURE_PIXELS,
                         CHOOSER_PICTURE_PIXELS, [kind, color] {
                             IconPainter painter(CHOOSER_PICTURE_PIXELS, CHOOSER_PICTURE_PIXELS, ICON_VIEW);
                             PaintIcon(painter, ProductIcon(kind, ProductColor(color)));
                             return painter.Rgba(glm::vec3(OUTLINE));
                         });
    }
    return sprite;
}

std::shared_ptr<Sprite> TabPicture(ProductType kind, bool locked) {
    static std::map<std::pair<ProductType, bool>, std::shared_ptr<Sprite>> cache;
    auto& sprite = cache[{kind, locked}];
    if (!sprite) {
        constexpr int PIXELS = 160;  // shown 150 canvas units wide
        sprite = PaintedLater(
            "Tab " + KindName(kind) + (locked ? " Locked" : " Open"), PIXELS, PIXELS, [kind, locked] {
                // A wider view than ICON_VIEW, 156 units against 112, so the icon's square takes
                // up about 72 percent of the card's width and leaves a margin round it.
                IconPainter painter(PIXELS, PIXELS, IconRect{{-78.0f, -78.0f}, {78.0f, 78.0f}});
                const float edge = painter.UnitsPerPixel();
                const IconShape card = IconShape::Box({0.0f, 0.0f}, glm::vec2(156.0f - 2.0f * edge), 30.0f);
                painter.Fill(card, glm::vec4(0.74f, 0.70f, 0.84f, 1.0f));
                // The white card ends at y -70 and the lavender one beneath it at about -77, so a
                // lip of some 7 units shows at the bottom.
                painter.Fill(IconShape::Box({0.0f, 4.0f}, {156.0f - 2.0f * edge, 148.0f}, 30.0f), WHITE);
                PaintIcon(painter, ProductIcon(kind, TAB_ACCENT));
                std::vector<uint8_t> rgba = painter.Rgba(glm::vec3(WHITE));
                // Works on the finished pixels, so card, outline and icon turn grey together.
                if (locked) GreyOut(rgba);
                return rgba;
            });
    }
    return sprite;
}
