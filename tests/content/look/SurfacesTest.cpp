// The surfaces of the scene around the products: the gift box's corrugated card, the tape strip, the
// gloss of each kind of matter and the room behind the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/look/Look.h"
#include "content/look/MeshKit.h"
#include "game/table/BoxGeometry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace {
class Surfaces : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    Scene& scene() { return SceneManager::ActiveScene(); }
};

const MeshRenderer& RendererOf(const Transform& part) {
    const auto* renderer = part.gameObject().GetComponent<MeshRenderer>();
    EXPECT_NE(renderer, nullptr) << part.gameObject().Name();
    return *renderer;
}

float Shade(const MeshVertex& vertex) {
    return (vertex.color.r + vertex.color.g + vertex.color.b) / 3.0f;
}

float Luminance(const glm::vec3& color) {
    return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
}

float Saturation(const glm::vec3& color) {
    const float high = std::max({color.r, color.g, color.b});
    const float low = std::min({color.r, color.g, color.b});
    return high > 0.0f ? (high - low) / high : 0.0f;
}

// The shades of a card part's mesh, by face: its two broad faces (outside: facing away from the box's
// middle) and its cut edges. `outward` is the direction from the box's middle to the part.
struct CardFaces {
    std::vector<const MeshVertex*> outside, inside, narrow;
};
CardFaces Faces(const Mesh& mesh, const glm::vec3& outward, int thinAxis) {
    CardFaces faces;
    for (const MeshVertex& vertex : mesh.Vertices()) {
        if (std::abs(vertex.normal[thinAxis]) > 0.5f) {
            (vertex.normal[thinAxis] * outward[thinAxis] > 0.0f ? faces.outside : faces.inside)
                .push_back(&vertex);
        } else {
            faces.narrow.push_back(&vertex);
        }
    }
    return faces;
}

float MeanShade(const std::vector<const MeshVertex*>& vertices) {
    float sum = 0.0f;
    for (const MeshVertex* vertex : vertices) sum += Shade(*vertex);
    return vertices.empty() ? 0.0f : sum / static_cast<float>(vertices.size());
}

int ThinAxis(const glm::vec3& size) {
    int thin = 0;
    for (int axis = 1; axis < 3; ++axis) {
        if (size[axis] < size[thin]) thin = axis;
    }
    return thin;
}

// How a broad face of card is banded: the most turns of its shade along one of its ends, and the
// lowest and highest shade along that end.
struct Bands {
    int turns = 0;
    float low = 1e9f, high = -1e9f;
};
Bands BandsOf(const std::vector<const MeshVertex*>& face, int thin) {
    Bands bands;
    for (int along = 0; along < 3; ++along) {
        if (along == thin) continue;
        const int end = 3 - thin - along;
        std::vector<std::pair<float, float>> row;  // (position along the row, shade)
        for (const MeshVertex* vertex : face) {
            if (vertex->position[end] > 0.499f) row.emplace_back(vertex->position[along], Shade(*vertex));
        }
        std::sort(row.begin(), row.end());
        Bands here;
        for (size_t i = 0; i < row.size(); ++i) {
            here.low = std::min(here.low, row[i].second);
            here.high = std::max(here.high, row[i].second);
            if (i > 0 && i + 1 < row.size() &&
                (row[i].second - row[i - 1].second) * (row[i + 1].second - row[i].second) < 0.0f)
                ++here.turns;
        }
        if (here.turns > bands.turns) bands = here;
    }
    return bands;
}

// ---- The box's card

class CardLook : public Surfaces {
protected:
    void SetUp() override {
        Surfaces::SetUp();
        box_ = BuildBoxModel(scene());
    }
    // Every piece of card with its size and the direction away from the box's middle (shut, for the
    // flaps, whose outside is their upper side).
    struct Piece {
        Transform* part;
        glm::vec3 outward;
    };
    std::vector<Piece> Pieces() {
        std::vector<Piece> pieces;
        const glm::vec3 middle{0.0f, 0.5f * BoxGeometry::SIZE.y, 0.0f};
        for (size_t i = 0; i < box_.walls.size(); ++i) {
            Transform* wall = box_.walls[i];
            glm::vec3 outward = wall->LocalPosition() - middle;
            const int thin = ThinAxis(wall->LocalScale());
            for (int axis = 0; axis < 3; ++axis) {
                if (axis != thin) outward[axis] = 0.0f;
            }
            pieces.push_back({wall, outward});
        }
        for (Transform* panel : box_.flapPanels) pieces.push_back({panel, {0.0f, 1.0f, 0.0f}});
        return pieces;
    }
    BoxModel box_;
};

TEST_F(CardLook, EveryPieceOfCardKeepsTheUnitCubeItsColliderFits) {
    // The corrugation is paint, not relief: every corner lies on the unit cube's surface, with the
    // normal of the face it lies on, so the silhouette and the default collider stay the plain box's.
    for (const Piece& piece : Pieces()) {
        SCOPED_TRACE(piece.part->gameObject().Name());
        const Mesh& mesh = *RendererOf(*piece.part).GetMesh();
        EXPECT_EQ(mesh.BoundsMin(), glm::vec3(-0.5f));
        EXPECT_EQ(mesh.BoundsMax(), glm::vec3(0.5f));
        for (const MeshVertex& vertex : mesh.Vertices()) {
            int faceAxis = -1;
            for (int axis = 0; axis < 3; ++axis) {
                if (std::abs(vertex.normal[axis]) > 0.999f) faceAxis = axis;
            }
            ASSERT_GE(faceAxis, 0) << "an axis-aligned face";
            EXPECT_FLOAT_EQ(vertex.position[faceAxis], 0.5f * vertex.normal[faceAxis]);
            for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(vertex.position[axis]), 0.5f);
        }
    }
}

TEST_F(CardLook, CardIsFlutedPrintedOutsideDarkerInsideAndDarkestAtItsCutEdges) {
    for (const Piece& piece : Pieces()) {
        SCOPED_TRACE(piece.part->gameObject().Name());
        const glm::vec3 size = piece.part->LocalScale();
        const int thin = ThinAxis(size);
        const CardFaces faces = Faces(*RendererOf(*piece.part).GetMesh(), piece.outward, thin);
        ASSERT_FALSE(faces.outside.empty());
        ASSERT_FALSE(faces.inside.empty());
        if (piece.part != box_.walls[static_cast<size_t>(BoxWall::Bottom)]) {
            EXPECT_GT(MeanShade(faces.outside), MeanShade(faces.inside) + 0.05f)
                << "the printed side outside";
        }
        // The cut edges: the walls' tops and the rims of the flaps and the bottom, darker than the inside.
        float edge = 1.0f;
        for (const MeshVertex* vertex : faces.narrow) {
            if (vertex->normal.y > 0.5f || thin == 1) edge = std::min(edge, Shade(*vertex));
        }
        EXPECT_LT(edge, MeanShade(faces.inside) - 0.05f);

        // Flutes: many faint bands along an end of a broad face (a wall's top, where its foot shade
        // has faded) on the faces the cameras see: a flap's both, a wall's one, not noise.
        const bool flap = thin == 1 && piece.outward.y > 0.0f;
        const Bands outside = BandsOf(faces.outside, thin);
        const Bands inside = BandsOf(faces.inside, thin);
        EXPECT_GE(std::max(outside.turns, inside.turns), 8) << "corrugation bands";
        if (flap) {
            EXPECT_GE(std::min(outside.turns, inside.turns), 8) << "a flap is seen from both sides";
        }
        for (const Bands& bands : {outside, inside}) {
            if (bands.turns > 0) {
                EXPECT_GT(bands.low, 0.85f * bands.high) << "subtle enough to read as card";
            }
        }
    }
}

TEST_F(CardLook, WallsShadeTowardTheirFootAndFoldAtTheCorners) {
    for (BoxWall which : {BoxWall::Left, BoxWall::Right, BoxWall::Back, BoxWall::Front}) {
        Transform* wall = box_.walls[static_cast<size_t>(which)];
        SCOPED_TRACE(wall->gameObject().Name());
        const int thin = ThinAxis(wall->LocalScale());
        const Mesh& mesh = *RendererOf(*wall).GetMesh();
        float footShade = 1e9f;
        float topShade = -1e9f;
        for (const MeshVertex& vertex : mesh.Vertices()) {
            if (std::abs(vertex.normal[thin]) < 0.5f) {
                // An upright end of a wall is the fold of the box's corner: printed card, not a cut.
                if (std::abs(vertex.normal.y) < 0.5f && vertex.position.y > 0.0f) {
                    EXPECT_GT(Shade(vertex), 0.9f);
                }
                continue;
            }
            if (vertex.position.y < 0.0f) footShade = std::min(footShade, Shade(vertex));
            if (vertex.position.y > 0.0f) topShade = std::max(topShade, Shade(vertex));
        }
        EXPECT_LT(footShade, topShade);
    }
}

// ---- The tape

TEST_F(CardLook, TapeStripIsALighterGlossySeeThroughBandWithCrispEdges) {
    const MeshRenderer& strip = RendererOf(*box_.tapeStrip);
    const Material* tape = strip.GetMaterial();
    ASSERT_NE(tape, nullptr);
    const Material* card = SurfaceMaterial(Surface::Cardboard).get();
    EXPECT_GE(tape->Gloss(), 0.5f);
    EXPECT_GT(Luminance(glm::vec3(tape->Color())), Luminance(glm::vec3(card->Color())) + 0.1f);
    EXPECT_LT(tape->Color().a, 1.0f) << "the card shows through";
    EXPECT_GE(tape->Color().a, 0.6f) << "but the tape still reads";
    // The ribbon drawn while the tape is pulled is as see-through as the strip that replaces it.
    EXPECT_NEAR(box_.tapeTrail->StartColor().a, tape->Color().a, 0.02f);

    // Across the top (the strip's +z face; its width runs along y): darker edges, a lighter middle,
    // the step between them narrow.
    const Mesh& mesh = *strip.GetMesh();
    const float width = mesh.BoundsMax().y - mesh.BoundsMin().y;
    EXPECT_NEAR(width, BoxGeometry::TAPE_WIDTH, 1e-5f);
    float edgeShade = 1e9f;
    float middleShade = -1e9f;
    std::vector<std::pair<float, float>> across;  // (fraction of the width, shade)
    for (const MeshVertex& vertex : mesh.Vertices()) {
        if (vertex.normal.z < 0.5f) continue;
        across.emplace_back(vertex.position.y / width, Shade(vertex));
        middleShade = std::max(middleShade, Shade(vertex));
        if (std::abs(vertex.position.y) > 0.499f * width) edgeShade = std::min(edgeShade, Shade(vertex));
    }
    std::sort(across.begin(), across.end());
    EXPECT_LT(edgeShade, middleShade - 0.08f);
    // The widest step between neighbouring corners that differ in shade.
    float lastDarkToMiddle = 0.0f;
    for (size_t i = 1; i < across.size(); ++i) {
        if (std::abs(across[i].second - across[i - 1].second) > 0.05f)
            lastDarkToMiddle = std::max(lastDarkToMiddle, across[i].first - across[i - 1].first);
    }
    EXPECT_GT(lastDarkToMiddle, 0.0f);
    EXPECT_LT(lastDarkToMiddle, 0.03f) << "a crisp edge, not a blur across the tape";
}

// ---- Gloss

TEST_F(Surfaces, GlossFollowsWhatASurfaceIsMadeOf) {
    struct Row {
        Surface surface;
        float low, high;  // inclusive
    };
    const Row rows[] = {
        // Card, wood, paper and the room: matte.
        {Surface::Cardboard, 0.0f, 0.0f},
        {Surface::CardboardDark, 0.0f, 0.0f},
        {Surface::TableWood, 0.0f, 0.0f},
        {Surface::TableEdge, 0.0f, 0.0f},
        {Surface::LabelPaper, 0.0f, 0.0f},
        {Surface::White, 0.0f, 0.0f},
        {Surface::MoneyGreen, 0.0f, 0.0f},
        {Surface::Floor, 0.0f, 0.0f},
        {Surface::Wall, 0.0f, 0.0f},
        {Surface::WallPanel, 0.0f, 0.0f},
        {Surface::Skirting, 0.0f, 0.0f},
        // Tape: a sharp highlight; plastic a soft one; metal and glass sharper.
        {Surface::Tape, 0.6f, 0.8f},
        {Surface::TapeRoll, 0.6f, 0.8f},
        {Surface::Plastic, 0.2f, 0.4f},
        {Surface::Metal, 0.5f, 1.0f},
        {Surface::Gloss, 0.5f, 1.0f},
    };
    for (const Row& row : rows) {
        const float gloss = SurfaceMaterial(row.surface)->Gloss();
        SCOPED_TRACE(SurfaceMaterial(row.surface)->Name());
        EXPECT_GE(gloss, row.low);
        EXPECT_LE(gloss, row.high);
    }
    EXPECT_GT(SurfaceMaterial(Surface::Metal)->Gloss(), SurfaceMaterial(Surface::Plastic)->Gloss());
    for (LevelOrderColorType color : {LevelOrderColorType::Blue, LevelOrderColorType::Yellow}) {
        EXPECT_GT(ProductMaterial(color)->Gloss(), 0.0f);
        EXPECT_LT(ProductMaterial(color)->Gloss(), SurfaceMaterial(Surface::Tape)->Gloss());
    }
}

// ---- The room

struct RoomPart {
    const MeshRenderer* renderer = nullptr;
    glm::vec3 min{0.0f}, max{0.0f};
};
RoomPart Part(const GameObject& room, const std::string& name) {
    RoomPart part;
    for (const MeshRenderer* renderer : room.GetComponentsInChildren<MeshRenderer>(true)) {
        if (renderer->gameObject().Name() != name) continue;
        part.renderer = renderer;
        const glm::mat4 matrix = renderer->transform().LocalToWorldMatrix();
        part.min = glm::vec3(1e9f);
        part.max = glm::vec3(-1e9f);
        for (const MeshVertex& vertex : renderer->GetMesh()->Vertices()) {
            const glm::vec3 p(matrix * glm::vec4(vertex.position, 1.0f));
            part.min = glm::min(part.min, p);
            part.max = glm::max(part.max, p);
        }
    }
    EXPECT_NE(part.renderer, nullptr) << name;
    return part;
}

TEST_F(Surfaces, RoomStandsAroundTheTableWithoutTouchingIt) {
    const TableModel table = BuildTableModel(scene());
    GameObject* room = BuildRoomModel(scene());
    glm::vec3 tableMin;
    glm::vec3 tableMax;
    ASSERT_TRUE(meshkit::LocalBounds(*table.root, tableMin, tableMax));

    const RoomPart floor = Part(*room, "Floor");
    const RoomPart wall = Part(*room, "Wall");
    const RoomPart skirting = Part(*room, "Skirting");
    ASSERT_TRUE(floor.renderer && wall.renderer && skirting.renderer);
    // The legs stand on the floor, which reaches under the whole table and to the wall.
    EXPECT_NEAR(floor.max.y, tableMin.y, 1e-4f);
    EXPECT_NEAR(floor.min.y, floor.max.y, 1e-4f) << "flat";
    EXPECT_LT(floor.min.x, tableMin.x);
    EXPECT_GT(floor.max.x, tableMax.x);
    EXPECT_NEAR(floor.min.z, wall.min.z, 1e-4f);
    // The wall stands upright behind the table, from the floor up, facing it.
    EXPECT_LT(wall.max.z, tableMin.z - 1.0f);
    EXPECT_NEAR(wall.max.z - wall.min.z, 0.0f, 1e-4f);
    EXPECT_GT(wall.max.y, tableMax.y + 2.0f);
    for (const MeshVertex& vertex : wall.renderer->GetMesh()->Vertices()) {
        ASSERT_GT(vertex.normal.z, 0.99f);
    }
    // The skirting board sits at the wall's foot, on the floor, in front of the wall.
    EXPECT_NEAR(skirting.min.y, floor.max.y, 1e-4f);
    EXPECT_NEAR(skirting.min.z, wall.max.z, 1e-4f);
    EXPECT_LT(skirting.max.y, tableMin.y + 1.0f);
}

TEST_F(Surfaces, RoomIsMutedAndDarkensTowardTheEdgesOfTheView) {
    GameObject* room = BuildRoomModel(scene());
    const glm::vec3 table = glm::vec3(SurfaceMaterial(Surface::TableWood)->Color());
    for (const char* name : {"Floor", "Wall", "Panelling"}) {
        SCOPED_TRACE(name);
        const RoomPart part = Part(*room, name);
        ASSERT_NE(part.renderer, nullptr);
        const Mesh& mesh = *part.renderer->GetMesh();
        // At its brightest the surface is still darker and less saturated than the table top.
        float brightest = 0.0f;
        for (const MeshVertex& vertex : mesh.Vertices()) brightest = std::max(brightest, Shade(vertex));
        const glm::vec3 color = glm::vec3(part.renderer->Color()) * brightest;
        EXPECT_LT(Luminance(color), Luminance(table));
        EXPECT_LT(Saturation(color), Saturation(table));

        // Vignette: in the middle of the view (x near 0) lighter than far to a side, at the same depth
        // or height.
        const glm::mat4 matrix = part.renderer->transform().LocalToWorldMatrix();
        float middle = 0.0f;
        float side = 1e9f;
        for (const MeshVertex& vertex : mesh.Vertices()) {
            const glm::vec3 p(matrix * glm::vec4(vertex.position, 1.0f));
            const float level = std::string(name) == "Floor" ? p.z : p.y;
            const float reference = std::string(name) == "Floor" ? -6.5f : part.min.y;
            if (std::abs(level - reference) > 1e-3f) continue;
            if (std::abs(p.x) < 1e-3f) middle = std::max(middle, Shade(vertex));
            if (std::abs(p.x) > 8.0f) side = std::min(side, Shade(vertex));
        }
        EXPECT_GT(middle, 0.0f);
        EXPECT_LT(side, middle - 0.1f);
    }
}
}  // namespace
