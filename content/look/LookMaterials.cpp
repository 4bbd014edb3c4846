#include "content/look/LookMaterials.h"

#include <array>
#include <string>

#include "game/util/EnumExtension.h"
#include "platform/render/Material.h"

namespace {
// Hues far apart (about 215, 130, 28 and 50 degrees) and fully saturated; the yellow is kept light and
// the orange deep so the two never meet, even in shadow. In LevelOrderColorType's order.
constexpr std::array PRODUCT_COLORS{
    glm::vec4{0.12f, 0.42f, 0.96f, 1.0f},  // Blue
    glm::vec4{0.16f, 0.74f, 0.24f, 1.0f},  // Green
    glm::vec4{1.00f, 0.44f, 0.06f, 1.0f},  // Orange
    glm::vec4{1.00f, 0.84f, 0.10f, 1.0f},  // Yellow
};
static_assert(PRODUCT_COLORS.size() == static_cast<size_t>(EnumExtension::GetLenght<LevelOrderColorType>()),
              "one colour per LevelOrderColorType constant");

// Gloss of the coloured product bodies: plastic, lacquer and glass, a soft highlight.
constexpr float PRODUCT_GLOSS = 0.3f;

struct SurfaceLook {
    Surface surface;
    const char* name;
    glm::vec4 color;
    float gloss = 0.0f;  // 0 matte .. 1 sharp highlight
};
// The room (floor, wall, panelling) is muted and darker than the table, so the table holds the eye.
constexpr std::array SURFACES{
    SurfaceLook{Surface::Cardboard, "Cardboard", {0.76f, 0.56f, 0.37f, 1.0f}},
    SurfaceLook{Surface::CardboardDark, "Cardboard Dark", {0.56f, 0.40f, 0.25f, 1.0f}},
    SurfaceLook{Surface::Tape, "Tape", {0.93f, 0.80f, 0.56f, 0.75f}, 0.7f},
    SurfaceLook{Surface::TapeRoll, "Tape Roll", {0.90f, 0.79f, 0.58f, 1.0f}, 0.7f},
    SurfaceLook{Surface::TableWood, "Table Wood", {0.87f, 0.76f, 0.62f, 1.0f}},
    SurfaceLook{Surface::TableEdge, "Table Edge", {0.62f, 0.46f, 0.33f, 1.0f}},
    SurfaceLook{Surface::Floor, "Floor", {0.70f, 0.62f, 0.55f, 1.0f}},
    SurfaceLook{Surface::Wall, "Wall", {0.68f, 0.75f, 0.75f, 1.0f}},
    SurfaceLook{Surface::WallPanel, "Wall Panel", {0.59f, 0.67f, 0.68f, 1.0f}},
    SurfaceLook{Surface::Skirting, "Skirting", {0.92f, 0.90f, 0.86f, 1.0f}},
    SurfaceLook{Surface::MoneyGreen, "Money Green", {0.50f, 0.80f, 0.50f, 1.0f}},
    SurfaceLook{Surface::MoneyBand, "Money Band", {0.97f, 0.95f, 0.86f, 1.0f}},
    SurfaceLook{Surface::HandSkin, "Hand Skin", {1.00f, 0.86f, 0.74f, 1.0f}},
    SurfaceLook{Surface::HandCuff, "Hand Cuff", {0.97f, 0.97f, 1.00f, 1.0f}},
    SurfaceLook{Surface::Outline, "Outline", {0.14f, 0.11f, 0.18f, 1.0f}},
    SurfaceLook{Surface::LabelPaper, "Label Paper", {0.98f, 0.97f, 0.93f, 1.0f}},
    SurfaceLook{Surface::Ink, "Ink", {0.16f, 0.16f, 0.20f, 1.0f}},
    SurfaceLook{Surface::Metal, "Metal", {0.80f, 0.82f, 0.87f, 1.0f}, 0.8f},
    SurfaceLook{Surface::Black, "Black", {0.13f, 0.13f, 0.15f, 1.0f}, 0.3f},
    SurfaceLook{Surface::Plastic, "Plastic", {0.30f, 0.31f, 0.35f, 1.0f}, 0.3f},
    SurfaceLook{Surface::White, "White", {0.96f, 0.96f, 0.95f, 1.0f}},
    SurfaceLook{Surface::Gloss, "Gloss", {1.00f, 1.00f, 1.00f, 0.30f}, 0.9f},
};
}  // namespace

glm::vec4 ProductColor(LevelOrderColorType color) {
    const auto index = static_cast<size_t>(color);
    return index < PRODUCT_COLORS.size() ? PRODUCT_COLORS[index] : glm::vec4(0.8f, 0.8f, 0.8f, 1.0f);
}

std::shared_ptr<Material> ProductMaterial(LevelOrderColorType color) {
    static const std::array<std::shared_ptr<Material>, PRODUCT_COLORS.size()> materials = [] {
        std::array<std::shared_ptr<Material>, PRODUCT_COLORS.size()> made;
        for (size_t i = 0; i < made.size(); ++i) {
            const std::string name = EnumExtension::ToDescription(static_cast<LevelOrderColorType>(i));
            made[i] = std::make_shared<Material>("Product " + name, PRODUCT_COLORS[i]);
            made[i]->SetGloss(PRODUCT_GLOSS);
        }
        return made;
    }();
    const auto index = static_cast<size_t>(color);
    // An unknown colour gets the first; the catalogs only hold the declared ones.
    return index < materials.size() ? materials[index] : materials[0];
}

std::shared_ptr<Material> SurfaceMaterial(Surface surface) {
    static const std::array<std::shared_ptr<Material>, SURFACES.size()> materials = [] {
        std::array<std::shared_ptr<Material>, SURFACES.size()> made;
        for (size_t i = 0; i < SURFACES.size(); ++i) {
            made[i] = std::make_shared<Material>(SURFACES[i].name, SURFACES[i].color);
            made[i]->SetGloss(SURFACES[i].gloss);
        }
        return made;
    }();
    for (size_t i = 0; i < SURFACES.size(); ++i) {
        if (SURFACES[i].surface == surface) return materials[i];
    }
    return materials[0];
}
