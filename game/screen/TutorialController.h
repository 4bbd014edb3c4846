#pragma once
// Guides a first play with an animated hand through one whole level: pick a product, open a second
// group, pick there, drag both into the box, swipe the tape, tap the money. It runs while the stored
// tutorial step is 6 or less and restarts from step 0 at every load; a won level stores 7, after which
// it removes itself at every load (so does a load past the first level, which only a win reaches).
//
// The stored step never falls behind the table: only the step's own product moves it on (at step 1,
// which asks for a tab, every pick is one too many), and an undo returns to the step that stood before
// the pick it takes back. The hand points at a group's tab before a chooser of that group while the
// group is hidden, since a hidden chooser lies under a shown chooser of another kind.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "game/util/EnumController.h"
#include "game/util/SceneService.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameManager;
class Material;
class ProductManager;

// A pick that is on the table, with the step stored when it came.
struct TutorialPick {
    ProductType type = ProductType::HeadPhone;
    LevelOrderColorType color = LevelOrderColorType::Blue;
    int32_t stepBefore = 0;
    bool right = false;  // the step's own product
};

class TutorialController : public Component, public SceneService<TutorialController> {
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
    std::vector<TutorialPick> picks;  // in pick order; an undo takes its pick out
    ProductType openGroupType = ProductType::HeadPhone;  // the group shown on the panel
    bool handOnTable = false;  // turned and on the table's layer for the drag steps

    // The swipe step: products entering the box lead up to it and no further.
    static constexpr int32_t SWIPE_STEP = 5;
    // The last step; a won level stores it and the tutorial is done for good.
    static constexpr int32_t FINISHED_STEP = 7;

    // Called by the product manager each time a product enters the box.
    void ProductInBox();

    void Awake() override;
    void Start() override;

private:
    void SetTurorial();
    // Where the hand shows a choosing step: the step's chooser, or its group's tab while hidden.
    Transform* PanelPoint(int32_t step);
    // Step 1 and 2 differ only in whether the second group is open.
    int32_t ChoosingStep(int32_t step) const;
    bool GroupOpen(size_t tabPoint) const;
    // worldPoints anew: for each right pick, a product of its kind and colour on the table.
    void ListRightPicks();
    void PutHandOnTable();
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

    int handPanelLayer_ = 0;  // the hand's layer before the drag steps
};
