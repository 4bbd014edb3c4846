// Lights, shadows and smoothed edges, read back from rendered frames.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "tests/support/RenderFixture.h"

using namespace rendertest;

namespace {

int Brightness(const Rgba& pixel) {
    return pixel.r + pixel.g + pixel.b;
}

Light* MakeLight(const std::string& name, const glm::vec3& direction, const glm::vec3& color) {
    auto* light = GameObject::Create(name)->AddComponent<Light>();
    light->PointAlong(direction);
    light->SetColor(color);
    return light;
}

// A wide slab as the table, looked down on by the main camera, with a key light from above the left
// that throws a block's shadow to the right of it.
class RenderShadowTest : public RenderFixture {
protected:
    static constexpr glm::vec3 LIGHT_DIRECTION{1.0f, -1.0f, 0.0f};
    static constexpr glm::vec3 BLOCK_POSITION{-0.6f, 1.0f, 0.0f};
    // On the table top, where the block's shadow falls (the light goes one right for one down).
    static constexpr glm::vec3 SHADOW_SPOT{0.4f, 0.0f, 0.0f};
    static constexpr glm::vec3 LIT_SPOT{-2.5f, 0.0f, 1.5f};

    Camera* camera = nullptr;
    MeshRenderer* table = nullptr;
    Light* key = nullptr;

    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFailure()) return;
        camera = MakeCamera("Main Camera", false, {0.0f, 8.0f, 4.0f}, Layers::ALL & ~Layers::Mask("UI"));
        camera->SetIsMain(true);
        camera->transform().SetEulerAngles({-63.0f, 0.0f, 0.0f});
        table = MakeBox("Table", {0.0f, -0.25f, 0.0f}, {8.0f, 0.5f, 8.0f}, {0.85f, 0.7f, 0.5f, 1.0f});
        key = MakeLight("Key", LIGHT_DIRECTION, glm::vec3(0.8f));
        ShadowSettings shadows;
        shadows.enabled = true;
        shadows.mapSize = 512;
        shadows.boundsCenter = {0.0f, 1.0f, 0.0f};
        shadows.boundsSize = {8.0f, 2.0f, 8.0f};
        key->SetShadows(shadows);
    }

    void SetShadows(bool enabled) {
        ShadowSettings shadows = key->Shadows();
        shadows.enabled = enabled;
        key->SetShadows(shadows);
    }

    Rgba At(const Frame& frame, const glm::vec3& world) const {
        return frame.At(glm::vec2(camera->WorldToScreenPoint(world)));
    }
};

TEST_F(RenderShadowTest, CasterOnTheMainCamerasLayersDarkensTheTableWhereItsShadowFalls) {
    struct Case {
        const char* what;
        int layer;
        bool casts;
    };
    const Case cases[] = {
        {"a block on the default layer", Layers::DEFAULT, true},
        {"a block on UI, which never casts", Layers::UI, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        MeshRenderer* block =
            MakeBox("Block", BLOCK_POSITION, {0.8f, 0.8f, 0.8f}, {0.3f, 0.5f, 0.9f, 1.0f}, row.layer);
        SetShadows(true);
        const Frame shaded = Render();
        SetShadows(false);
        const Frame plain = Render();
        const int drop = Brightness(At(plain, SHADOW_SPOT)) - Brightness(At(shaded, SHADOW_SPOT));
        if (row.casts) {
            EXPECT_GT(drop, 60) << Str(glm::vec4(At(shaded, SHADOW_SPOT))) << " vs "
                                << Str(glm::vec4(At(plain, SHADOW_SPOT)));
        } else {
            EXPECT_LE(std::abs(drop), 6);
        }
        // Away from every caster, the shadow map changes nothing: no acne on the lit table.
        EXPECT_TRUE(Near(At(shaded, LIT_SPOT), At(plain, LIT_SPOT), 4))
            << Str(glm::vec4(At(shaded, LIT_SPOT))) << " vs " << Str(glm::vec4(At(plain, LIT_SPOT)));
        // Nor on the top of the block that casts (a surface never shadows itself).
        const glm::vec3 top = BLOCK_POSITION + glm::vec3(0.0f, 0.4f, 0.0f);
        if (row.layer == Layers::DEFAULT) {
            EXPECT_TRUE(Near(At(shaded, top), At(plain, top), 4));
        }
        Object::Destroy(&block->gameObject());
        Render();
    }
}

TEST_F(RenderShadowTest, ShadowStrengthAndTheMapsBoxDecideWhatIsHidden) {
    MakeBox("Block", BLOCK_POSITION, {0.8f, 0.8f, 0.8f}, {0.3f, 0.5f, 0.9f, 1.0f});
    SetShadows(false);
    const int plain = Brightness(At(Render(), SHADOW_SPOT));
    SetShadows(true);
    const int full = Brightness(At(Render(), SHADOW_SPOT));

    ShadowSettings half = key->Shadows();
    half.strength = 0.5f;
    key->SetShadows(half);
    const int halfway = Brightness(At(Render(), SHADOW_SPOT));
    EXPECT_LT(full, halfway - 20);
    EXPECT_LT(halfway, plain - 20);

    // A box that leaves the table out has no shadow to show there.
    ShadowSettings elsewhere = key->Shadows();
    elsewhere.strength = 1.0f;
    elsewhere.boundsCenter = {30.0f, 0.0f, 30.0f};
    key->SetShadows(elsewhere);
    EXPECT_NEAR(Brightness(At(Render(), SHADOW_SPOT)), plain, 6);
}

// The map is kept from frame to frame while nothing that casts changes; every kind of change must
// still show at once: the shadow leaves the spot where it was.
TEST_F(RenderShadowTest, ShadowFollowsEveryChangeOfItsCasterAndTheLight) {
    struct Case {
        const char* what;
        std::function<void(MeshRenderer& block, std::shared_ptr<Mesh>& shape, GameObject& holder)> change;
    };
    const glm::vec3 aside{0.0f, 0.0f, 2.5f};
    // The block's own shape, moved aside within the mesh.
    Mesh movedShape;
    movedShape.Append(*Mesh::Box({0.8f, 0.8f, 0.8f}), glm::translate(glm::mat4(1.0f), aside));
    const Case cases[] = {
        {"the block moves", [&](MeshRenderer& block, auto&,
                                GameObject&) { block.transform().SetPosition(BLOCK_POSITION + aside); }},
        {"the object holding it moves",
         [&](MeshRenderer&, auto&, GameObject& holder) { holder.transform().SetPosition(aside); }},
        {"its mesh's triangles change in place",
         [&](MeshRenderer&, std::shared_ptr<Mesh>& shape, GameObject&) {
             shape->SetData(movedShape.Vertices(), movedShape.Indices());
         }},
        {"it gets another mesh",
         [&](MeshRenderer& block, auto&, GameObject&) { block.SetMesh(std::make_shared<Mesh>(movedShape)); }},
        {"it stops casting", [&](MeshRenderer& block, auto&, GameObject&) { block.SetCastsShadows(false); }},
        {"its object is hidden",
         [&](MeshRenderer& block, auto&, GameObject&) { block.gameObject().SetActive(false); }},
        {"it is destroyed",
         [&](MeshRenderer& block, auto&, GameObject&) { Object::Destroy(&block.gameObject()); }},
        {"the light turns",
         [&](MeshRenderer&, auto&, GameObject&) {
             key->PointAlong({-1.0f, -1.0f, 0.0f});
         }},
        {"the table stops receiving shadows",
         [&](MeshRenderer&, auto&, GameObject&) { table->SetReceivesShadows(false); }},
    };
    SetShadows(false);
    const int lit = Brightness(At(Render(), SHADOW_SPOT));
    SetShadows(true);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        key->PointAlong(LIGHT_DIRECTION);
        table->SetReceivesShadows(true);
        GameObject* holder = GameObject::Create("Holder");
        MeshRenderer* block = MakeBox("Block", BLOCK_POSITION, {0.8f, 0.8f, 0.8f}, {0.3f, 0.5f, 0.9f, 1.0f});
        block->transform().SetParent(&holder->transform(), true);
        std::shared_ptr<Mesh> shape = Mesh::Box({0.8f, 0.8f, 0.8f});
        block->SetMesh(shape);
        Render();
        EXPECT_LT(Brightness(At(Render(), SHADOW_SPOT)), lit - 60) << "the shadow is there to begin with";
        EXPECT_EQ(TheRenderer().LastFrameStats().shadowCasters, 0) << "a still frame keeps the map";

        row.change(*block, shape, *holder);
        EXPECT_NEAR(Brightness(At(Render(), SHADOW_SPOT)), lit, 6);
        Object::Destroy(holder);
        Render();
    }
}

class RenderLightTest : public RenderFixture {};

TEST_F(RenderLightTest, LightsSettingsReachThePicture) {
    // An orthographic view of a box's front (+z) face, lit square on by the key from the front.
    Camera* camera = MakeCamera("Camera", true, {0.0f, 0.0f, 10.0f});
    MakeBox("Box", glm::vec3(0.0f), glm::vec3(6.0f), {0.8f, 0.8f, 0.8f, 1.0f});
    const glm::vec2 face = glm::vec2(camera->WorldToScreenPoint({0.0f, 0.0f, 3.0f}));
    Light* key = MakeLight("Key", {0.0f, 0.0f, -1.0f}, glm::vec3(0.6f));
    Light* fill = MakeLight("Fill", {0.0f, 0.0f, -1.0f}, glm::vec3(0.2f));
    const Rgba both = Render().At(face);

    key->SetEnabled(false);
    const Rgba fillOnly = Render().At(face);
    EXPECT_LT(Brightness(fillOnly), Brightness(both) - 150) << Str(glm::vec4(fillOnly));

    key->SetEnabled(true);
    key->SetColor({0.6f, 0.0f, 0.0f});
    const Rgba red = Render().At(face);
    EXPECT_GT(red.r, red.g + 60) << Str(glm::vec4(red));
    EXPECT_NEAR(red.g, fillOnly.g, 4);

    key->SetColor(glm::vec3(0.6f));
    key->SetIntensity(0.5f);
    const int dimmer = Brightness(Render().At(face));
    EXPECT_LT(dimmer, Brightness(both) - 60);
    EXPECT_GT(dimmer, Brightness(fillOnly) + 60);

    // A light that comes from behind the box leaves its front to the ambient.
    key->SetIntensity(1.0f);
    key->PointAlong({0.0f, 0.0f, 1.0f});
    fill->SetEnabled(false);
    const Rgba behind = Render().At(face);
    EXPECT_LT(Brightness(behind), Brightness(fillOnly));
}

TEST_F(RenderLightTest, RenderSettingsGiveTheBackdropAndTheAmbient) {
    Camera* camera = MakeCamera("Camera", true, {0.0f, 0.0f, 10.0f});
    MakeBox("Box", glm::vec3(0.0f), glm::vec3(3.0f), {0.8f, 0.8f, 0.8f, 1.0f});
    MakeLight("Key", {0.0f, 0.0f, -1.0f}, glm::vec3(0.0f));  // a light, but a dark one: ambient alone
    auto* settings = GameObject::Create("Settings")->AddComponent<RenderSettings>();
    settings->clearColor = {0.2f, 0.4f, 0.6f, 1.0f};
    settings->skyColor = {0.0f, 0.0f, 1.0f};
    settings->groundColor = {0.0f, 0.0f, 1.0f};
    const Frame frame = Render();
    EXPECT_TRUE(Near(frame.At(2, 2), Rgba(51, 102, 153, 255))) << Str(glm::vec4(frame.At(2, 2)));
    const Rgba face = frame.At(glm::vec2(camera->WorldToScreenPoint({0.0f, 0.0f, 1.5f})));
    EXPECT_GT(face.b, 120);
    EXPECT_LT(face.r, 12);
    EXPECT_LT(face.g, 12);

    settings->SetEnabled(false);  // back to the defaults
    EXPECT_TRUE(Near(Render().At(2, 2), Backdrop()));
}

TEST_F(RenderLightTest, GlossyMaterialShowsAHighlightAMatteOneDoesNot) {
    // A sphere looked at along the key light: a glossy one is brightest where it faces both.
    Camera* camera = MakeCamera("Camera", false, {0.0f, 0.0f, 6.0f});
    MakeLight("Key", {0.0f, 0.0f, -1.0f}, glm::vec3(0.5f));
    Material material("Plastic", {0.5f, 0.2f, 0.2f, 1.0f});
    GameObject* object = GameObject::Create("Ball");
    auto* ball = object->AddComponent<MeshRenderer>();
    ball->SetMesh(Mesh::Sphere(1.0f, 32, 16));
    ball->SetMaterial(&material);
    const glm::vec2 centre = glm::vec2(camera->WorldToScreenPoint({0.0f, 0.0f, 1.0f}));
    const Rgba matte = Render().At(centre);
    material.SetGloss(0.8f);
    const Rgba glossy = Render().At(centre);
    EXPECT_GT(Brightness(glossy), Brightness(matte) + 100)
        << Str(glm::vec4(glossy)) << " vs " << Str(glm::vec4(matte));
}

class RenderAntialiasingTest : public RenderFixture {};

TEST_F(RenderAntialiasingTest, SlantedEdgeHasInBetweenColoursOnlyWhenSmoothed) {
    struct Case {
        const char* what;
        Antialiasing mode;
        bool smooth;
    };
    const Case cases[] = {
        {"off", Antialiasing::Off, false},
        {"multisampled", Antialiasing::Multisample, true},
        {"edge-smoothing pass", Antialiasing::PostProcess, true},
    };
    const Antialiasing before = TheRenderer().GetAntialiasing();
    // A dark square turned 20 degrees, seen square on from afar: lit evenly, so each pixel is either
    // the square's one colour or the backdrop's, unless an edge is smoothed.
    MakeCamera("Camera", false, {0.0f, 0.0f, 14.0f});
    MakeLight("Key", {0.0f, 0.0f, -1.0f}, glm::vec3(0.0f));
    MeshRenderer* square = MakeBox("Square", glm::vec3(0.0f), {4.0f, 4.0f, 0.5f}, {0.1f, 0.1f, 0.4f, 1.0f});
    square->transform().SetEulerAngles({0.0f, 0.0f, 20.0f});
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        TheRenderer().SetAntialiasing(row.mode);
        const Frame frame = Render();
        const Rgba inside = frame.At(WIDTH / 2, HEIGHT / 2);
        int between = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const Rgba p = frame.At(x, y);
                if (!Near(p, inside, 8) && !Near(p, Backdrop(), 8)) ++between;
            }
        }
        if (row.smooth) {
            EXPECT_GT(between, 60);  // the square's outline is some 300 pixels long
        } else {
            EXPECT_EQ(between, 0);
        }
    }
    TheRenderer().SetAntialiasing(before);
}

TEST(LightTest, ShadowViewHoldsTheWholeBoundsBoxAndRoomAboveIt) {
    Engine::Reset();
    auto* light = GameObject::Create("Key")->AddComponent<Light>();
    const glm::vec3 directions[] = {{-0.35f, -1.0f, -0.55f}, {0.0f, -1.0f, 0.0f}, {1.0f, -0.2f, 0.0f}};
    for (const glm::vec3& direction : directions) {
        light->PointAlong(direction);
        EXPECT_LT(glm::length(light->Direction() - glm::normalize(direction)), 1e-4f);
        ShadowSettings shadows;
        shadows.boundsCenter = {1.0f, 0.5f, -2.0f};
        shadows.boundsSize = {7.0f, 3.0f, 8.0f};
        light->SetShadows(shadows);
        const glm::mat4 toClip = light->ShadowViewProjection();
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                                 (corner & 4) ? 0.5f : -0.5f);
            const glm::vec4 clip = toClip * glm::vec4(shadows.boundsCenter + sign * shadows.boundsSize, 1.0f);
            EXPECT_LE(glm::abs(clip.x), 1.0001f);
            EXPECT_LE(glm::abs(clip.y), 1.0001f);
            EXPECT_LE(glm::abs(clip.z), 1.0001f);
        }
        // A caster above the box, towards the light, is still in front of the map's near plane.
        const glm::vec4 above = toClip * glm::vec4(shadows.boundsCenter - light->Direction() * 6.0f, 1.0f);
        EXPECT_GE(above.z, -1.0f);
    }
    Engine::Reset();
}

}  // namespace
