#pragma once
// Guides a first play with an animated hand through one whole level: pick a product, open a second
// group, pick there, drag both into the box, swipe the tape, tap the money. It runs while the stored
// tutorial step is 6 or less and restarts from step 0 at every load; collecting the money stores 7,
// after which it removes itself at every load.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "game/util/EnumController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameManager;
class Material;
class ProductManager;

class TutorialController : public Component {
public:
    Ref<Transform> productBox;      // taken before the first frame from the level's controller
    Ref<Transform> undoButton;      // set in the scene
    Ref<Transform> productsPanel;   // set in the scene
    Ref<Transform> tutorialHand;    // set in the scene
    std::vector<Ref<Transform>> UIPoints;     // four points on the panel; set in the scene
    std::vector<Ref<Transform>> worldPoints;  // products placed by right picks, in pick order
    Ref<ProductManager> productManager;
    Ref<GameManager> gameManager;
    int32_t lastStepIndex = 0;

    // The last step; collecting the money stores it and the tutorial is done for good.
    static constexpr int32_t FINISHED_STEP = 7;

    static TutorialController* Instance();

    // Called by the product manager each time a product enters the box.
    void ProductInBox();

    void Awake() override;
    void Start() override;

private:
    void SetTurorial();
    void MoveOnUI(glm::vec3 productPos);
    void MoveOnWorld(Ref<Transform> product);
    void Swerve();
    void KillHandTweens();
    void SetPanelButtons(bool enabled);

    void GameStart();
    void GameWin();
    void GameFail();
    void OnUndoChoised(ProductType type, LevelOrderColorType color);
    void OnGiveTheMoney();
    void OnProductChoised(ProductType type, LevelOrderColorType color, Material* material);
    void OnOrderComplated();
    void OnActiveGroupChange(ProductType type);
};
