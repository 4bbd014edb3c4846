// The products, one model per kind. Each is authored in the pose it shows lying on the table: x to
// the right, y up from the table, z toward the player (the bottom of the screen), so what the player
// should see is what faces +y. A pivot below the root turns that pose back by -90 degrees about x,
// so once the game turns the root to Euler (90, 0, 0) the product lies exactly as authored.
//
// Every coloured part of a product is baked into one mesh on the first renderer (the one the game
// recolours), shaded through vertex colours so that parts still read apart; neutral parts (metal,
// caps, screens' sheen, paper) are grouped into one more renderer per surface.
#include "content/look/ProductModels.h"

#include <map>
#include <vector>

#include "content/look/LookMaterials.h"
#include "content/look/MeshKit.h"
#include "content/look/SymbolLooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

using meshkit::Pose;

namespace {
// The pose that stands the y axis along +z, and along +x.
const glm::vec3 ALONG_Z{90.0f, 0.0f, 0.0f};
const glm::vec3 ALONG_X{0.0f, 0.0f, -90.0f};
// A screen: the body colour sunk almost to black.
constexpr float SCREEN_SHADE = 0.22f;
// How far the badge under a product stands out of its underside, world units: clear of the faces
// there, which it would flicker through if it lay in them.
constexpr float UNDER_MARK_DEPTH = 0.001f;
const glm::vec3 UNDER_MARK_TURN{0.0f, 0.0f, 180.0f};

struct ProductMeshes {
    std::shared_ptr<Mesh> body = std::make_shared<Mesh>();
    std::vector<std::pair<Surface, std::shared_ptr<Mesh>>> fixed;
    glm::vec3 centre{0.0f};  // of the authored pose's bounds
    glm::vec3 size{0.0f};
    // Where the colour symbol's badge lies, on a face that looks up (+y) toward the camera.
    glm::vec3 markSpot{0.0f};
    glm::vec3 underSpot{0.0f};  // the second badge's, turned over to face down (UNDER_MARK_TURN)

    void Body(const Mesh& mesh, const glm::mat4& pose, float shade = 1.0f) {
        body->Append(mesh, pose, glm::vec4(shade, shade, shade, 1.0f));
    }
    void Fixed(Surface surface, const Mesh& mesh, const glm::mat4& pose, float shade = 1.0f) {
        for (auto& [owner, part] : fixed) {
            if (owner == surface) {
                part->Append(mesh, pose, glm::vec4(shade, shade, shade, 1.0f));
                return;
            }
        }
        auto part = std::make_shared<Mesh>();
        part->Append(mesh, pose, glm::vec4(shade, shade, shade, 1.0f));
        fixed.emplace_back(surface, std::move(part));
    }
};

void HeadPhone(ProductMeshes& m) {
    m.markSpot = {0.0f, 0.2f, 0.075f};  // between the cups, level with their tops
    constexpr float Y = 0.1f;           // the cups' axis height: they are 0.2 across
    m.Body(*meshkit::Arc(0.2f, 0.028f, 180.0f, 360.0f, 32, 12), Pose({0.0f, Y, 0.0f}));
    for (float side : {-1.0f, 1.0f}) {
        m.Body(*Mesh::Cylinder(0.1f, 0.07f, 32), Pose({side * 0.215f, Y, 0.075f}, ALONG_X), 0.88f);
        m.Body(*Mesh::Cylinder(0.075f, 0.02f, 32), Pose({side * 0.258f, Y, 0.075f}, ALONG_X), 0.7f);
        m.Fixed(Surface::Plastic, *Mesh::Sphere(1.0f, 24, 12),
                Pose({side * 0.172f, Y, 0.075f}, {}, {0.035f, 0.088f, 0.088f}));
        m.Fixed(Surface::Metal, *Mesh::Cylinder(0.022f, 0.05f, 16), Pose({side * 0.2f, Y, -0.01f}, ALONG_Z));
    }
    m.Fixed(Surface::Plastic, *meshkit::Arc(0.172f, 0.018f, 220.0f, 320.0f, 20, 10), Pose({0.0f, Y, 0.0f}));
}

void NailPolish(ProductMeshes& m) {
    m.markSpot = {0.055f, 0.17f, 0.1f};  // on the bottle, beside its sheen
    constexpr float Y = 0.085f;
    m.Body(*Mesh::RoundedBox({0.26f, 0.17f, 0.22f}, 0.06f, 4), Pose({0.0f, Y, 0.08f}));
    m.Fixed(Surface::Metal, *Mesh::Cylinder(0.056f, 0.03f, 24), Pose({0.0f, Y, -0.045f}, ALONG_Z));
    m.Fixed(Surface::Black, *Mesh::RoundedBox({0.11f, 0.11f, 0.21f}, 0.035f, 3), Pose({0.0f, Y, -0.165f}));
    m.Fixed(Surface::Gloss, *meshkit::RoundedSlab(0.035f, 0.14f, 0.006f, 0.015f),
            Pose({-0.05f, 0.171f, 0.08f}));
}

void Lipstick(ProductMeshes& m) {
    m.markSpot = {0.02f, 0.15f, 0.14f};  // on top of the case
    constexpr float Y = 0.075f;
    m.Body(*Mesh::Cylinder(0.075f, 0.25f, 32), Pose({0.0f, Y, 0.105f}, ALONG_Z), 0.8f);
    m.Fixed(Surface::Metal, *Mesh::Cylinder(0.078f, 0.022f, 32), Pose({0.0f, Y, -0.03f}, ALONG_Z));
    m.Fixed(Surface::Metal, *Mesh::Cylinder(0.062f, 0.06f, 32), Pose({0.0f, Y, -0.07f}, ALONG_Z));
    // The bullet points to the far side; its cut rises toward -x, as on the picture.
    m.Body(*meshkit::SlantedCylinder(0.05f, 0.155f, 0.1f, 32),
           Pose({0.0f, Y, -0.098f}, {-90.0f, 0.0f, 0.0f}));
    m.Fixed(Surface::Gloss, *meshkit::RoundedSlab(0.022f, 0.2f, 0.004f, 0.01f),
            Pose({-0.03f, 0.146f, 0.11f}));
}

void Necklace(ProductMeshes& m) {
    m.markSpot = {0.0f, 0.097f, 0.26f};  // on the pendant
    constexpr float RADIUS = 0.18f;
    constexpr float BEAD = 0.032f;
    const glm::vec3 centre{0.0f, BEAD, -0.02f};
    // Beads round the near side of the loop, a fine chain round the far side.
    constexpr int BEADS = 15;
    const auto bead = Mesh::Sphere(BEAD, 16, 8);
    for (int i = 0; i < BEADS; ++i) {
        const float degrees = -30.0f + 240.0f * static_cast<float>(i) / (BEADS - 1);
        if (i == BEADS / 2) continue;  // the pendant hangs there
        const float a = glm::radians(degrees);
        m.Body(*bead, Pose(centre + RADIUS * glm::vec3(std::cos(a), 0.0f, std::sin(a))), 0.95f);
    }
    m.Fixed(Surface::Metal, *meshkit::Arc(RADIUS, 0.007f, 210.0f, 330.0f, 20, 8), Pose(centre));
    m.Fixed(Surface::Metal, *Mesh::Sphere(0.02f, 12, 6), Pose(centre + glm::vec3(0.0f, 0.0f, -RADIUS)));
    m.Fixed(Surface::Metal, *Mesh::Torus(0.02f, 0.007f, 16, 8),
            Pose(centre + glm::vec3(0.0f, 0.0f, RADIUS + 0.01f), {0.0f, 0.0f, 90.0f}));
    m.Body(*meshkit::Gem(0.07f, 0.03f, 0.065f, 8), Pose({0.0f, 0.066f, -0.02f + RADIUS + 0.1f}));
}

void Phone(ProductMeshes& m) {
    m.markSpot = {0.0f, 0.041f, 0.12f};  // on the screen
    constexpr float THICKNESS = 0.036f;
    m.Body(*meshkit::RoundedSlab(0.27f, 0.52f, THICKNESS, 0.045f, 8), Pose({0.0f, 0.5f * THICKNESS, 0.0f}));
    m.Body(*Mesh::Box({0.01f, 0.016f, 0.07f}), Pose({0.137f, 0.5f * THICKNESS, -0.08f}), 0.75f);
    m.Body(*meshkit::RoundedSlab(0.232f, 0.46f, 0.004f, 0.03f, 6), Pose({0.0f, THICKNESS + 0.001f, 0.0f}),
           SCREEN_SHADE);
    m.Fixed(Surface::Gloss,
            *meshkit::Prism({{-0.114f, 0.02f}, {-0.114f, -0.07f}, {0.114f, -0.19f}, {0.114f, -0.1f}}, 0.002f),
            Pose({0.0f, THICKNESS + 0.0035f, 0.0f}));
    m.Fixed(Surface::Black, *meshkit::RoundedSlab(0.06f, 0.012f, 0.004f, 0.006f),
            Pose({0.0f, THICKNESS + 0.001f, -0.245f}));
}

void Ring(ProductMeshes& m) {
    m.markSpot = {0.0f, 0.064f, 0.19f};  // on the band's near side
    // The stone stands on the far side of the band, its table facing away: from above it shows the
    // classic cut-gem outline.
    m.Body(*meshkit::Gem(0.1f, 0.05f, 0.09f, 8), Pose({0.0f, 0.1f, -0.19f}, {-90.0f, 0.0f, 0.0f}));
    m.Fixed(Surface::Metal, *Mesh::Torus(0.15f, 0.032f, 48, 14), Pose({0.0f, 0.032f, 0.04f}));
    m.Fixed(Surface::Metal, *meshkit::Frustum(0.045f, 0.07f, 0.05f, 16),
            Pose({0.0f, 0.07f, -0.135f}, {-90.0f, 0.0f, 0.0f}));
}

void Notebook(ProductMeshes& m) {
    m.markSpot = {-0.04f, 0.054f, 0.1f};  // on the cover
    const auto cover = meshkit::RoundedSlab(0.36f, 0.46f, 0.012f, 0.03f, 6);
    m.Body(*cover, Pose({0.0f, 0.048f, 0.0f}));
    m.Body(*cover, Pose({0.0f, 0.006f, 0.0f}), 0.85f);
    m.Body(*Mesh::Box({0.022f, 0.058f, 0.464f}), Pose({0.13f, 0.027f, 0.0f}), 0.55f);
    m.Fixed(Surface::White, *meshkit::RoundedSlab(0.345f, 0.445f, 0.03f, 0.025f, 6),
            Pose({0.006f, 0.027f, 0.004f}));
    m.Fixed(Surface::White, *meshkit::RoundedSlab(0.17f, 0.085f, 0.003f, 0.01f),
            Pose({0.0f, 0.0555f, -0.12f}));
    m.Fixed(Surface::Ink, *Mesh::Box({0.11f, 0.002f, 0.012f}), Pose({0.0f, 0.0575f, -0.14f}));
    m.Fixed(Surface::Ink, *Mesh::Box({0.07f, 0.002f, 0.012f}), Pose({-0.02f, 0.0575f, -0.105f}));
    // Spiral loops round the spine, standing across it.
    const auto loop = Mesh::Torus(0.03f, 0.0065f, 20, 8);
    for (int i = 0; i < 8; ++i) {
        m.Fixed(Surface::Metal, *loop,
                Pose({-0.178f, 0.028f, -0.19f + 0.054f * static_cast<float>(i)}, {90.0f, 0.0f, 0.0f}));
    }
}

void Laptop(ProductMeshes& m) {
    m.markSpot = {-0.165f, 0.026f, 0.16f};  // on the palm rest
    constexpr float BASE = 0.026f;
    m.Body(*meshkit::RoundedSlab(0.5f, 0.34f, BASE, 0.025f, 6), Pose({0.0f, 0.5f * BASE, 0.06f}));
    m.Body(*meshkit::RoundedSlab(0.13f, 0.07f, 0.002f, 0.008f), Pose({0.0f, BASE + 0.001f, 0.18f}), 0.82f);
    m.Fixed(Surface::Plastic, *meshkit::RoundedSlab(0.44f, 0.15f, 0.003f, 0.01f),
            Pose({0.0f, BASE + 0.0005f, 0.03f}));
    const auto key = Mesh::Box({0.028f, 0.004f, 0.027f});
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 12; ++column) {
            const glm::vec3 at{-0.193f + 0.0351f * static_cast<float>(column), BASE + 0.003f,
                               -0.025f + 0.035f * static_cast<float>(row)};
            m.Fixed(Surface::Metal, *key, Pose(at));
        }
    }
    // The lid, opened 110 degrees about the hinge on the base's far edge; its screen faces the player.
    const glm::mat4 hinge = Pose({0.0f, BASE, -0.105f}, {-110.0f, 0.0f, 0.0f});
    m.Body(*meshkit::RoundedSlab(0.5f, 0.32f, 0.018f, 0.025f, 6), hinge * Pose({0.0f, 0.009f, 0.16f}));
    m.Body(*meshkit::RoundedSlab(0.45f, 0.27f, 0.003f, 0.012f, 6), hinge * Pose({0.0f, -0.0016f, 0.165f}),
           SCREEN_SHADE);
    m.Fixed(Surface::Gloss,
            *meshkit::Prism({{-0.22f, 0.15f}, {-0.22f, 0.08f}, {0.22f, 0.2f}, {0.22f, 0.27f}}, 0.002f),
            hinge * Pose({0.0f, -0.0045f, 0.0f}));
}

void Cream(ProductMeshes& m) {
    m.markSpot = {0.0f, 0.2215f, 0.0f};  // on the lid
    m.Body(*Mesh::Cylinder(0.19f, 0.13f, 40), Pose({0.0f, 0.065f, 0.0f}), 0.9f);
    m.Body(*Mesh::Cylinder(0.2f, 0.075f, 40), Pose({0.0f, 0.1775f, 0.0f}));
    m.Body(*Mesh::Torus(0.188f, 0.012f, 40, 8), Pose({0.0f, 0.214f, 0.0f}));
    m.Body(*Mesh::Cylinder(0.035f, 0.004f, 24), Pose({0.0f, 0.2195f, 0.0f}));
    m.Fixed(Surface::Black, *Mesh::Cylinder(0.184f, 0.012f, 40), Pose({0.0f, 0.136f, 0.0f}));
    m.Fixed(Surface::White, *Mesh::Cylinder(0.193f, 0.065f, 40), Pose({0.0f, 0.065f, 0.0f}));
    m.Fixed(Surface::White, *Mesh::Cylinder(0.09f, 0.004f, 32), Pose({0.0f, 0.2172f, 0.0f}));
}

const ProductMeshes& MeshesFor(ProductType kind) {
    static std::map<ProductType, ProductMeshes> cache;
    auto found = cache.find(kind);
    if (found != cache.end()) return found->second;
    ProductMeshes meshes;
    switch (kind) {
        case ProductType::HeadPhone:
            HeadPhone(meshes);
            break;
        case ProductType::NailPolish:
            NailPolish(meshes);
            break;
        case ProductType::Lipstick:
            Lipstick(meshes);
            break;
        case ProductType::Necklace:
            Necklace(meshes);
            break;
        case ProductType::Phone:
            Phone(meshes);
            break;
        case ProductType::Ring:
            Ring(meshes);
            break;
        case ProductType::Notebook:
            Notebook(meshes);
            break;
        case ProductType::Laptop:
            Laptop(meshes);
            break;
        case ProductType::Cream:
            Cream(meshes);
            break;
    }
    glm::vec3 min = meshes.body->BoundsMin();
    glm::vec3 max = meshes.body->BoundsMax();
    for (const auto& [surface, mesh] : meshes.fixed) {
        min = glm::min(min, mesh->BoundsMin());
        max = glm::max(max, mesh->BoundsMax());
    }
    // The second badge, for a product that has landed upside down: turned over under the first, its
    // face just below the product's underside.
    const auto mark = SymbolMesh(LevelOrderColorType::Blue);
    const float markHeight = mark->BoundsMax().y;
    meshes.underSpot = {meshes.markSpot.x, min.y + markHeight - UNDER_MARK_DEPTH, meshes.markSpot.z};
    // Both badges count too, so that the collider holds the product with its symbol shown (every
    // shape's badge has the same bounds).
    min = glm::min(min, meshes.markSpot + mark->BoundsMin());
    max = glm::max(max, meshes.markSpot + mark->BoundsMax());
    min.y -= UNDER_MARK_DEPTH;
    meshes.centre = 0.5f * (min + max);
    meshes.size = max - min;
    return cache.emplace(kind, std::move(meshes)).first->second;
}

const char* SurfaceName(Surface surface) {
    switch (surface) {
        case Surface::Metal:
            return "Metal";
        case Surface::Black:
            return "Cap";
        case Surface::Plastic:
            return "Plastic";
        case Surface::White:
            return "Paper";
        case Surface::Ink:
            return "Print";
        case Surface::Gloss:
            return "Gloss";
        default:
            return "Part";
    }
}

const char* KindName(ProductType kind) {
    for (const auto& constant : EnumInfo<ProductType>::constants) {
        if (constant.value == kind) return constant.name.data();
    }
    return "Product";
}
}  // namespace

ProductModel BuildProductModel(Scene& scene, ProductType kind) {
    const ProductMeshes& meshes = MeshesFor(kind);
    ProductModel model;
    model.root = scene.CreateGameObject(KindName(kind));
    GameObject* pivot = scene.CreateGameObject("Model", &model.root->transform());
    // Undo the game's lying-down turn and centre the authored bounds on the root.
    const glm::vec3 turn{-90.0f, 0.0f, 0.0f};
    pivot->transform().SetLocalEulerAngles(turn);
    pivot->transform().SetLocalPosition(-(EulerToQuat(turn) * meshes.centre));

    model.body = meshkit::AddPart(scene, pivot->transform(), "Body", meshes.body,
                                  ProductMaterial(LevelOrderColorType::Blue).get());
    for (const auto& [surface, mesh] : meshes.fixed) {
        meshkit::AddPart(scene, pivot->transform(), SurfaceName(surface), mesh,
                         SurfaceMaterial(surface).get());
    }
    model.symbolMarks = scene.CreateGameObject("Colour Marks", &pivot->transform());
    model.symbolMarks->SetActive(false);
    const std::pair<glm::vec3, glm::vec3> places[] = {{meshes.markSpot, glm::vec3(0.0f)},
                                                      {meshes.underSpot, UNDER_MARK_TURN}};
    for (const auto& [position, turn] : places) {
        MeshRenderer* mark = meshkit::AddPart(scene, model.symbolMarks->transform(), "Colour Mark",
                                              SymbolMesh(LevelOrderColorType::Blue),
                                              SurfaceMaterial(Surface::White).get(), position, turn);
        mark->SetCastsShadows(false);
        model.symbolMarkFaces.push_back(mark);
    }
    // The authored x, y, z become the root's x, -z, y.
    model.colliderSize = glm::vec3(meshes.size.x, meshes.size.z, meshes.size.y);
    return model;
}
