#include "content/MainSceneParts.h"
#include "content/SceneBuilding.h"
#include "game/table/CameraMovement.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace {
// The first view looks at the landing place of the picks above the production panel; the second
// looks down on the products and the box together.
const glm::vec3 CHOOSING_POSITION{0.0f, 6.0f, 4.0f};
const glm::vec3 CHOOSING_ANGLES{-49.0f, 0.0f, 0.0f};
const glm::vec3 PACKING_POSITION{0.0f, 6.5f, 1.5f};
const glm::vec3 PACKING_ANGLES{-66.0f, 0.0f, 0.0f};
constexpr float FIELD_OF_VIEW = 55.0f;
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

    Camera* ui = SceneBuilding::BuildUiCamera(scene);
    return {main, ui};
}
