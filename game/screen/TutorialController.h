#pragma once
// Guides a first play with an animated hand through one whole level: pick a product, open a second
// group, pick there, drag both into the box, swipe the tape, tap the money (the TutorialSteps). It
// runs while the stored step is TapMoney or earlier and restarts from PickFirst at every load; a won
// level stores Finished, after which it removes itself at every load (so does a load past the first
// level, which only a win reaches).
//
// The stored step never falls behind the table: only the step's own product moves it on (at
// OpenSecondGroup, which asks for a tab, every pick is one too many), and an undo returns to the step
// that stood before the pick it takes back. The hand points at a group's tab before a chooser of that
// group while the group is hidden, since a hidden chooser lies under a shown chooser of another kind.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "game/util/EnumController.h"
#include "game/util/SceneService.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameManager;
class Material;
class ProductManager;

// The tutorial's steps, by what the player is asked to do. The preference store keeps a step as its
// number under "TutorialIndex", so the numbers never change.
enum class TutorialStep : int32_t {
    PickFirst = 0,        // pick the product of UIPoints[0]
    OpenSecondGroup = 1,  // open the group of UIPoints[1]
    PickSecond = 2,       // pick the product of UIPoints[2]
    DragFirst = 3,        // drag the first picked product into the box
    DragSecond = 4,       // drag the second picked product into the box
    Swipe = 5,            // swipe the tape across the closed box; products entering it lead up to here
    TapMoney = 6,         // tap the money: the last guided step
    Finished = 7,         // stored with a won level: the tutorial is done for good
};

// A pick that is on the table, with the step stored when it came.
struct TutorialPick {
    ProductType type = ProductType::HeadPhone;
    LevelOrderColorType color = LevelOrderColorType::Blue;
    TutorialStep stepBefore = TutorialStep::PickFirst;
    bool right = false;  // the step's own product
};

class TutorialController : public Component, public SceneService<TutorialController> {
public:
    Ref<Transform> productBox;                // taken before the first frame from the level's controller
    Ref<Transform> undoButton;                // set in the scene
    Ref<Transform> productsPanel;             // set in the scene
    Ref<Transform> tutorialHand;              // set in the scene
    std::vector<Ref<Transform>> UIPoints;     // four points on the panel; set in the scene
    std::vector<Ref<Transform>> worldPoints;  // products placed by right picks, in pick order
    Ref<ProductManager> productManager;
    Ref<GameManager> gameManager;
    int32_t lastStepIndex = 0;        // the stored number of the step of the latest wrong pick
    std::vector<TutorialPick> picks;  // in pick order; an undo takes its pick out
    ProductType openGroupType = ProductType::HeadPhone;  // the group shown on the panel
    bool handOnTable = false;                            // turned and on the table's layer for the drag steps

    // The step stored under "TutorialIndex" (any number the store holds, also one past Finished), and
    // storing one there.
    static TutorialStep StoredStep();
    static void StoreStep(TutorialStep step);

    // Called by the product manager each time a product enters the box.
    void ProductInBox();

    void Awake() override;
    void Start() override;

private:
    void SetTurorial();
    // Where the hand shows a choosing step: the step's chooser, or its group's tab while hidden.
    Transform* PanelPoint(TutorialStep step);
    // OpenSecondGroup and PickSecond differ only in whether the second group is open.
    TutorialStep ChoosingStep(TutorialStep step) const;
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
