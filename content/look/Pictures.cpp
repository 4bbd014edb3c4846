// The game's interface pictures: panel and button plates, the padlock, the restart arrow, the coin,
// the tutorial hand, the countdown ring and the particles' sprites. Painted on the CPU so that they
// exist without a GPU (headless runs and tests use the same pictures as the window); the icons among
// them wear the sticker look of PictureKit.h, like the products beside them.
#include "content/look/Pictures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/look/IconPainter.h"
#include "content/look/Look.h"
#include "content/look/PictureKit.h"
#include "platform/render/Sprite.h"

using picturekit::Detail;
using picturekit::Flat;
using picturekit::ICON_VIEW;
using picturekit::IconPart;
using picturekit::Lit;
using picturekit::Metal;
using picturekit::METAL_TOP;
using picturekit::OUTLINE;
using picturekit::PaintedLater;
using picturekit::PaintIcon;
using picturekit::Part;
using picturekit::WHITE;

namespace {
// A white rounded rectangle of `size` design units (pixels at `pixelsPerUnit`) with a darker lip
// along its bottom, for tinting.
std::shared_ptr<Sprite> RoundedPlate(std::string name, glm::vec2 size, float radius, float lip,
                                     float pixelsPerUnit, bool gloss) {
    // Rounds to whole pixels and keeps at least four each way. A plate of 300 x 120 canvas units
    // at half a pixel per unit becomes 150 x 60 pixels.
    const glm::vec2 pixels = glm::max(glm::round(size * pixelsPerUnit), glm::vec2(4.0f));
    const int width = static_cast<int>(pixels.x);
    const int height = static_cast<int>(pixels.y);
    return PaintedLater(std::move(name), width, height, [=] {
        IconPainter painter(width, height, IconRect{{0.0f, 0.0f}, size});
        const glm::vec2 centre = 0.5f * size;
        const float edge = 1.0f / pixelsPerUnit;  // keep the anti-aliased rim inside the picture
        const IconShape plate = IconShape::Box(centre, size - glm::vec2(2.0f * edge), radius);
        painter.Fill(plate, glm::vec4(0.80f, 0.80f, 0.82f, 1.0f));
        // The face shares the plate's top edge but ends `lip` higher at the bottom: it is shorter
        // by the lip, and its centre moves up by half of that. The strip of grey plate left
        // uncovered is the lip.
        const IconShape face = IconShape::Box(centre + glm::vec2(0.0f, 0.5f * lip),
                                              size - glm::vec2(2.0f * edge, lip + 2.0f * edge), radius);
        painter.Fill(face, WHITE);
        if (gloss) {
            // A pill from 60 to 90 percent of the height, shortened by the radius at both ends to
            // stay clear of the round corners. The clip below keeps it off the face's rim.
            const IconShape shine = IconShape::Box(centre + glm::vec2(0.0f, 0.25f * size.y),
                                                   {size.x - 2.0f * radius, 0.3f * size.y}, 0.15f * size.y);
            painter.Fill(shine.Intersect(face.Grown(-0.3f * lip)), glm::vec4(1.0f, 1.0f, 1.0f, 0.35f));
        }
        return painter.Rgba(glm::vec3(WHITE));
    });
}

// Canvas units per pixel of the panel and button pictures: enough for a 1080-wide screen.
constexpr float PLATE_PIXELS_PER_CANVAS_UNIT = 0.5f;
}  // namespace

// A local static creates the sprite on the first call and hands the same one to every later
// caller; the pixels wait until it is first drawn. The other icons without parameters share their
// sprite in the same way.
std::shared_ptr<Sprite> LockIcon() {
    static const std::shared_ptr<Sprite> sprite = PaintedLater("Lock", 128, 128, [] {
        IconPainter painter(128, 128, ICON_VIEW);
        // Half a ring with two straight legs, joined into one shape so that the thin edge does not
        // cross the joints. The legs span y -5 to 9 and overlap the arc's ends at y 8; the body,
        // added later, hides their feet.
        const IconShape shackle = IconShape::Arc({0.0f, 8.0f}, 18.0f, 9.0f, 0.0f, 180.0f)
                                      .Union(IconShape::Box({-18.0f, 2.0f}, {9.0f, 14.0f}, 0.0f))
                                      .Union(IconShape::Box({18.0f, 2.0f}, {9.0f, 14.0f}, 0.0f));
        const IconShape body = IconShape::Box({0.0f, -18.0f}, {62.0f, 48.0f}, 9.0f);
        std::vector<IconPart> parts;
        parts.push_back(Part(shackle, Metal(shackle)));
        parts.push_back(Part(body, Lit(body, glm::vec4(0.36f, 0.38f, 0.50f, 1.0f))));
        parts.push_back(Detail(IconShape::Circle({0.0f, -13.0f}, 6.0f)
                                   .Union(IconShape::Box({0.0f, -22.0f}, {5.0f, 14.0f}, 2.0f)),
                               Flat(OUTLINE)));
        parts.push_back(
            Detail(IconShape::Box({-22.0f, -16.0f}, {5.0f, 30.0f}, 2.5f), Flat({1.0f, 1.0f, 1.0f, 0.3f})));
        PaintIcon(painter, parts);
        return painter.Rgba(glm::vec3(OUTLINE));
    });
    return sprite;
}

std::shared_ptr<Sprite> RestartIcon() {
    static const std::shared_ptr<Sprite> sprite = PaintedLater("Restart", 128, 128, [] {
        IconPainter painter(128, 128, ICON_VIEW);
        constexpr float RADIUS = 27.0f;
        constexpr float HEAD_DEGREES =
            60.0f;  // the arc runs clockwise from 330 degrees round to its head here
        const IconShape arc = IconShape::Arc({0.0f, 0.0f}, RADIUS, 11.0f, HEAD_DEGREES, 330.0f);
        const float a = glm::radians(HEAD_DEGREES);
        const glm::vec2 outward{std::cos(a), std::sin(a)};
        // The outward direction turned a quarter clockwise, which is the arc's tangent at the
        // head. At 60 degrees outward is about (0.5, 0.87) and this is (0.87, -0.5), down to the
        // right.
        const glm::vec2 clockwise{outward.y, -outward.x};
        const glm::vec2 base = RADIUS * outward;
        // The base straddles the stroke, 34 units against its 11, and the tip lies 18 units ahead
        // on the tangent. All three points follow from HEAD_DEGREES, so head and arc stay joined
        // if the angle changes.
        const IconShape head =
            IconShape::Polygon({base + 17.0f * outward, base + 18.0f * clockwise, base - 17.0f * outward});
        std::vector<IconPart> parts;
        parts.push_back(Part(arc.Union(head), Flat(WHITE)));
        PaintIcon(painter, parts);
        return painter.Rgba(glm::vec3(OUTLINE));
    });
    return sprite;
}

// Both sprites are created on the first call whatever `on` is, but the pixels of each are painted
// only if that one is drawn.
std::shared_ptr<Sprite> SpeakerIcon(bool on) {
    const auto paint = [](bool waves) {
        IconPainter painter(128, 128, ICON_VIEW);
        // The speaker stands left of centre, leaving room on the right for the waves or the cross.
        IconShape speaker = IconShape::Box({-26.0f, 0.0f}, {18.0f, 26.0f}, 3.0f)
                                .Union(IconShape::Polygon(
                                    {{-20.0f, 13.0f}, {2.0f, 30.0f}, {2.0f, -30.0f}, {-20.0f, -13.0f}}));
        if (waves) {
            // Two quarter rings centred on the cone's mouth. Their strokes cover radii 11 to 19
            // and 27 to 35, so the 8 units between them are nearly filled by two outlines of 3.6.
            speaker = speaker.Union(IconShape::Arc({2.0f, 0.0f}, 15.0f, 8.0f, -45.0f, 45.0f))
                          .Union(IconShape::Arc({2.0f, 0.0f}, 31.0f, 8.0f, -45.0f, 45.0f));
        } else {
            speaker = speaker.Union(IconShape::Capsule({16.0f, 14.0f}, {40.0f, -14.0f}, 9.0f))
                          .Union(IconShape::Capsule({16.0f, -14.0f}, {40.0f, 14.0f}, 9.0f));
        }
        std::vector<IconPart> parts;
        parts.push_back(Part(speaker, Flat(WHITE)));
        PaintIcon(painter, parts);
        return painter.Rgba(glm::vec3(OUTLINE));
    };
    static const std::shared_ptr<Sprite> onSprite =
        PaintedLater("Sound On", 128, 128, [paint] { return paint(true); });
    static const std::shared_ptr<Sprite> offSprite =
        PaintedLater("Sound Off", 128, 128, [paint] { return paint(false); });
    return on ? onSprite : offSprite;
}

std::shared_ptr<Sprite> GearIcon() {
    static const std::shared_ptr<Sprite> sprite = PaintedLater("Gear", 128, 128, [] {
        IconPainter painter(128, 128, ICON_VIEW);
        constexpr int TEETH = 8;
        IconShape gear = IconShape::Ring({0.0f, 0.0f}, 21.0f, 16.0f);
        for (int tooth = 0; tooth < TEETH; ++tooth) {
            // Each tooth is drawn at the top and turned about the centre in steps of 360 / 8 = 45
            // degrees. It spans y 23 to 37, so its root sinks into the rim and the union has no
            // gap.
            gear = gear.Union(IconShape::Box({0.0f, 30.0f}, {13.0f, 14.0f}, 2.0f)
                                  .Rotated({0.0f, 0.0f}, 360.0f * static_cast<float>(tooth) / TEETH));
        }
        std::vector<IconPart> parts;
        parts.push_back(Part(gear, Flat(WHITE)));
        PaintIcon(painter, parts);
        return painter.Rgba(glm::vec3(OUTLINE));
    });
    return sprite;
}

std::shared_ptr<Sprite> PanelBackground(glm::vec2 canvasSize) {
    static std::map<std::pair<int, int>, std::shared_ptr<Sprite>> cache;
    // Rounding lets near-equal sizes share a sprite: 300.2 x 99.8 and 300 x 100 both give the key
    // (300, 100). The lower bound of 16 also catches zero and negative sizes, so the plate keeps a
    // positive area.
    const glm::ivec2 key = glm::max(glm::ivec2(glm::round(canvasSize)), glm::ivec2(16));
    // A new size gets an empty pointer here, and the reference lets the assignment below fill that
    // entry in place.
    auto& sprite = cache[{key.x, key.y}];
    if (!sprite) {
        const glm::vec2 size(key);
        // Half the shorter side is the largest radius that still fits, so a low panel ends in half
        // circles. A 600 x 60 panel gets a radius of 30 and a lip of 6; at 600 x 200 the caps of
        // 48 and 14 apply.
        const float radius = std::min(48.0f, 0.5f * std::min(size.x, size.y));
        sprite = RoundedPlate("Panel " + std::to_string(key.x) + "x" + std::to_string(key.y), size, radius,
                              std::min(14.0f, 0.1f * size.y), PLATE_PIXELS_PER_CANVAS_UNIT, false);
    }
    return sprite;
}

std::shared_ptr<Sprite> ButtonBackground(glm::vec2 canvasSize) {
    static std::map<std::pair<int, int>, std::shared_ptr<Sprite>> cache;
    // Same key rule as PanelBackground, but in a cache of its own, so a button and a panel of
    // equal size stay different sprites.
    const glm::ivec2 key = glm::max(glm::ivec2(glm::round(canvasSize)), glm::ivec2(16));
    auto& sprite = cache[{key.x, key.y}];
    if (!sprite) {
        const glm::vec2 size(key);
        const float radius = std::min(36.0f, 0.5f * std::min(size.x, size.y));
        sprite = RoundedPlate("Button " + std::to_string(key.x) + "x" + std::to_string(key.y), size, radius,
                              std::min(18.0f, 0.14f * size.y), PLATE_PIXELS_PER_CANVAS_UNIT, true);
    }
    return sprite;
}

std::shared_ptr<Sprite> CountdownRing() {
    static const std::shared_ptr<Sprite> sprite = PaintedLater("Countdown Ring", 256, 256, [] {
        IconPainter painter(256, 256, IconRect{{-50.0f, -50.0f}, {50.0f, 50.0f}});
        // Filled directly and not through PaintIcon, so there is no shadow or dark outline to
        // spoil a tint.
        painter.Fill(IconShape::Ring({0.0f, 0.0f}, 40.0f, 16.0f), WHITE);
        return painter.Rgba(glm::vec3(WHITE));
    });
    return sprite;
}

std::shared_ptr<Sprite> DeliveryTruckIcon() {
    static const std::shared_ptr<Sprite> sprite = PaintedLater("Delivery Truck", 128, 128, [] {
        IconPainter painter(128, 128, ICON_VIEW);
        const glm::vec4 cardboard{0.86f, 0.60f, 0.34f, 1.0f};
        const glm::vec4 cabBlue{0.30f, 0.56f, 0.88f, 1.0f};
        const glm::vec4 glass{0.80f, 0.92f, 1.0f, 1.0f};
        const glm::vec4 tyre{0.24f, 0.22f, 0.28f, 1.0f};
        std::vector<IconPart> parts;
        // The cargo box behind, the cab in front (to the right), its window sloping forward.
        const IconShape cargo = IconShape::Box({-12.0f, 6.0f}, {56.0f, 40.0f}, 5.0f);
        parts.push_back(Part(cargo, Lit(cargo, cardboard)));
        // Growing the polygon moves its back edge from x 18 to 16, exactly where the cargo box
        // ends, so the two parts meet without a gap.
        const IconShape cab =
            IconShape::Polygon(
                {{18.0f, -14.0f}, {18.0f, 20.0f}, {32.0f, 20.0f}, {44.0f, 4.0f}, {44.0f, -14.0f}})
                .Grown(2.0f);
        parts.push_back(Part(cab, Lit(cab, cabBlue)));
        parts.push_back(Detail(
            IconShape::Polygon({{23.0f, 4.0f}, {23.0f, 15.0f}, {30.0f, 15.0f}, {38.0f, 4.0f}}).Grown(1.0f),
            Flat(glass)));
        // Tape across the cargo box, as on the player's parcels.
        parts.push_back(
            Detail(IconShape::Box({-12.0f, 14.0f}, {56.0f, 6.0f}, 0.0f), Flat(Shade(cardboard, 1.15f))));
        // The wheels go last to cover the lower edges of cargo box and cab. The tyres count
        // towards the silhouette, so the outline bends round them.
        for (float x : {-26.0f, 28.0f}) {
            const IconShape wheel = IconShape::Circle({x, -18.0f}, 10.0f);
            parts.push_back(Part(wheel, Flat(tyre)));
            parts.push_back(Detail(IconShape::Circle({x, -18.0f}, 4.0f), Flat(METAL_TOP)));
        }
        PaintIcon(painter, parts);
        return painter.Rgba(glm::vec3(OUTLINE));
    });
    return sprite;
}

std::shared_ptr<Sprite> GlowDot() {
    static const std::shared_ptr<Sprite> sprite = [] {
        constexpr int SIZE = 64;
        // All bytes start at 255 and the loop writes alpha alone, so even fully transparent pixels
        // stay white and filtering at the rim brings in no dark colour.
        std::vector<uint8_t> rgba(SIZE * SIZE * 4, 255);
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                // Samples the pixel's centre and maps it to -1..1: column 0 gives -0.984 and
                // column 63 gives 0.984, so the dot is symmetrical.
                const float dx = (static_cast<float>(x) + 0.5f) / SIZE * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / SIZE * 2.0f - 1.0f;
                const float r2 = dx * dx + dy * dy;
                // A bright core in a wide, soft halo, gone at the edge.
                const float halo = std::max(0.0f, 1.0f - r2);
                // The squared halo fades gently and the exponential adds the core. At the centre
                // they sum to about 1; at half the radius, r2 = 0.25, they give 0.31 + 0.02, an
                // alpha byte of 83. In the corners r2 exceeds 1, so the halo and with it the alpha
                // are 0.
                const float alpha =
                    std::clamp(0.55f * halo * halo + 0.45f * std::exp(-r2 * 12.0f) * halo, 0.0f, 1.0f);
                rgba[(y * SIZE + x) * 4 + 3] = static_cast<uint8_t>(std::lround(255.0f * alpha));
            }
        }
        return std::make_shared<Sprite>("Glow Dot", SIZE, SIZE, std::move(rgba));
    }();
    return sprite;
}

std::shared_ptr<Sprite> SparkSprite() {
    static const std::shared_ptr<Sprite> sprite = PaintedLater("Spark", 64, 64, [] {
        IconPainter painter(64, 64, IconRect{{-50.0f, -50.0f}, {50.0f, 50.0f}});
        painter.Fill(IconShape::Circle({0.0f, 0.0f}, 14.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.35f), 24.0f);
        const IconShape star = IconShape::Polygon({{0, 46}, {7, 0}, {0, -46}, {-7, 0}})
                                   .Union(IconShape::Polygon({{46, 0}, {0, 7}, {-46, 0}, {0, -7}}));
        painter.Fill(star, WHITE, 2.0f);
        // Fills the notches between the star's arms, which lie about 8.6 units from the centre,
        // just inside this radius of 9.
        painter.Fill(IconShape::Circle({0.0f, 0.0f}, 9.0f), WHITE, 3.0f);
        return painter.Rgba(glm::vec3(WHITE));
    });
    return sprite;
}

std::shared_ptr<Sprite> ConfettiSprite() {
    static const std::shared_ptr<Sprite> sprite = PaintedLater("Confetti", 32, 32, [] {
        IconPainter painter(32, 32, IconRect{{-50.0f, -50.0f}, {50.0f, 50.0f}});
        painter.Fill(IconShape::Box({0.0f, 0.0f}, {80.0f, 44.0f}, 6.0f), WHITE);
        return painter.Rgba(glm::vec3(WHITE));
    });
    return sprite;
}

std::shared_ptr<Sprite> HandPicture() {
    constexpr float PIXELS_PER_UNIT = 2.4f;
    // Design units are hundredths of the hand's local units, the fingertip at the origin.
    static constexpr IconRect VIEW{100.0f * HAND_PICTURE_MIN, 100.0f * HAND_PICTURE_MAX};
    // The cast drops the fraction: 72 units x 2.4 = 172.8 gives 172 pixels.
    static constexpr int WIDTH = static_cast<int>((VIEW.max.x - VIEW.min.x) * PIXELS_PER_UNIT);
    static constexpr int HEIGHT = static_cast<int>((VIEW.max.y - VIEW.min.y) * PIXELS_PER_UNIT);
    static const std::shared_ptr<Sprite> sprite = PaintedLater("Tutorial Hand", WIDTH, HEIGHT, [] {
        const IconRect view = VIEW;
        IconPainter painter(WIDTH, HEIGHT, view);
        const glm::vec4 skin{1.0f, 0.85f, 0.72f, 1.0f};
        // Drawn upright, then leant 12 degrees about the fingertip the way a pointer leans.
        auto lean = [](const IconShape& shape) { return shape.Rotated({0.0f, 0.0f}, 12.0f); };
        // The shape is turned before Lit reads its bounds, so the shading runs straight down the
        // picture and does not lean with the hand.
        auto skinPart = [&](const IconShape& shape) { return Part(lean(shape), Lit(lean(shape), skin)); };
        std::vector<IconPart> parts;
        // The order from here on is the stacking order, back to front: wrist, cuff, knuckles,
        // fist, creases, finger, thumb.
        parts.push_back(skinPart(IconShape::Box({12.0f, -80.0f}, {28.0f, 12.0f}, 3.0f)));
        const IconShape cuff = lean(IconShape::Box({12.0f, -89.0f}, {42.0f, 15.0f}, 6.0f));
        parts.push_back(Part(cuff, VerticalGradient({0.80f, 0.82f, 0.90f, 1.0f}, WHITE, cuff.Bounds().min.y,
                                                    cuff.Bounds().max.y)));
        // The curled fingers: a fist with knuckle bumps down its right side and creases between them.
        for (float y : {-46.0f, -57.0f, -68.0f})
            parts.push_back(skinPart(IconShape::Circle({27.0f, y}, 7.0f)));
        // Its right side is at x 29 and the knuckles reach x 34, so bumps of 5 units stick out
        // from behind it.
        parts.push_back(skinPart(IconShape::Box({11.0f, -58.0f}, {36.0f, 38.0f}, 13.0f)));
        // Each crease lies midway between two knuckles: (-46 - 57) / 2 = -51.5 and (-57 - 68) / 2
        // = -62.5.
        for (float y : {-51.5f, -62.5f}) {
            parts.push_back(Detail(lean(IconShape::Capsule({15.0f, y}, {27.0f, y}, 2.2f)),
                                   Flat(Mix(OUTLINE, skin, 0.35f))));
        }
        // The pointing finger. Its upper end is centred 7.5 units below the origin with a radius
        // of 7.5, which puts the fingertip exactly on the pivot of the lean.
        parts.push_back(skinPart(IconShape::Capsule({0.0f, -7.5f}, {0.0f, -46.0f}, 15.0f)));
        parts.push_back(Detail(lean(IconShape::Box({0.0f, -10.5f}, {8.5f, 9.0f}, 3.5f)),
                               Flat({1.0f, 0.93f, 0.9f, 1.0f})));
        parts.push_back(Detail(lean(IconShape::Capsule({-3.2f, -17.0f}, {-3.2f, -38.0f}, 2.6f)),
                               Flat({1.0f, 1.0f, 1.0f, 0.4f})));
        parts.push_back(skinPart(IconShape::Capsule({-9.0f, -70.0f}, {6.0f, -53.0f}, 13.0f)));
        PaintIcon(painter, parts);
        return painter.Rgba(glm::vec3(OUTLINE));
    });
    return sprite;
}

std::shared_ptr<Sprite> MoneyIcon() {
    static const std::shared_ptr<Sprite> sprite = PaintedLater("Money", 128, 128, [] {
        IconPainter painter(128, 128, ICON_VIEW);
        const glm::vec4 gold{1.0f, 0.78f, 0.18f, 1.0f};
        std::vector<IconPart> parts;
        const IconShape coin = IconShape::Circle({0.0f, 0.0f}, 44.0f);
        parts.push_back(Part(coin, Lit(coin, Shade(gold, 0.9f))));
        // Raised by 1.5 units, so the rim is 11.5 units thick at the bottom and 8.5 at the top.
        const IconShape face = IconShape::Circle({0.0f, 1.5f}, 34.0f);
        parts.push_back(Part(face, Lit(face, Mix(gold, WHITE, 0.15f))));
        // The upper arc ends at 270 degrees and the lower one at 90, both at the origin, so the
        // two bows join into an S with the bar running through it.
        const IconShape dollar = IconShape::Arc({0.0f, 9.5f}, 9.5f, 6.5f, 25.0f, 270.0f)
                                     .Union(IconShape::Arc({0.0f, -9.5f}, 9.5f, 6.5f, -155.0f, 90.0f))
                                     .Union(IconShape::Capsule({0.0f, -25.0f}, {0.0f, 25.0f}, 5.0f));
        parts.push_back(Detail(dollar, Flat(Shade(gold, 0.55f))));
        // A glint along the middle of the rim: radius 39 lies halfway between the face's 34 and
        // the coin's 44.
        parts.push_back(Detail(IconShape::Arc({0.0f, 0.0f}, 39.0f, 3.0f, 110.0f, 160.0f),
                               Flat({1.0f, 1.0f, 1.0f, 0.6f})));
        PaintIcon(painter, parts);
        return painter.Rgba(glm::vec3(OUTLINE));
    });
    return sprite;
}
