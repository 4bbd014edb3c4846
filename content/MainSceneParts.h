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

void BuildPools(Scene& scene);
void BuildTutorial(Scene& scene, const Hud& hud);
}  // namespace MainScene
