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
const glm::vec4 INK{0.22f, 0.16f, 0.30f, 1.0f};
const glm::vec4 PANEL{1.0f, 0.97f, 0.92f, 1.0f};
const glm::vec4 GO_BUTTON{0.36f, 0.72f, 0.38f, 1.0f};
const glm::vec4 RETRY_BUTTON{0.93f, 0.45f, 0.33f, 1.0f};
const glm::vec4 WHITE{1.0f};

// Behind and above the character, looking down the track.
const glm::vec3 CAMERA_OFFSET{0.0f, 4.4f, 6.8f};
const glm::vec3 CAMERA_ANGLES{-24.0f, 0.0f, 0.0f};
constexpr float FIELD_OF_VIEW = 60.0f;
// Far from the track, so that UI objects never meet the run in physics.
const glm::vec3 UI_CAMERA_POSITION{200.0f, 0.0f, 0.0f};
constexpr float UI_HALF_HEIGHT = 5.0f;

Button* TextButton(Scene& scene, std::string name, Transform* parent, glm::vec2 position, glm::vec2 size,
                   const std::string& text, glm::vec4 color) {
    Image* image = UiImage(scene, std::move(name), parent, position, size, ButtonBackground(size).get(), color);
    Button* button = image->gameObject().AddComponent<Button>();
    UiLabel(scene, "Caption", &image->transform(), {0.0f, 6.0f}, size, size.y * 0.42f, WHITE)->SetText(text);
    return button;
}

GameObject* EndPanel(Scene& scene, Transform* canvas, const char* name, const char* title, const char* buttonText,
                     glm::vec4 buttonColor) {
    const glm::vec2 size{860.0f, 620.0f};
    // High on the screen, so the character stays in view below it.
    GameObject* panel = UiObject(scene, name, canvas, {0.0f, 500.0f}, size);
    UiImage(scene, "Background", &panel->transform(), {0.0f, 0.0f}, size, PanelBackground(size).get(), PANEL);
    UiLabel(scene, "Title", &panel->transform(), {0.0f, 150.0f}, {800.0f, 130.0f}, 96.0f, INK)->SetText(title);
    Button* button = TextButton(scene, "Button", &panel->transform(), {0.0f, -140.0f}, {440.0f, 150.0f}, buttonText,
                                buttonColor);
    button->gameObject().AddComponent<RunnerEndButton>();
    return panel;
}

void BuildInterface(Scene& scene, Camera& uiCamera) {
    GameObject* canvasObject = scene.CreateGameObject("Canvas");
    canvasObject->SetLayer(Layers::UI);
    canvasObject->AddComponent<Canvas>()->SetCamera(&uiCamera);
    Transform* canvas = &canvasObject->transform();

    Button* start = TextButton(scene, "Start Button", canvas, {0.0f, -620.0f}, {560.0f, 170.0f}, "Tap to run", GO_BUTTON);
    StartButton* starter = start->gameObject().AddComponent<StartButton>();
    start->AddListener([starter = Ref<StartButton>(starter)] {
        if (starter) starter->OnButtonPressed();
    });
    UiLabel(scene, "Hint", &start->transform(), {0.0f, 170.0f}, {900.0f, 90.0f}, 58.0f, INK)
        ->SetText("Drag sideways to steer");

    RunnerPanels* panels = canvasObject->AddComponent<RunnerPanels>();
    panels->gameWinPanel = EndPanel(scene, canvas, "Win Panel", "You made it!", "Play again", GO_BUTTON);
    panels->gameFailPanel = EndPanel(scene, canvas, "Fail Panel", "Ouch!", "Retry", RETRY_BUTTON);
}
}  // namespace

const PlayerMovementSettings& runner::RunnerSettings() {
    static const PlayerMovementSettings settings = [] {
        PlayerMovementSettings made;
        made.movementSpeed = -7.0f;
        // At 60 frames a second a held drag then carries the character about as far as the finger went.
        made.sensivity = 6.0f;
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

    GameObject* uiObject = scene.CreateGameObject("UI Camera");
    uiObject->transform().SetPosition(UI_CAMERA_POSITION);
    Camera* ui = uiObject->AddComponent<Camera>();
    ui->SetOrthographic(true);
    ui->SetOrthographicSize(UI_HALF_HEIGHT);
    ui->SetCullingMask(Layers::Mask("UI"));
    ui->SetDepth(1.0f);
    services->AddComponent<ObjectManager>()->orthoCamera = ui;

    BuildTrack(scene);
    const Character character = BuildCharacter(scene, RunnerSettings());

    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->transform().SetPosition(CAMERA_OFFSET);
    cameraObject->transform().SetEulerAngles(CAMERA_ANGLES);
    Camera* main = cameraObject->AddComponent<Camera>();
    main->SetIsMain(true);
    main->SetFieldOfView(FIELD_OF_VIEW);
    main->SetCullingMask(Layers::ALL & ~Layers::Mask("UI"));
    RunnerCamera* follow = cameraObject->AddComponent<RunnerCamera>();
    follow->target = &character.root->transform();
    follow->offset = CAMERA_OFFSET;

    BuildInterface(scene, *ui);
}

void RegisterRunnerContent() { SceneManager::Register(runner::SCENE_NAME, runner::BuildRunnerScene); }
