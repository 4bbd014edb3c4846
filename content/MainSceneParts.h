#pragma once
// The pieces the scene "Main" is built from, in the order BuildMainScene puts them together. Each
// returns the objects that later pieces refer to.
#include "content/ProductKinds.h"

class Box;
class Camera;
class Canvas;
class CanvasManager;
class GameObject;
class ProductsActiveButton;
class ProductChoiser;
class Scene;
class Transform;

namespace MainScene {
inline constexpr const char* TABLE_LAYER = "Table";

struct Cameras {
    Camera* main = nullptr;
    Camera* ui = nullptr;
};
Cameras BuildCameras(Scene& scene);

struct Table {
    Box* box = nullptr;
    Transform* spawnPoint = nullptr;
};
Table BuildTable(Scene& scene);

struct Hud {
    Canvas* canvas = nullptr;
    CanvasManager* manager = nullptr;
    Transform* productionPanel = nullptr;
    Transform* undoButton = nullptr;
    // The choosers of the first group (by colour) and the tabs (in the rows' order), for the tutorial.
    ProductChoiser* firstGroupChoosers[ProductKinds::COLOR_COUNT] = {};
    ProductChoiser* secondGroupChoosers[ProductKinds::COLOR_COUNT] = {};
    ProductsActiveButton* tabs[ProductKinds::COUNT] = {};
};
Hud BuildHud(Scene& scene, Camera& uiCamera);
// The height of the HUD's top bar (the level, its buttons and the money), canvas units.
inline constexpr float TOP_BAR_Y = 880.0f;
// The gear button of the HUD, right of the restart button, and the settings panel it opens, over
// everything else of the canvas.
inline constexpr float SETTINGS_BUTTON_X = 110.0f;
void BuildSettings(Scene& scene, Transform* canvas);

void BuildPools(Scene& scene);
void BuildTutorial(Scene& scene, const Hud& hud);
}  // namespace MainScene
