#include "content/MainSceneParts.h"
#include "content/look/Look.h"
#include "game/production/ProductChoiser.h"
#include "game/production/ProductsActiveButton.h"
#include "game/screen/TutorialController.h"
#include "game/util/GameObjectExtension.h"
#include "platform/core/Scene.h"

void MainScene::BuildTutorial(Scene& scene, const Hud& hud) {
    GameObject* tutorialObject = scene.CreateGameObject("Tutorial");
    TutorialController* tutorial = tutorialObject->AddComponent<TutorialController>();
    GameObject* hand = BuildHandModel(scene);
    hand->SetName("Tutorial Hand");
    // Under the tutorial, so that it goes when the tutorial removes itself (at every load once done).
    hand->transform().SetParent(&tutorialObject->transform(), false);
    GameObjectExtension::SetLayerRecursively(*hand, "UI");
    // In the interface's world, in front of the canvas, until the drag steps bring it to the table.
    hand->transform().SetPosition(hud.productionPanel->Position() + glm::vec3(0.0f, 3.0f, 1.0f));
    tutorial->tutorialHand = &hand->transform();
    tutorial->productsPanel = hud.productionPanel;
    tutorial->undoButton = hud.undoButton;
    // Level 1 asks for a blue headphone from the first group and an orange nail polish from the second.
    tutorial->UIPoints = {&hud.firstGroupChoosers[0]->transform(), &hud.tabs[1]->transform(),
                          &hud.secondGroupChoosers[2]->transform(), &hud.tabs[0]->transform()};
}
