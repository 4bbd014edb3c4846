/*
 * Makes what sets one box style apart from another: its materials, the striped tape, the flat
 * pattern laid on the card and the small picture of the style. A style is an index into
 * BoxStyleRows::ROWS, and an index past the end is treated as style 0. Results are built on first
 * use and kept in statics, so callers share them, and the style materials handed out as raw
 * pointers stay owned here. The pattern and picture stores are filled without a lock, so calls are
 * expected from one thread at a time.
 */
#include "content/look/BoxStyleLooks.h"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "content/look/LookMaterials.h"
#include "content/look/MeshKit.h"
#include "content/look/PictureKit.h"
#include "game/table/BoxGeometry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

using meshkit::Pose;

namespace {
constexpr float TAPE_GLOSS = 0.7f;
// How big a pattern's shapes are and how far apart, box units.
constexpr float MOTIF_PITCH = 0.2f;
constexpr float MOTIF_SIZE = 0.075f;
constexpr float PATTERN_THICKNESS = 0.001f;

std::unique_ptr<Material> Made(const std::string& name, glm::vec4 color, float gloss = 0.0f) {
    auto material = std::make_unique<Material>(name, color);
    material->SetGloss(gloss);
    return material;
}

// Centres of a motif grid inside `area`, every other row shifted by half a pitch.
std::vector<glm::vec2> MotifCentres(glm::vec2 area, float pitch) {
    std::vector<glm::vec2> centres;
    // At least one column and one row, so a piece of card smaller than the pitch still gets a
    // motif in its middle.
    const int columns = std::max(1, static_cast<int>(std::floor(area.x / pitch)));
    const int rows = std::max(1, static_cast<int>(std::floor(area.y / pitch)));
    for (int row = 0; row < rows; ++row) {
        const bool shifted = row % 2 == 1;
        // A shifted row has one motif fewer, and centring it on its own count gives the half-pitch
        // shift: four columns sit at -1.5, -0.5, 0.5 and 1.5 pitches, the three of the next row at
        // -1, 0 and 1. With a single column the shifted rows stay empty.
        const int count = shifted ? columns - 1 : columns;
        for (int column = 0; column < count; ++column) {
            const float x = (static_cast<float>(column) - 0.5f * static_cast<float>(count - 1)) * pitch;
            const float z = (static_cast<float>(row) - 0.5f * static_cast<float>(rows - 1)) * pitch;
            centres.push_back({x, z});
        }
    }
    return centres;
}

void AddStar(Mesh& mesh, glm::vec2 centre, float radius) {
    // Five points round a pentagon: each point a triangle from two corners of the pentagon out.
    std::array<glm::vec2, 5> inner;
    for (int i = 0; i < 5; ++i) {
        const float a = glm::half_pi<float>() + glm::two_pi<float>() * static_cast<float>(i) / 5.0f;
        inner[i] = 0.42f * radius * glm::vec2(std::cos(a), std::sin(a));
    }
    // The picture's up is the area's -z.
    auto xz = [](glm::vec2 p) { return glm::vec2(p.x, -p.y); };
    std::vector<glm::vec2> pentagon;
    // Flipping y in xz mirrors the outline and reverses its winding, so the corners go in from
    // last to first to turn it back. The triangles below run right, tip, left for the same reason.
    for (int i = 4; i >= 0; --i) pentagon.push_back(xz(inner[i]));
    mesh.Append(*meshkit::Prism(pentagon, PATTERN_THICKNESS), Pose({centre.x, 0.0f, centre.y}));
    for (int i = 0; i < 5; ++i) {
        // The half step puts each tip midway between two corners: with corners at 90 and 162
        // degrees the tip is at 126. The last triangle wraps round to corner 0.
        const float a = glm::half_pi<float>() + glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / 5.0f;
        const glm::vec2 tip = radius * glm::vec2(std::cos(a), std::sin(a));
        const glm::vec2 left = inner[i];
        const glm::vec2 right = inner[(i + 1) % 5];
        mesh.Append(*meshkit::Prism({xz(right), xz(tip), xz(left)}, PATTERN_THICKNESS),
                    Pose({centre.x, 0.0f, centre.y}));
    }
}

void AddHeart(Mesh& mesh, glm::vec2 centre, float size) {
    // Two round lobes and a point below them (toward +z, the bottom of the picture).
    const float lobe = 0.3f * size;
    // The lobes' centres are 0.95 of a radius from the middle, so they overlap slightly there and
    // leave no gap. The triangle's upper corners, at 1.85 radii, stay within the lobes' outer
    // reach of 1.95.
    for (float side : {-1.0f, 1.0f}) {
        mesh.Append(*Mesh::Cylinder(lobe, PATTERN_THICKNESS, 14),
                    Pose({centre.x + side * lobe * 0.95f, 0.0f, centre.y - 0.25f * size}));
    }
    mesh.Append(
        *meshkit::Prism({{1.85f * lobe, -0.16f * size}, {0.0f, 0.75f * size}, {-1.85f * lobe, -0.16f * size}},
                        PATTERN_THICKNESS),
        Pose({centre.x, 0.0f, centre.y}));
}
}  // namespace

BoxStyleMaterials StyleMaterials(size_t style) {
    struct Kept {
        std::unique_ptr<Material> card, print, tape, tapeRoll, pattern;
    };
    // Every style's materials are made together on the first call and the array is never changed
    // afterwards, so the pointers returned stay valid until the program ends.
    static const std::array<Kept, BoxStyleRows::COUNT> made = [] {
        std::array<Kept, BoxStyleRows::COUNT> kept;
        // Entry 0 stays empty, because style 0 uses the shared surface materials below.
        for (size_t i = 1; i < BoxStyleRows::COUNT; ++i) {
            const BoxStyleRow& row = BoxStyleRows::ROWS[i];
            const std::string name = row.name;
            kept[i].card = Made(name + " Card", row.card);
            kept[i].print = Made(name + " Print", row.print);
            kept[i].tape = Made(name + " Tape", row.tape, TAPE_GLOSS);
            // The roll is 5% darker than the strip and fully opaque, whatever alpha the row's tape
            // has.
            kept[i].tapeRoll =
                Made(name + " Tape Roll", glm::vec4(glm::vec3(row.tape) * 0.95f, 1.0f), TAPE_GLOSS);
            kept[i].pattern = Made(name + " Pattern", row.patternColor);
        }
        return kept;
    }();
    // Entry 0 holds only null pointers and a larger index has no entry, so both get the plain
    // cardboard set. Its pattern is null, which callers must allow for.
    if (style == 0 || style >= BoxStyleRows::COUNT) {
        return {SurfaceMaterial(Surface::Cardboard).get(), SurfaceMaterial(Surface::CardboardDark).get(),
                SurfaceMaterial(Surface::Tape).get(), SurfaceMaterial(Surface::TapeRoll).get(), nullptr};
    }
    const Kept& kept = made[style];
    return {kept.card.get(), kept.print.get(), kept.tape.get(), kept.tapeRoll.get(), kept.pattern.get()};
}

std::shared_ptr<const Mesh> StripedTapeMesh() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        // Bands across the strip (along its length, x), lighter and darker in turn. Each change of
        // band is two cuts close together, so that the shade steps there instead of fading across.
        constexpr int BANDS = 24;
        constexpr float SHARP = 0.002f;  // of the length, each side of a change
        std::vector<float> cuts;
        // Only the 23 changes inside the strip are cut, not its two ends. Change 12 falls at 0,
        // which puts its cuts at -0.002 and 0.002.
        for (int i = 1; i < BANDS; ++i) {
            const float change = static_cast<float>(i) / BANDS - 0.5f;
            cuts.push_back(change - SHARP);
            cuts.push_back(change + SHARP);
        }
        auto paint = [](const glm::vec3& point, const glm::vec3&) {
            // The floor picks the band and lround only makes it an integer. The cuts at -0.002 and
            // 0.002 come to 11.95 and 12.05, so they fall in bands 11 and 12 and get different
            // shades.
            const long band = std::lround(std::floor((point.x + 0.5f) * BANDS));
            return band % 2 == 0 ? glm::vec4(1.0f) : glm::vec4(0.62f, 0.62f, 0.62f, 1.0f);
        };
        // The length of 1 matches the -0.5..0.5 range that the cuts and the paint function work
        // in.
        return std::shared_ptr<const Mesh>(
            meshkit::Panel({1.0f, BoxGeometry::TAPE_WIDTH, 0.003f}, 2, 0, cuts, paint));
    }();
    return mesh;
}

std::shared_ptr<const Mesh> BoxPatternMesh(BoxPattern pattern, glm::vec2 area) {
    // Every level builds the box again: each pattern is made once a run for each piece of card.
    using Key = std::tuple<BoxPattern, float, float>;
    static std::map<Key, std::shared_ptr<const Mesh>> made;
    // The sizes are compared as exact floats, so areas that differ even slightly get meshes of
    // their own.
    const Key key{pattern, area.x, area.y};
    if (auto found = made.find(key); found != made.end()) return found->second;
    auto mesh = std::make_shared<Mesh>();
    switch (pattern) {
        // Gives an empty mesh, not null, and it is kept like the others.
        case BoxPattern::None:
            break;
        case BoxPattern::Dots:
            for (glm::vec2 c : MotifCentres(area, MOTIF_PITCH))
                mesh->Append(*Mesh::Cylinder(0.5f * MOTIF_SIZE, PATTERN_THICKNESS, 16),
                             Pose({c.x, 0.0f, c.y}));
            break;
        case BoxPattern::Stripes: {
            // Bands across the area's depth, one pitch apart.
            const int bands = std::max(1, static_cast<int>(std::floor(area.x / MOTIF_PITCH)));
            for (int i = 0; i < bands; ++i) {
                const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(bands - 1)) * MOTIF_PITCH;
                mesh->Append(*Mesh::Box({0.35f * MOTIF_PITCH, PATTERN_THICKNESS, area.y}),
                             Pose({x, 0.0f, 0.0f}));
            }
            break;
        }
        case BoxPattern::Stars:
            for (glm::vec2 c : MotifCentres(area, MOTIF_PITCH)) AddStar(*mesh, c, 0.6f * MOTIF_SIZE);
            break;
        case BoxPattern::Hearts:
            for (glm::vec2 c : MotifCentres(area, MOTIF_PITCH)) AddHeart(*mesh, c, 0.85f * MOTIF_SIZE);
            break;
        case BoxPattern::Zigzag: {
            // Rows of zigzag lines across the area's width, each stroke a thin box turned to its slope.
            const int rows = std::max(1, static_cast<int>(std::floor(area.y / MOTIF_PITCH)));
            const float step = 0.5f * MOTIF_PITCH;
            const int strokes = std::max(1, static_cast<int>(std::floor(area.x / step)));
            const float rise = 0.35f * MOTIF_PITCH;
            // A stroke goes 0.1 across and 0.07 along the depth, which makes it about 0.122 long
            // and turned by about 35 degrees.
            const float length = std::sqrt(step * step + rise * rise);
            const float degrees = glm::degrees(std::atan2(rise, step));
            for (int row = 0; row < rows; ++row) {
                const float z = (static_cast<float>(row) - 0.5f * static_cast<float>(rows - 1)) * MOTIF_PITCH;
                for (int i = 0; i < strokes; ++i) {
                    const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(strokes - 1)) * step;
                    // Neighbours lean opposite ways about centres one step apart, so their ends
                    // meet and the row reads as one unbroken line.
                    const float turn = i % 2 == 0 ? degrees : -degrees;
                    mesh->Append(*Mesh::Box({length, PATTERN_THICKNESS, 0.02f}),
                                 Pose({x, 0.0f, z}, {0.0f, turn, 0.0f}));
                }
            }
            break;
        }
    }
    // Stored only once it is complete; from here on it is shared as const, so a later change would
    // show on every box that uses it.
    made.emplace(key, mesh);
    return mesh;
}

std::shared_ptr<Sprite> StyleSwatchPicture(size_t style) {
    using namespace picturekit;
    static std::array<std::shared_ptr<Sprite>, BoxStyleRows::COUNT> made;
    // Must come before the lookup, which uses style as an array index.
    if (style >= BoxStyleRows::COUNT) style = 0;
    if (made[style]) return made[style];
    // Copied here and captured by value, so the painting relies on no local of this call, whenever
    // it runs.
    const BoxStyleRow row = BoxStyleRows::ROWS[style];
    made[style] = PaintedLater(std::string("Style ") + row.name, 128, 128, [row] {
        IconPainter painter(128, 128, ICON_VIEW);
        const IconShape box = IconShape::Box({0.0f, 0.0f}, {84.0f, 76.0f}, 8.0f);
        std::vector<IconPart> parts;
        parts.push_back(Part(box, Lit(box, row.card)));
        // The pattern, inside the box.
        std::vector<IconShape> motifs;
        const float pitch = 21.0f;
        for (int r = -1; r <= 1; ++r) {
            for (int c = -1; c <= 1; ++c) {
                // The nine centres lie at -21, 0 and 21 across and at -23.1, 0 and 23.1 in height.
                const glm::vec2 at{static_cast<float>(c) * pitch, static_cast<float>(r) * pitch * 1.1f};
                switch (row.pattern) {
                    case BoxPattern::Dots:
                        motifs.push_back(IconShape::Circle(at, 6.0f));
                        break;
                    case BoxPattern::Stars: {
                        std::vector<glm::vec2> corners;
                        // Ten corners, 36 degrees apart, alternate between the outer and the inner
                        // radius, beginning with a tip at 90 degrees.
                        for (int k = 0; k < 10; ++k) {
                            const float a =
                                glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(k) / 5.0f;
                            const float radius = k % 2 == 0 ? 8.0f : 3.4f;
                            corners.push_back(at + radius * glm::vec2(std::cos(a), std::sin(a)));
                        }
                        motifs.push_back(IconShape::Polygon(corners));
                        break;
                    }
                    case BoxPattern::Hearts:
                        // The lobes have the higher y and the point the lower, the reverse of
                        // AddHeart, where the point lies toward +z.
                        motifs.push_back(IconShape::Circle(at + glm::vec2(-3.0f, 2.0f), 3.6f)
                                             .Union(IconShape::Circle(at + glm::vec2(3.0f, 2.0f), 3.6f))
                                             .Union(IconShape::Polygon({at + glm::vec2(-6.4f, 0.8f),
                                                                        at + glm::vec2(0.0f, -7.0f),
                                                                        at + glm::vec2(6.4f, 0.8f)})));
                        break;
                    case BoxPattern::Zigzag:
                        // Both strokes share the point (0, 4), so their union is a single peak
                        // with no break at the top.
                        motifs.push_back(IconShape::Capsule(at + glm::vec2(-10.0f, -3.0f),
                                                            at + glm::vec2(0.0f, 4.0f), 3.0f)
                                             .Union(IconShape::Capsule(at + glm::vec2(0.0f, 4.0f),
                                                                       at + glm::vec2(10.0f, -3.0f), 3.0f)));
                        break;
                    case BoxPattern::Stripes:
                        // One stripe already covers the whole height, so only the middle row adds
                        // it; otherwise each would be stacked three times.
                        if (r == 0) motifs.push_back(IconShape::Box({at.x, 0.0f}, {7.0f, 74.0f}));
                        break;
                    case BoxPattern::None:
                        break;
                }
            }
        }
        // Motifs are cut to the box drawn in by 2, which keeps a rim of bare card round the
        // pattern.
        for (const IconShape& motif : motifs)
            parts.push_back(Detail(motif.Intersect(box.Grown(-2.0f)), Flat(row.patternColor)));
        // The tape across the top of the box, down the middle.
        const glm::vec4 tape{glm::vec3(row.tape), 1.0f};
        const IconShape band = IconShape::Box({0.0f, 0.0f}, {18.0f, 76.0f}).Intersect(box);
        parts.push_back(Detail(band, Flat(tape)));
        if (row.stripedTape) {
            // Seven darker bars, 10 apart from -30 to 30 and as wide as the tape, so none sticks
            // out at its sides.
            for (int k = -3; k <= 3; ++k) {
                parts.push_back(Detail(IconShape::Box({0.0f, static_cast<float>(k) * 10.0f}, {18.0f, 4.0f}),
                                       Flat(Shade(tape, 0.72f))));
            }
        }
        PaintIcon(painter, parts);
        return painter.Rgba(glm::vec3(OUTLINE));
    });
    return made[style];
}
