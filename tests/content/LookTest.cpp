/*
 * Checks the built models, drawn pictures and effects by measuring them: their bounds, pixels,
 * hierarchy and behaviour over time, with no stored reference pictures. Model tests mostly build
 * an object in the active scene and measure its vertices through WorldBounds or
 * meshkit::LocalBounds. Picture tests mostly boil a sprite down to coverage, mean colour and an
 * opacity mask with Stats, and compare shapes with MaskDifference. The fixtures reset the engine
 * around each test, and the box tests start from a freshly built box. Time passes only where a
 * test steps it, by Engine::Frame or the confetti's own Simulate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <set>
#include <vector>

#include "content/look/ConfettiShower.h"
#include "content/look/Look.h"
#include "content/look/MeshKit.h"
#include "game/table/BoxGeometry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Image.h"

namespace {
constexpr float FRAME = 1.0f / 60.0f;

// Every declared constant of the enumeration, so that a new kind or colour is looked at too.
template <class T>
constexpr auto AllOf() {
    // The length comes from the enumeration's own table, so KINDS and COLORS follow it without
    // upkeep here.
    std::array<T, EnumInfo<T>::constants.size()> values{};
    for (size_t i = 0; i < values.size(); ++i) values[i] = EnumInfo<T>::constants[i].value;
    return values;
}
constexpr auto KINDS = AllOf<ProductType>();
constexpr auto COLORS = AllOf<LevelOrderColorType>();

// Resetting on both sides gives each test an empty engine and leaves none of its objects to tests
// that do not use this fixture.
class Look : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    Scene& scene() { return SceneManager::ActiveScene(); }
};

// World-space bounds of every mesh renderer below `object` (inactive ones too).
void WorldBounds(const GameObject& object, glm::vec3& min, glm::vec3& max) {
    // Starts inside out so that the first vertex sets both corners. An object without mesh
    // renderers leaves it that way.
    min = glm::vec3(1e9f);
    max = glm::vec3(-1e9f);
    for (MeshRenderer* renderer : object.GetComponentsInChildren<MeshRenderer>(true)) {
        const glm::mat4 matrix = renderer->transform().LocalToWorldMatrix();
        // Every vertex is transformed, not just the corners of the mesh's bounds, because a turned
        // box around a mesh is larger than the box around the turned mesh.
        for (const MeshVertex& vertex : renderer->GetMesh()->Vertices()) {
            const glm::vec3 p(matrix * glm::vec4(vertex.position, 1.0f));
            min = glm::min(min, p);
            max = glm::max(max, p);
        }
    }
}

// ---- Products

TEST_F(Look, EveryKindBuildsAProductWhoseFirstRendererIsItsColouredBody) {
    for (ProductType kind : KINDS) {
        SCOPED_TRACE(static_cast<int>(kind));
        const ProductModel model = BuildProductModel(scene(), kind);
        ASSERT_NE(model.root, nullptr);
        const auto renderers = model.root->GetComponentsInChildren<MeshRenderer>(true);
        ASSERT_FALSE(renderers.empty());
        // The order of the search matters, not just the presence of the body: whoever takes the
        // first renderer of a product must get the part that carries its colour.
        EXPECT_EQ(renderers.front(), model.body);
        // Compares pointers, so a new product must wear the shared blue material itself and not a
        // copy of it.
        EXPECT_EQ(model.body->GetMaterial(), ProductMaterial(LevelOrderColorType::Blue).get());
        ASSERT_TRUE(model.body->GetMesh());
        EXPECT_GT(model.body->GetMesh()->TriangleCount(), 0);
        // Nothing else wears a product colour: the recoloured body is the only coloured part.
        for (size_t i = 1; i < renderers.size(); ++i) {
            for (LevelOrderColorType color : COLORS) {
                EXPECT_NE(renderers[i]->GetMaterial(), ProductMaterial(color).get());
            }
        }
    }
}

TEST_F(Look, ProductColliderHoldsTheModelTightlyAndHasAProductSize) {
    for (ProductType kind : KINDS) {
        SCOPED_TRACE(static_cast<int>(kind));
        const ProductModel model = BuildProductModel(scene(), kind);
        glm::vec3 min(0.0f);
        glm::vec3 max(0.0f);
        ASSERT_TRUE(meshkit::LocalBounds(*model.root, min, max));
        // Centred on the root, exactly as large as the collider.
        EXPECT_NEAR(glm::length(0.5f * (min + max)), 0.0f, 1e-4f);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(max[axis] - min[axis], model.colliderSize[axis], 1e-4f);
        // The longest side must fall between 0.35 and 0.62 units, which keeps the kinds of
        // comparable size. The shortest must exceed 0.02, so that no collider is practically a
        // flat sheet.
        const float across = std::max({model.colliderSize.x, model.colliderSize.y, model.colliderSize.z});
        EXPECT_GE(across, 0.35f);
        EXPECT_LE(across, 0.62f);
        EXPECT_GT(std::min({model.colliderSize.x, model.colliderSize.y, model.colliderSize.z}), 0.02f);
    }
}

TEST_F(Look, TurnedToLieFlatAProductShowsItsBroadSideUpward) {
    // Turned to (90, 0, 0) as the game lays products down, no product stands taller than it is wide
    // or deep: the face meant to be seen faces the camera above.
    for (ProductType kind : KINDS) {
        SCOPED_TRACE(static_cast<int>(kind));
        const ProductModel model = BuildProductModel(scene(), kind);
        // A quarter turn about x brings the model's z axis upright, so the height measured in the
        // world must equal the collider's z size.
        model.root->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        glm::vec3 min;
        glm::vec3 max;
        WorldBounds(*model.root, min, max);
        const glm::vec3 size = max - min;
        EXPECT_LT(size.y, std::max(size.x, size.z));
        EXPECT_NEAR(size.y, model.colliderSize.z, 1e-3f);
    }
}

TEST_F(Look, ProductMaterialsAreSharedAndOfFourDistinctColours) {
    for (size_t i = 0; i < COLORS.size(); ++i) {
        // Equal pointers on two calls show that the material is made once and shared.
        EXPECT_EQ(ProductMaterial(COLORS[i]), ProductMaterial(COLORS[i]));
        EXPECT_EQ(ProductMaterial(COLORS[i])->Color(), ProductColor(COLORS[i]));
        for (size_t j = i + 1; j < COLORS.size(); ++j) {
            // The distance is taken over red, green and blue only; the conversion to vec3 drops
            // alpha. Pure blue and pure green would be about 1.41 apart.
            EXPECT_GT(glm::length(glm::vec3(ProductColor(COLORS[i]) - ProductColor(COLORS[j]))), 0.35f);
        }
    }
    EXPECT_EQ(SurfaceMaterial(Surface::Cardboard), SurfaceMaterial(Surface::Cardboard));
    EXPECT_NE(SurfaceMaterial(Surface::Cardboard), SurfaceMaterial(Surface::Tape));
}

// ---- Pictures

struct PictureStats {
    float coverage = 0.0f;      // share of pixels at least half opaque
    glm::vec3 saturated{0.0f};  // mean colour of the strongly coloured opaque pixels
    int saturatedCount = 0;
    std::vector<bool> mask;  // pixels at least half opaque
};

// `saturation`: how strongly coloured a pixel must be to count as coloured (0 grey .. 1 pure).
PictureStats Stats(const Sprite& sprite, float saturation = 0.6f) {
    PictureStats stats;
    const auto& p = sprite.Pixels();
    const size_t count = static_cast<size_t>(sprite.Width()) * static_cast<size_t>(sprite.Height());
    stats.mask.resize(count);
    int opaque = 0;
    for (size_t i = 0; i < count; ++i) {
        // Pixels are four bytes each, in the order red, green, blue, alpha.
        const glm::vec3 rgb(p[i * 4] / 255.0f, p[i * 4 + 1] / 255.0f, p[i * 4 + 2] / 255.0f);
        const bool solid = p[i * 4 + 3] >= 128;
        stats.mask[i] = solid;
        if (!solid) continue;
        ++opaque;
        const float high = std::max({rgb.r, rgb.g, rgb.b});
        const float low = std::min({rgb.r, rgb.g, rgb.b});
        // The ratio is the saturation: (0.8, 0.2, 0.2) gives 0.75 and counts at the default of
        // 0.6, (0.8, 0.6, 0.4) gives 0.5 and does not. The test for brightness comes first because
        // near black a tiny difference makes a large ratio, and at pure black the division would
        // be by zero.
        if (high > 0.3f && (high - low) / high > saturation) {
            stats.saturated += rgb;
            ++stats.saturatedCount;
        }
    }
    stats.coverage = static_cast<float>(opaque) / static_cast<float>(count);
    // Without coloured pixels the mean stays black instead of becoming a division by zero.
    if (stats.saturatedCount > 0) stats.saturated /= static_cast<float>(stats.saturatedCount);
    return stats;
}

// The share is of all pixels, clear ones included: 500 differing pixels in a picture of 100 x 100
// give 0.05. Both masks must come from pictures of the same size, since one index runs through
// both.
float MaskDifference(const PictureStats& a, const PictureStats& b) {
    size_t differ = 0;
    for (size_t i = 0; i < a.mask.size(); ++i) differ += a.mask[i] != b.mask[i] ? 1 : 0;
    return static_cast<float>(differ) / static_cast<float>(a.mask.size());
}

TEST_F(Look, ChooserPicturesShowEachKindInItsOwnColour) {
    std::vector<PictureStats> blues;
    for (ProductType kind : KINDS) {
        SCOPED_TRACE(static_cast<int>(kind));
        for (LevelOrderColorType color : COLORS) {
            SCOPED_TRACE(static_cast<int>(color));
            const auto picture = ChooserPicture(kind, color);
            ASSERT_TRUE(picture);
            ASSERT_EQ(picture->Width(), CHOOSER_PICTURE_PIXELS);
            ASSERT_EQ(picture->Height(), CHOOSER_PICTURE_PIXELS);
            ASSERT_EQ(picture->Pixels().size(),
                      static_cast<size_t>(CHOOSER_PICTURE_PIXELS * CHOOSER_PICTURE_PIXELS * 4));
            // Compares pointers: the second request must return the very same sprite.
            EXPECT_EQ(picture, ChooserPicture(kind, color)) << "made once";
            EXPECT_EQ(picture->Pixels()[3], 0) << "transparent corner";
            const PictureStats stats = Stats(*picture);
            EXPECT_GT(stats.coverage, 0.15f);
            EXPECT_LT(stats.coverage, 0.9f);
            // The strongly coloured pixels are nearest to the asked colour of the four.
            ASSERT_GT(stats.saturatedCount, CHOOSER_PICTURE_PIXELS * CHOOSER_PICTURE_PIXELS / 50);
            // Starts from the first colour and moves only to a strictly nearer one. The mean of
            // the strongly coloured pixels is used, so outlines, highlights and grey parts do not
            // pull the result.
            LevelOrderColorType nearest = COLORS[0];
            for (LevelOrderColorType other : COLORS) {
                if (glm::length(stats.saturated - glm::vec3(ProductColor(other))) <
                    glm::length(stats.saturated - glm::vec3(ProductColor(nearest)))) {
                    nearest = other;
                }
            }
            EXPECT_EQ(nearest, color);
            // One colour per kind is enough for comparing silhouettes, as the colours of a kind
            // are held to the same shape by the next test.
            if (color == LevelOrderColorType::Blue) blues.push_back(stats);
        }
    }
    // Every kind has its own silhouette.
    for (size_t i = 0; i < blues.size(); ++i) {
        for (size_t j = i + 1; j < blues.size(); ++j) {
            // At least one pixel in twenty must differ, so that kinds can be told apart without
            // their colour.
            EXPECT_GT(MaskDifference(blues[i], blues[j]), 0.05f) << "kinds " << i << " and " << j;
        }
    }
}

TEST_F(Look, ColoursOfAKindShareTheShapeButNotThePixels) {
    for (ProductType kind : KINDS) {
        const auto blue = ChooserPicture(kind, LevelOrderColorType::Blue);
        for (LevelOrderColorType color :
             {LevelOrderColorType::Green, LevelOrderColorType::Orange, LevelOrderColorType::Yellow}) {
            const auto other = ChooserPicture(kind, color);
            EXPECT_NE(blue->Pixels(), other->Pixels());
            // The masks may differ in fewer than one pixel in a hundred, which leaves room for
            // edge pixels that fall on the other side of half opacity.
            EXPECT_LT(MaskDifference(Stats(*blue), Stats(*other)), 0.01f);
        }
    }
}

TEST_F(Look, LockedTabsAreGreyAndOpenTabsAreNot) {
    for (ProductType kind : KINDS) {
        const auto open = TabPicture(kind, false);
        const auto locked = TabPicture(kind, true);
        ASSERT_TRUE(open && locked);
        EXPECT_EQ(open, TabPicture(kind, false));
        // The two limits lean in opposite directions. An open tab needs over 500 pixels of
        // moderate colour, while in a locked tab even a faint tint counts against it: (0.5, 0.5,
        // 0.4) has a saturation of 0.2 and would fail.
        EXPECT_GT(Stats(*open, 0.35f).saturatedCount, 500);
        EXPECT_EQ(Stats(*locked, 0.1f).saturatedCount, 0);
        EXPECT_GT(Stats(*locked).coverage, 0.5f);
    }
    EXPECT_NE(TabPicture(ProductType::Ring, false)->Pixels(),
              TabPicture(ProductType::Phone, false)->Pixels());
}

TEST_F(Look, PanelPicturesFitTheirRectangleAndAreCachedBySize) {
    const auto panel = PanelBackground({600.0f, 300.0f});
    // Sizes a fraction of a unit apart must share one picture; otherwise small differences in
    // layout would each draw and keep another.
    EXPECT_EQ(panel, PanelBackground({600.2f, 299.8f}));
    EXPECT_NE(panel, PanelBackground({300.0f, 300.0f}));
    // Half a pixel per canvas unit keeps the aspect, so the corners stay round when stretched.
    EXPECT_EQ(panel->Width(), 300);
    EXPECT_EQ(panel->Height(), 150);
    // Alpha is the last of a pixel's four bytes. In a picture 300 wide, pixel (150, 75) starts at
    // byte (75 * 300 + 150) * 4 = 90600, so its alpha is byte 90603.
    auto alpha = [](const Sprite& s, int x, int y) {
        return s.Pixels()[(static_cast<size_t>(y) * s.Width() + x) * 4 + 3];
    };
    EXPECT_EQ(alpha(*panel, 0, 0), 0);
    EXPECT_EQ(alpha(*panel, panel->Width() - 1, panel->Height() - 1), 0);
    EXPECT_EQ(alpha(*panel, panel->Width() / 2, panel->Height() / 2), 255);
    const auto button = ButtonBackground({300.0f, 120.0f});
    EXPECT_EQ(alpha(*button, button->Width() / 2, button->Height() / 2), 255);

    const auto ring = CountdownRing();
    EXPECT_EQ(ring, CountdownRing());
    const int half = ring->Width() / 2;
    EXPECT_EQ(alpha(*ring, half, half), 0) << "hollow centre";
    // Probes two fifths of the width from the centre: in a ring 100 pixels wide that is row 90, at
    // radius 40 of 50.
    EXPECT_EQ(alpha(*ring, half, half + ring->Width() * 2 / 5), 255) << "thick ring";
    EXPECT_EQ(alpha(*ring, 0, 0), 0);
    for (const auto& sprite :
         {LockIcon(), GlowDot(), SparkSprite(), ConfettiSprite(), MoneyIcon(), DeliveryTruckIcon()}) {
        // Checked before the sprite is read; the coverage then shows that something was really
        // drawn.
        ASSERT_TRUE(sprite);
        EXPECT_GT(Stats(*sprite).coverage, 0.05f) << sprite->Name();
    }
}

// ---- Table

TEST_F(Look, TableTopIsAUnitCubeScaledSoItsSurfaceLiesAtZero) {
    const TableModel table = BuildTableModel(scene());
    ASSERT_NE(table.top, nullptr);
    EXPECT_EQ(table.top->LocalScale(), TABLE_TOP_SIZE);
    const auto* renderer = table.top->gameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The mesh itself must span -0.5 to 0.5, so that the transform's scale alone is the size of
    // the table top.
    const glm::vec3 meshMin = renderer->GetMesh()->BoundsMin();
    const glm::vec3 meshMax = renderer->GetMesh()->BoundsMax();
    EXPECT_NEAR(meshMin.x, -0.5f, 1e-5f);
    EXPECT_NEAR(meshMax.x, 0.5f, 1e-5f);
    EXPECT_NEAR(meshMin.y, -0.5f, 1e-5f);
    EXPECT_NEAR(meshMax.z, 0.5f, 1e-5f);
    // Local y of 0.5 is the upper face of the cube. Its two opposite corners must land at height 0
    // and span 7 units in x and 8 in z, with the middle at z = -1 and not at the origin.
    const glm::vec3 low = table.top->TransformPoint({-0.5f, 0.5f, -0.5f});
    const glm::vec3 high = table.top->TransformPoint({0.5f, 0.5f, 0.5f});
    EXPECT_NEAR(low.y, 0.0f, 1e-5f);
    EXPECT_NEAR(low.x, -3.5f, 1e-5f);
    EXPECT_NEAR(high.x, 3.5f, 1e-5f);
    EXPECT_NEAR(low.z, -5.0f, 1e-5f);
    EXPECT_NEAR(high.z, 3.0f, 1e-5f);
    // Nothing of the table rises more than a seam's depth above the surface.
    glm::vec3 min;
    glm::vec3 max;
    WorldBounds(*table.root, min, max);
    // The bounds run over the whole table, so a part added later that sticks out of the surface
    // fails here.
    EXPECT_LT(max.y, 0.003f);
}

// ---- Box

class BoxLook : public Look {
protected:
    // The base class resets the engine, so the box can only be built after it.
    void SetUp() override {
        Look::SetUp();
        box_ = BuildBoxModel(scene());
    }
    // World bounds of a flap's panel.
    void FlapBounds(BoxFlap flap, glm::vec3& min, glm::vec3& max) {
        // The flaps are stored in the order of the BoxFlap values, which serve as the index.
        WorldBounds(box_.flaps[static_cast<size_t>(flap)]->gameObject(), min, max);
    }
    BoxModel box_;
};

TEST_F(BoxLook, TapeHeadTrailAndStripAreLaidOutForTheSwipe) {
    ASSERT_NE(box_.tape, nullptr);
    EXPECT_EQ(box_.tape->Parent(), &box_.root->transform());
    EXPECT_EQ(box_.tape->LocalPosition(), BoxGeometry::TAPE_START);
    EXPECT_EQ(box_.tape->LocalScale(), glm::vec3(1.0f)) << "the seal shrinks the head from its own scale";

    // The box finds the trail as the first one in the tape's hierarchy; it is not the head itself,
    // so that handing the trail to the box leaves the strip behind when the head shrinks away.
    const auto trails = box_.tape->gameObject().GetComponentsInChildren<TrailRenderer>(true);
    ASSERT_EQ(trails.size(), 1u);
    EXPECT_EQ(trails.front(), box_.tapeTrail);
    Transform& trail = box_.tapeTrail->transform();
    EXPECT_NE(&trail, box_.tape);
    EXPECT_TRUE(trail.IsChildOf(*box_.tape));
    EXPECT_EQ(box_.tapeTrail->GetAlignment(), TrailRenderer::Alignment::TransformZ);
    // The ribbon faces along the trail's z axis, so that axis has to point straight up; a dot
    // product of 1 means the two directions agree.
    EXPECT_NEAR(glm::dot(trail.Forward(), glm::vec3(0.0f, 1.0f, 0.0f)), 1.0f, 1e-5f) << "ribbon lies flat";
    ASSERT_GE(trail.ChildCount(), 1);
    // The strip has to be the trail's first child, because that position is how it can be found
    // from the trail alone.
    EXPECT_EQ(trail.GetChild(0), box_.tapeStrip);
    // Strip and label both start hidden; the strip appears at the seal.
    EXPECT_FALSE(box_.tapeStrip->gameObject().ActiveSelf());
    EXPECT_FALSE(box_.label->gameObject().ActiveSelf());
    EXPECT_NE(box_.label->LocalScale(), glm::vec3(0.0f)) << "the label pops in to its own scale";
}

TEST_F(BoxLook, FinishedStripSpansTheTopOnceHandedToTheBox) {
    // The flaps are shut first because the strip's height is measured against them further down.
    PoseBoxFlaps(box_, 1.0f);
    // What the seal does: the head ends just past the seal point, the trail goes to the box keeping
    // its place, its x scale becomes the sealed one and the strip shows.
    constexpr float SEAL_X = BoxGeometry::TAPE_SEAL_X;
    box_.tape->SetLocalPosition({SEAL_X, BoxGeometry::TAPE_Y, 0.0f});
    Transform& trail = box_.tapeTrail->transform();
    // The second argument keeps the world pose, so the trail stays where the head left it although
    // its parent changes.
    trail.SetParent(&box_.root->transform(), true);
    const glm::vec3 scale = trail.LocalScale();
    // Only x changes: it sets the length along the seam, while the width and thickness keep the
    // scale they had after the change of parent.
    trail.SetLocalScale({BoxGeometry::STRIP_SEALED_SCALE_X, scale.y, scale.z});
    box_.tapeStrip->gameObject().SetActive(true);

    glm::vec3 min;
    glm::vec3 max;
    WorldBounds(box_.tapeStrip->gameObject(), min, max);
    EXPECT_NEAR(max.x, SEAL_X, 1e-3f);
    // The strip starts at the seal point and runs back toward -x by exactly its sealed scale, so
    // its own mesh is one unit long. It must end before the edge of the box.
    EXPECT_NEAR(min.x, SEAL_X - BoxGeometry::STRIP_SEALED_SCALE_X, 1e-3f);
    EXPECT_GE(min.x, -0.5f * BoxGeometry::SIZE.x);
    EXPECT_NEAR(max.z - min.z, BoxGeometry::TAPE_WIDTH, 1e-3f);
    // On the shut flaps, not buried in them.
    float flapTop = -1.0f;
    // Some flaps lie over others, so the strip has to clear the highest of the four.
    for (BoxFlap flap : {BoxFlap::Left, BoxFlap::Right, BoxFlap::Back, BoxFlap::Front}) {
        glm::vec3 fmin;
        glm::vec3 fmax;
        FlapBounds(flap, fmin, fmax);
        flapTop = std::max(flapTop, fmax.y);
    }
    EXPECT_GE(min.y, flapTop - 1e-4f);
    // Less than 0.01 above the flaps, so the tape does not appear to float.
    EXPECT_LT(min.y - flapTop, 0.01f);
}

TEST_F(BoxLook, WallsMakeAnOpenBoxOfTheGivenSize) {
    glm::vec3 min(1e9f);
    glm::vec3 max(-1e9f);
    for (Transform* wall : box_.walls) {
        ASSERT_NE(wall, nullptr);
        const auto* renderer = wall->gameObject().GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        // A unit cube under the wall's scale, so a default box collider on the wall fits it.
        EXPECT_EQ(renderer->GetMesh()->BoundsMin(), glm::vec3(-0.5f));
        EXPECT_EQ(renderer->GetMesh()->BoundsMax(), glm::vec3(0.5f));
        // The walls are not turned, so two opposite corners of each give its full extent, and
        // joining them gives the outer size of the box.
        min = glm::min(min, wall->TransformPoint(glm::vec3(-0.5f)));
        max = glm::max(max, wall->TransformPoint(glm::vec3(0.5f)));
    }
    EXPECT_NEAR(min.y, 0.0f, 1e-5f);
    EXPECT_NEAR(max.y, BoxGeometry::SIZE.y, 1e-5f);
    EXPECT_NEAR(max.x - min.x, BoxGeometry::SIZE.x, 1e-5f);
    EXPECT_NEAR(max.z - min.z, BoxGeometry::SIZE.z, 1e-5f);
    // Opposite sides that add up to zero mean the box is centred, as with -0.4 and 0.4.
    EXPECT_NEAR(min.x + max.x, 0.0f, 1e-5f);
    EXPECT_NEAR(min.z + max.z, 0.0f, 1e-5f);
}

TEST_F(BoxLook, OpenFlapsLeaveTheOpeningFreeAndShutFlapsCoverIt) {
    // Half the clear opening: the outer half size less one wall.
    const float innerX = 0.5f * BoxGeometry::SIZE.x - BoxGeometry::WALL_THICKNESS;
    const float innerZ = 0.5f * BoxGeometry::SIZE.z - BoxGeometry::WALL_THICKNESS;
    PoseBoxFlaps(box_, 0.0f);
    for (BoxFlap flap : {BoxFlap::Left, BoxFlap::Right, BoxFlap::Back, BoxFlap::Front}) {
        SCOPED_TRACE(static_cast<int>(flap));
        glm::vec3 min;
        glm::vec3 max;
        FlapBounds(flap, min, max);
        // A flap blocks the opening only if it reaches in along both axes at once. The margin of
        // 0.01 lets an open flap touch the rim at its hinge.
        const bool overOpening = min.x < innerX - 0.01f && max.x > -innerX + 0.01f &&
                                 min.z < innerZ - 0.01f && max.z > -innerZ + 0.01f;
        EXPECT_FALSE(overOpening);
    }
    PoseBoxFlaps(box_, 1.0f);
    glm::vec3 covered(1e9f);
    glm::vec3 coveredMax(-1e9f);
    for (BoxFlap flap : {BoxFlap::Back, BoxFlap::Front}) {
        glm::vec3 min;
        glm::vec3 max;
        FlapBounds(flap, min, max);
        EXPECT_LT(max.y - min.y, 0.02f) << "lies flat";
        EXPECT_LE(max.y, BoxGeometry::TAPE_Y + 1e-4f) << "under the tape";
        // The bounds of the back and front flaps are joined, since neither has to cover the
        // opening alone.
        covered = glm::min(covered, min);
        coveredMax = glm::max(coveredMax, max);
    }
    EXPECT_LE(covered.x, -innerX);
    EXPECT_GE(coveredMax.x, innerX);
    EXPECT_LE(covered.z, -innerZ);
    EXPECT_GE(coveredMax.z, innerZ);
    for (BoxFlap flap : {BoxFlap::Left, BoxFlap::Right}) {
        glm::vec3 min;
        glm::vec3 max;
        FlapBounds(flap, min, max);
        EXPECT_LT(max.y - min.y, 0.02f);
        // The side flaps only have to lie flat on top of the walls; covering the opening is asked
        // of the other pair.
        EXPECT_GE(min.y, BoxGeometry::SIZE.y - 1e-4f) << "on the walls, not sunk into the box";
    }
}

TEST_F(BoxLook, CloseTriggerFoldsTheFlapsAndCallsBackOnceAtTheEnd) {
    int closedCalls = 0;
    Animator* animator = AddBoxCloseAnimation(box_, [&] { ++closedCalls; });
    ASSERT_EQ(animator, box_.root->GetComponent<Animator>());
    Transform* front = box_.flaps[static_cast<size_t>(BoxFlap::Front)];
    // Kept from before the first frame, to show later that playing the open state does not move
    // the flap.
    const glm::quat open = front->LocalRotation();

    // Half a second without the trigger must neither leave the open state nor call back.
    for (int i = 0; i < 30; ++i) Engine::Frame(FRAME);
    EXPECT_TRUE(animator->IsInState(BOX_OPEN_STATE));
    EXPECT_EQ(closedCalls, 0);
    animator->Play(0);  // the box's Init asks for state 0
    Engine::Frame(FRAME);
    EXPECT_TRUE(animator->IsInState(BOX_OPEN_STATE));
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(front->LocalRotation(), open)), 1.0f, 1e-5f) << "open holds the flaps open";

    animator->SetTrigger(BoxGeometry::CLOSE_TRIGGER);
    float elapsed = 0.0f;
    // The limit of two seconds ends the loop even if the callback never comes; the count below
    // then fails.
    while (closedCalls == 0 && elapsed < 2.0f) {
        Engine::Frame(FRAME);
        elapsed += FRAME;
    }
    EXPECT_EQ(closedCalls, 1);
    // Three frames, 0.05 seconds, allow for the frame that picks up the trigger and for the clip
    // ending between two frames.
    EXPECT_NEAR(elapsed, BOX_CLOSE_SECONDS, 3.0f * FRAME);
    // One more second shows that staying in the closed state does not call back again.
    for (int i = 0; i < 60; ++i) Engine::Frame(FRAME);
    EXPECT_EQ(closedCalls, 1) << "the end of the clip calls back once";
    // Shut: each flap at its closed (zero) angle.
    for (Transform* flap : box_.flaps) {
        // The rotation (1, 0, 0, 0) is the identity, with w first, so being shut means no rotation
        // against the parent.
        EXPECT_NEAR(std::abs(glm::dot(flap->LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f))), 1.0f,
                    1e-5f);
    }
}

TEST_F(BoxLook, CloseAnimationSurvivesAFlapDestroyedOnItsOwn) {
    int closedCalls = 0;
    Animator* animator = AddBoxCloseAnimation(box_, [&] { ++closedCalls; });
    Engine::Frame(FRAME);
    // Destroyed while the animation is running in its open state. The frame before the trigger
    // makes the animation meet the missing flap both while holding still and while closing, and
    // the callback must still come once.
    Object::Destroy(&box_.flaps[static_cast<size_t>(BoxFlap::Left)]->gameObject());
    Engine::Frame(FRAME);
    animator->SetTrigger(BoxGeometry::CLOSE_TRIGGER);
    for (int i = 0; i < 60; ++i) Engine::Frame(FRAME);
    EXPECT_EQ(closedCalls, 1);
}

// ---- Money and hand

TEST_F(Look, MoneyIsASmallCentredStack) {
    const MoneyModel money = BuildMoneyModel(scene());
    glm::vec3 min(0.0f);
    glm::vec3 max(0.0f);
    ASSERT_TRUE(meshkit::LocalBounds(*money.root, min, max));
    EXPECT_NEAR(glm::length(0.5f * (min + max)), 0.0f, 0.01f);
    // Unlike a product's collider, this one may be larger than the model, but it must hold it on
    // every axis.
    for (int axis = 0; axis < 3; ++axis) EXPECT_GE(money.colliderSize[axis], max[axis] - min[axis] - 1e-5f);
    // The longest side must lie between 0.25 and 0.35.
    EXPECT_NEAR(std::max({money.colliderSize.x, money.colliderSize.y, money.colliderSize.z}), 0.3f, 0.05f);
}

TEST_F(Look, HandPointsWithItsFingertipAtItsOrigin) {
    GameObject* hand = BuildHandModel(scene());
    const auto pictures = hand->GetComponentsInChildren<SpriteRenderer>(true);
    ASSERT_EQ(pictures.size(), 1u);
    const SpriteRenderer& picture = *pictures.front();
    const Sprite* sprite = picture.GetSprite();
    ASSERT_NE(sprite, nullptr);
    // Compares pointers, so the hand uses the shared picture.
    EXPECT_EQ(sprite, HandPicture().get());
    // Opaque pixels in the hand's local space: the picture is centred on its object.
    const glm::vec2 centre(picture.transform().LocalPosition());
    const glm::vec2 size = picture.Size();
    float top = -1e9f;
    float bottom = 1e9f;
    float tipXSum = 0.0f;  // the fingertip is the middle of the topmost row of opaque pixels
    int tipCount = 0;
    for (int y = 0; y < sprite->Height(); ++y) {
        for (int x = 0; x < sprite->Width(); ++x) {
            if (sprite->Pixels()[(static_cast<size_t>(y) * sprite->Width() + x) * 4 + 3] < 128) continue;
            // Takes the middle of the pixel as a share of the picture, moves the origin to the
            // picture's centre and scales it to scene units. In a picture 100 pixels wide, column
            // 0 lies at 0.005 - 0.5 = -0.495 of the width. Higher rows lie further up.
            const glm::vec2 local =
                centre +
                size * (glm::vec2((x + 0.5f) / sprite->Width(), (y + 0.5f) / sprite->Height()) - 0.5f);
            // A higher row starts the mean anew. The same pixel then also passes the next
            // condition, so the first pixel of a new top row is counted.
            if (local.y > top + 1e-6f) {
                top = local.y;
                tipXSum = 0.0f;
                tipCount = 0;
            }
            if (local.y > top - 1e-6f) {
                tipXSum += local.x;
                ++tipCount;
            }
            bottom = std::min(bottom, local.y);
        }
    }
    // A picture without opaque pixels gets a value far off, so the checks below fail instead of
    // dividing by zero.
    const float tipX = tipCount > 0 ? tipXSum / static_cast<float>(tipCount) : 1e9f;
    EXPECT_NEAR(top, 0.0f, 0.05f) << "the fingertip, with its outline, at the origin";
    EXPECT_NEAR(tipX, 0.0f, 0.05f);
    // From fingertip to the lowest opaque pixel the hand is about one unit long.
    EXPECT_NEAR(top - bottom, 1.0f, 0.1f);
}

// ---- Effects

TEST_F(Look, SparkBurstIsOverBeforeThePoolTakesItBack) {
    GameObject* spark = BuildSparkBurst(scene());
    auto* effect = spark->GetComponent<ParticleEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->settings.looping);
    // Sparks must show within three frames, as the whole burst lasts less than half a second.
    for (int i = 0; i < 3; ++i) Engine::Frame(FRAME);
    EXPECT_GT(effect->ParticleCount(), 0);
    // Starts at three frames because those have already run, so the burst is judged half a second
    // after its start.
    for (float t = 3 * FRAME; t < 0.5f; t += FRAME) Engine::Frame(FRAME);
    EXPECT_FALSE(effect->IsAlive());
}

TEST_F(Look, TableGlowKeepsGlowingAndFollowsItsProduct) {
    GameObject* glow = BuildTableGlow(scene());
    auto* effect = glow->GetComponent<ParticleEffect>();
    ASSERT_NE(effect, nullptr);
    // Particles in local space move along with the object, so the glow stays on a product that is
    // being moved.
    EXPECT_EQ(effect->settings.space, ParticleSettings::Space::Local);
    // Five seconds, long enough to tell a lasting glow from a single burst.
    for (int i = 0; i < 300; ++i) Engine::Frame(FRAME);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_GT(effect->ParticleCount(), 0);
}

TEST_F(Look, ConfettiFallsTumblingInItsFiveColoursAndIsOverOnceBelowTheScreen) {
    GameObject* confetti = BuildConfettiBurst(scene());
    auto* shower = confetti->GetComponent<ConfettiShower>();
    ASSERT_NE(shower, nullptr);
    const auto images = confetti->GetComponentsInChildren<Image>(true);
    ASSERT_EQ(images.size(), static_cast<size_t>(CONFETTI_PIECES));
    // The set keeps each distinct colour once, so its size is the number of colours in use however
    // many pieces share them.
    std::set<std::array<float, 3>> colors;
    for (const ConfettiShower::Piece& piece : shower->Pieces())
        colors.insert({piece.color.r, piece.color.g, piece.color.b});
    EXPECT_EQ(colors.size(), 5u);

    // Every piece, followed for a second: it falls, turns about the view axis and flips over (its
    // width changes sign, its back shows darker).
    struct Seen {
        float startY = 0.0f;
        glm::quat lastTurn{1.0f, 0.0f, 0.0f, 0.0f};
        float turned = 0.0f;  // degrees, summed frame by frame
        bool front = false;
        bool back = false;
        bool darkerBack = false;
    };
    std::vector<Seen> seen(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        seen[i].startY = images[i]->transform().LocalPosition().y;
        seen[i].lastTurn = images[i]->transform().LocalRotation();
    }
    for (int frame = 0; frame < 60; ++frame) {
        // Steps the shower directly, so exactly one second passes for it and nothing else in the
        // scene has to run.
        shower->Simulate(FRAME);
        for (size_t i = 0; i < images.size(); ++i) {
            const glm::quat turn = images[i]->transform().LocalRotation();
            // The angle between two rotations is twice the arc cosine of their absolute dot
            // product: 0.9962 gives about 10 degrees. The cap at 1 matters because a product
            // rounded slightly above it would make acos return NaN.
            const float cosHalf = std::min(1.0f, std::abs(glm::dot(turn, seen[i].lastTurn)));
            // Adding up the small steps keeps a full turn from vanishing, as it would if only the
            // first and last rotation were compared.
            seen[i].turned += glm::degrees(2.0f * std::acos(cosHalf));
            seen[i].lastTurn = turn;
            // The sign of the x scale tells which side of the piece is showing.
            const float width = images[i]->transform().LocalScale().x;
            (width >= 0.0f ? seen[i].front : seen[i].back) = true;
            const glm::vec3 shown(images[i]->Color());
            const glm::vec3 own(shower->Pieces()[i].color);
            // Judged by the sum of the three channels. The small margin keeps rounding from
            // passing as a darker back.
            if (width < 0.0f && shown.r + shown.g + shown.b < own.r + own.g + own.b - 1e-3f)
                seen[i].darkerBack = true;
        }
    }
    for (size_t i = 0; i < images.size(); ++i) {
        const Transform& piece = images[i]->transform();
        EXPECT_LT(piece.LocalPosition().y, seen[i].startY - 100.0f) << "piece " << i << " did not fall";
        EXPECT_GT(seen[i].turned, 45.0f) << "piece " << i << " did not spin";
        EXPECT_TRUE(seen[i].front && seen[i].back && seen[i].darkerBack) << "piece " << i << " never flipped";
    }

    // At most twelve seconds of falling, so a piece that never leaves the screen fails the check
    // instead of hanging the test.
    for (int frame = 0; frame < 60 * 12 && shower->Falling(); ++frame) shower->Simulate(FRAME);
    EXPECT_FALSE(shower->Falling());
    // Pieces that are done must be switched off, not merely out of sight.
    for (const Image* image : images) EXPECT_FALSE(image->Enabled());

    // Handed out again by the pool, it falls again from the top.
    shower->ObjectCreated();
    EXPECT_TRUE(shower->Falling());
    for (const Image* image : images) {
        EXPECT_TRUE(image->Enabled());
        // Every piece must be back at or above the lower edge of the starting zone, not where the
        // last fall ended.
        EXPECT_GE(image->transform().LocalPosition().y, ConfettiShower::START_BOTTOM);
    }
}
}  // namespace
