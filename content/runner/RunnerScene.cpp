/*
 * Builds the Runner scene from nothing each time it is loaded. The order follows what each step
 * needs: the UI camera comes before the ObjectManager and the canvas that use it, and the
 * character before the main camera that follows its root. RunnerSettings supplies the character's
 * tuning, and RegisterRunnerContent ties the builder to the scene's name.
 */
#include "content/runner/RunnerScene.h"

#include <string>

#include "content/SceneBuilding.h"
#include "content/look/Look.h"
#include "content/runner/RunnerCamera.h"
#include "content/runner/RunnerCharacter.h"
#include "content/runner/RunnerEndButton.h"
#include "content/runner/RunnerPanels.h"
#include "content/runner/RunnerTrack.h"
#include "game/frame/GameManager.h"
#include "game/frame/Managers.h"
#include "game/frame/StartButton.h"
#include "game/player/PlayerMovementSettings.h"
#include "game/table/ObjectManager.h"
#include "game/util/ButtonListening.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace SceneBuilding;

namespace {

// Behind and above the character, looking down the track.
const glm::vec3 CAMERA_OFFSET{0.0f, 4.4f, 6.8f};
// RunnerCamera only moves the camera, so this downward pitch holds for the whole run.
const glm::vec3 CAMERA_ANGLES{-24.0f, 0.0f, 0.0f};
constexpr float FIELD_OF_VIEW = 60.0f;

GameObject* RunnerEndPanel(Scene& scene, Transform* canvas, const char* name, const char* title,
                           const char* buttonText, glm::vec4 buttonColor) {
    // High on the screen, so the character stays in view below it.
    const EndPanel end = BuildEndPanel(scene, canvas, name, {0.0f, 500.0f}, title, buttonText, buttonColor);
    // Goes on the button's own object, since it looks for its Button there.
    end.button->gameObject().AddComponent<RunnerEndButton>();
    return end.panel;
}

void BuildInterface(Scene& scene, Camera& uiCamera) {
    GameObject* canvasObject = scene.CreateGameObject("Canvas");
    canvasObject->SetLayer(Layers::UI);
    canvasObject->AddComponent<Canvas>()->SetCamera(&uiCamera);
    Transform* canvas = &canvasObject->transform();

    Button* start = TextButton(scene, "Start Button", canvas, {0.0f, -620.0f}, {560.0f, 170.0f}, "Tap to run",
                               ACTION_BUTTON);
    StartButton* starter = start->gameObject().AddComponent<StartButton>();
    ListenToClicks<&StartButton::OnButtonPressed>(start, starter);
    UiLabel(scene, "Hint", &start->transform(), {0.0f, 170.0f}, {900.0f, 90.0f}, 58.0f, INK)
        ->SetText("Drag sideways to steer");

    RunnerPanels* panels = canvasObject->AddComponent<RunnerPanels>();
    // Both references must be set before the component's Start, which hides the panels and copies
    // the references into its handlers.
    panels->gameWinPanel =
        RunnerEndPanel(scene, canvas, "Win Panel", "You made it!", "Play again", ACTION_BUTTON);
    panels->gameFailPanel = RunnerEndPanel(scene, canvas, "Fail Panel", "Ouch!", "Retry", RETRY_BUTTON);
}
}  // namespace

const PlayerMovementSettings& runner::RunnerSettings() {
    // PlayerMovement keeps a pointer to these settings, so they live in a static that outlasts the
    // building of the scene.
    static const PlayerMovementSettings settings = [] {
        PlayerMovementSettings made;
        made.movementSpeed = -7.0f;
        // At 60 frames a second a held drag then carries the character about as far as the finger went.
        made.sensivity = 6.0f;
        // Gives x from -2.5 to 2.5, where the capsule of radius 0.35 still ends 0.15 short of the
        // track's edge.
        made.clampValues = {-(TRACK_HALF_WIDTH - 0.5f), TRACK_HALF_WIDTH - 0.5f};
        return made;
    }();
    return settings;
}

void runner::BuildRunnerScene(Scene& scene) {
    GameObject* services = scene.CreateGameObject("Managers");
    // No level loader: the Runner has no packing level; its Managers only hosts the delayed actions
    // (the start of play a tenth of a second after the start button).
    services->AddComponent<Managers>();
    services->AddComponent<GameManager>();

    Camera* ui = BuildUiCamera(scene);
    services->AddComponent<ObjectManager>()->orthoCamera = ui;

    BuildTrack(scene);
    const Character character = BuildCharacter(scene, RunnerSettings());

    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->transform().SetPosition(CAMERA_OFFSET);
    cameraObject->transform().SetEulerAngles(CAMERA_ANGLES);
    Camera* main = cameraObject->AddComponent<Camera>();
    main->SetIsMain(true);
    main->SetFieldOfView(FIELD_OF_VIEW);
    // Leaves out the layer the canvas is on, as the canvas is given the UI camera.
    main->SetCullingMask(Layers::ALL & ~Layers::Mask("UI"));
    RunnerCamera* follow = cameraObject->AddComponent<RunnerCamera>();
    follow->target = &character.root->transform();
    // The same offset as the position set above: with the character at the origin the first Follow
    // leaves the camera where it is. With the character at x 2, z -20 it stands at (1, 4.4,
    // -13.2).
    follow->offset = CAMERA_OFFSET;

    BuildInterface(scene, *ui);
}

void RegisterRunnerContent() {
    SceneManager::Register(runner::SCENE_NAME, runner::BuildRunnerScene);
}
