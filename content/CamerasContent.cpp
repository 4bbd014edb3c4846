#include "content/MainSceneParts.h"
#include "content/SceneBuilding.h"
#include "content/look/SceneModels.h"
#include "game/table/CameraMovement.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace {
// The first view looks at the landing place of the picks above the production panel; the second
// looks down on the products and the box together.
const glm::vec3 CHOOSING_POSITION{0.0f, 6.0f, 4.0f};
const glm::vec3 CHOOSING_ANGLES{-49.0f, 0.0f, 0.0f};
const glm::vec3 PACKING_POSITION{0.0f, 6.5f, 1.5f};
const glm::vec3 PACKING_ANGLES{-66.0f, 0.0f, 0.0f};
constexpr float FIELD_OF_VIEW = 55.0f;

// The light of the room: a warm key from above the front right that casts the shadows, a cool fill
// from the left so the far sides never go muddy, and a rim from behind the box that lines the
// products' edges. The ambient is a little lower than a scene without lights gets, as the key and
// fill add to it.
const glm::vec3 KEY_DIRECTION{-0.35f, -1.0f, -0.55f};
const glm::vec3 KEY_COLOR{1.0f, 0.93f, 0.80f};
constexpr float KEY_INTENSITY = 0.62f;
const glm::vec3 FILL_DIRECTION{0.85f, -0.45f, 0.15f};
const glm::vec3 FILL_COLOR{0.72f, 0.82f, 1.0f};
constexpr float FILL_INTENSITY = 0.16f;
const glm::vec3 RIM_DIRECTION{0.2f, -0.4f, 1.0f};
const glm::vec3 RIM_COLOR{1.0f, 0.96f, 0.9f};
constexpr float RIM_INTENSITY = 0.35f;
const glm::vec3 SKY_COLOR{0.54f, 0.56f, 0.62f};
const glm::vec3 GROUND_COLOR{0.38f, 0.35f, 0.32f};
// The shadow map covers the table top and what stands or flies above it (picks, the box and its
// flaps, the money), nothing of the room beyond.
const glm::vec3 SHADOW_BOUNDS_CENTER = TABLE_TOP_CENTER + glm::vec3(0.0f, 1.25f, 0.0f);
const glm::vec3 SHADOW_BOUNDS_SIZE = TABLE_TOP_SIZE + glm::vec3(0.4f, 2.5f, 0.4f);
constexpr int SHADOW_MAP_SIZE = 1024;  // texels: about 0.008 world units each over the table

void BuildLights(Scene& scene) {
    GameObject* settingsObject = scene.CreateGameObject("Render Settings");
    auto* settings = settingsObject->AddComponent<RenderSettings>();
    settings->skyColor = SKY_COLOR;
    settings->groundColor = GROUND_COLOR;

    auto light = [&](const char* name, const glm::vec3& direction, const glm::vec3& color, float intensity) {
        Light* made = scene.CreateGameObject(name)->AddComponent<Light>();
        made->PointAlong(direction);
        made->SetColor(color);
        made->SetIntensity(intensity);
        return made;
    };
    Light* key = light("Key Light", KEY_DIRECTION, KEY_COLOR, KEY_INTENSITY);
    ShadowSettings shadows;
    shadows.enabled = true;
    shadows.mapSize = SHADOW_MAP_SIZE;
    shadows.boundsCenter = SHADOW_BOUNDS_CENTER;
    shadows.boundsSize = SHADOW_BOUNDS_SIZE;
    shadows.strength = 0.8f;  // a shadow keeps some of the key's warmth: soft, never a black hole
    key->SetShadows(shadows);
    light("Fill Light", FILL_DIRECTION, FILL_COLOR, FILL_INTENSITY);
    light("Rim Light", RIM_DIRECTION, RIM_COLOR, RIM_INTENSITY)->SetRim(true);
}
}  // namespace

MainScene::Cameras MainScene::BuildCameras(Scene& scene) {
    GameObject* mainObject = scene.CreateGameObject("Main Camera");
    mainObject->transform().SetPosition(CHOOSING_POSITION);
    mainObject->transform().SetEulerAngles(CHOOSING_ANGLES);
    Camera* main = mainObject->AddComponent<Camera>();
    main->SetIsMain(true);
    main->SetFieldOfView(FIELD_OF_VIEW);
    main->SetCullingMask(Layers::ALL & ~Layers::Mask("UI"));
    CameraMovement* movement = mainObject->AddComponent<CameraMovement>();
    movement->offset = CHOOSING_POSITION;
    movement->direction = CHOOSING_ANGLES;
    movement->offset2 = PACKING_POSITION;
    movement->direction2 = PACKING_ANGLES;

    BuildLights(scene);
    Camera* ui = SceneBuilding::BuildUiCamera(scene);
    return {main, ui};
}
