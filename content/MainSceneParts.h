#pragma once
// The pieces the scene "Main" is built from, in the order BuildMainScene puts them together. Each
// returns the objects that later pieces refer to.
#include "game/util/EnumController.h"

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

// The kinds in the order of their groups and tabs, and which tabs are free from the start.
inline constexpr ProductType GROUP_ORDER[] = {ProductType::HeadPhone, ProductType::NailPolish, ProductType::Lipstick,
                                               ProductType::Necklace,  ProductType::Phone,      ProductType::Ring,
                                               ProductType::Notebook,  ProductType::Laptop,     ProductType::Cream};
inline constexpr int FREE_TABS = 3;
// Unlock prices of the locked tabs, in tab order (rising).
inline constexpr float TAB_PRICES[] = {0.0f, 0.0f, 0.0f, 40.0f, 90.0f, 150.0f, 220.0f, 300.0f, 400.0f};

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
    // The choosers of the first group and the tabs, for the tutorial.
    ProductChoiser* firstGroupChoosers[4] = {};
    ProductChoiser* secondGroupChoosers[4] = {};
    ProductsActiveButton* tabs[9] = {};
};
Hud BuildHud(Scene& scene, Camera& uiCamera);

void BuildPools(Scene& scene);
void BuildTutorial(Scene& scene, const Hud& hud);
}  // namespace MainScene
