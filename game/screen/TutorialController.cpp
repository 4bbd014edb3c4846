#include "game/screen/TutorialController.h"

#include <algorithm>

#include "game/frame/ActionManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/LevelController.h"
#include "game/frame/Managers.h"
#include "game/persistence/PrefManager.h"
#include "game/production/ProductChoiser.h"
#include "game/production/ProductsActiveButton.h"
#include "game/production/ProductsGroup.h"
#include "game/table/Box.h"
#include "game/table/GameProduct.h"
#include "game/table/Money.h"
#include "game/table/ProductManager.h"
#include "game/util/GameObjectExtension.h"
#include "game/util/Motion.h"
#include "game/util/RunExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/WhileAlive.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"

namespace {
const glm::vec3 UP{0.0f, 1.0f, 0.0f};

// UIPoints by index.
constexpr size_t FIRST_CHOOSER = 0;
constexpr size_t SECOND_TAB = 1;
constexpr size_t SECOND_CHOOSER = 2;
constexpr size_t FIRST_TAB = 3;
// Seconds per world unit of hand travel on the panel and on the table.
constexpr float UI_SECONDS_PER_UNIT = 0.2f;
constexpr float WORLD_SECONDS_PER_UNIT = 0.5f;
constexpr float RETURN_SPEEDUP = 0.25f;  // the way back from the box takes a quarter of the time
constexpr float HAND_ABOVE_PRODUCT = 0.1f;
constexpr float HAND_ABOVE_BOX = 1.25f;
constexpr float HAND_ON_TABLE_SCALE = 0.45f;
constexpr float PULSE_FROM = 1.1f;
constexpr float PULSE_TO = 0.75f;
constexpr float PULSE_SECONDS = 0.375f;
constexpr float APPEAR_SECONDS = 0.25f;
constexpr float DISAPPEAR_SECONDS = 0.2f;
constexpr float POINT_AT_MONEY_DELAY = 0.5f;
constexpr float LIST_PRODUCT_DELAY = 0.02f;
constexpr float GROUP_CHECK_DELAY = 0.1f;
// The swipe demonstration: from (0, 0, 0) to the left edge of the box, then sweeps of 2 units.
const glm::vec3 SWIPE_START_OFFSET{-1.0f, 0.5f, -2.5f};
constexpr float SWIPE_WIDTH = 2.0f;
constexpr float SWIPE_APPROACH_SECONDS = 0.25f;
constexpr float SWIPE_SECONDS = 1.5f;
// The tap on the money: the hand leans over it and bobs.
const glm::vec3 TAP_ANGLES{65.0f, 0.0f, 0.0f};
constexpr float TAP_HEIGHT = 0.45f;
const glm::vec3 TAP_MOTION{0.0f, -0.35f, 0.35f};
constexpr float TAP_SECONDS = 0.55f;

// The step that follows `step`.
TutorialStep After(TutorialStep step) {
    return static_cast<TutorialStep>(static_cast<int32_t>(step) + 1);
}

template <class T>
T* On(const std::vector<Ref<Transform>>& points, size_t index) {
    if (index >= points.size() || !points[index]) return nullptr;
    return points[index]->gameObject().GetComponent<T>();
}
}  // namespace

TutorialStep TutorialController::StoredStep() {
    return static_cast<TutorialStep>(PrefManager::GetTutorialIndex());
}

void TutorialController::StoreStep(TutorialStep step) {
    PrefManager::ChangeTutorialIndex(static_cast<int32_t>(step));
}

void TutorialController::Awake() {
    // Only a win moves past the first level, and a win finishes the tutorial: a save that says
    // otherwise would have it block the groups of a level it was never made for.
    if (PrefManager::GetLevel() > 1 && StoredStep() < TutorialStep::Finished) {
        StoreStep(TutorialStep::Finished);
    }
    if (StoredStep() <= TutorialStep::TapMoney) {
        // An interrupted or failed tutorial starts over.
        StoreStep(TutorialStep::PickFirst);
        if (ClaimInstance()) {
            if (tutorialHand) tutorialHand->SetLocalScale(glm::vec3(0.0f));
            ActionManager::CollectAllMonies.Connect<&TutorialController::GameWin>(this);
            ActionManager::UndoChoised.Connect<&TutorialController::OnUndoChoised>(this);
            ActionManager::GiveTheMoney.Connect<&TutorialController::OnGiveTheMoney>(this);
            ActionManager::ProductChoised.Connect<&TutorialController::OnProductChoised>(this);
            ActionManager::OrderComplated.Connect<&TutorialController::OnOrderComplated>(this);
            ActionManager::ChangeActiveGroup.Connect<&TutorialController::OnActiveGroupChange>(this);
            return;
        }
    }
    Object::Destroy(&gameObject());
}

void TutorialController::Start() {
    productManager = ProductManager::Instance();
    gameManager = GameManager::Instance();
    LevelController* controller = Managers::CurrentLevelController();
    if (controller != nullptr && controller->ProductBox() != nullptr)
        productBox = &controller->ProductBox()->transform();
    if (ProductsGroup* shown = ActionManager::ActiveProductsGroup.Invoke())
        openGroupType = shown->productGroupType;
    if (GameManager* manager = gameManager.Get()) {
        manager->GameFail.Connect<&TutorialController::GameFail>(this);
        manager->GameStart.Connect<&TutorialController::GameStart>(this);
        // Stored with the win itself, whatever step the hand has reached, and after the tutorial has
        // already removed itself at the money tap.
        manager->GameWin += [] { StoreStep(TutorialStep::Finished); };
    }
}

void TutorialController::KillHandTweens() {
    Tweens::Kill(this);
}

void TutorialController::GameStart() {
    if (!tutorialHand) return;
    Tweens::Scale(*tutorialHand, 1.0f, APPEAR_SECONDS)
        .SetEase(Motion::PopIn())
        .OnComplete(WhileAlive<&TutorialController::SetTurorial>(this));
}

void TutorialController::SetTurorial() {
    Transform* hand = tutorialHand.Get();
    if (hand == nullptr) return;
    const TutorialStep step = StoredStep();
    switch (step) {
        case TutorialStep::PickFirst:
        case TutorialStep::OpenSecondGroup:
        case TutorialStep::PickSecond:
            if (Transform* point = PanelPoint(step)) MoveOnUI(point->Position());
            break;
        case TutorialStep::DragFirst:
            if (!worldPoints.empty() && worldPoints[0]) {
                PutHandOnTable();
                hand->SetPosition(worldPoints[0]->Position() + UP * HAND_ABOVE_PRODUCT);
                MoveOnWorld(worldPoints[0]);
            }
            break;
        case TutorialStep::DragSecond:
            if (worldPoints.size() > 1 && worldPoints[1]) {
                PutHandOnTable();
                hand->SetPosition(worldPoints[1]->Position() + UP * HAND_ABOVE_PRODUCT);
                MoveOnWorld(worldPoints[1]);
            }
            break;
        case TutorialStep::Swipe:
            PutHandOnTable();
            Swerve();
            break;
        case TutorialStep::TapMoney:
            OnGiveTheMoney();
            break;
        default:
            break;
    }
}

Transform* TutorialController::PanelPoint(TutorialStep step) {
    auto point = [this](size_t index) -> Transform* {
        return index < UIPoints.size() ? UIPoints[index].Get() : nullptr;
    };
    if (step == TutorialStep::PickFirst)
        return GroupOpen(FIRST_TAB) ? point(FIRST_CHOOSER) : point(FIRST_TAB);
    if (step == TutorialStep::PickSecond && GroupOpen(SECOND_TAB)) return point(SECOND_CHOOSER);
    return point(SECOND_TAB);
}

bool TutorialController::GroupOpen(size_t tabPoint) const {
    const ProductsActiveButton* tab = On<ProductsActiveButton>(UIPoints, tabPoint);
    return tab != nullptr && tab->ProductGroupType() == openGroupType;
}

TutorialStep TutorialController::ChoosingStep(TutorialStep step) const {
    if (step != TutorialStep::OpenSecondGroup && step != TutorialStep::PickSecond) return step;
    return GroupOpen(SECOND_TAB) ? TutorialStep::PickSecond : TutorialStep::OpenSecondGroup;
}

void TutorialController::ListRightPicks() {
    worldPoints.clear();
    ProductManager* manager = productManager.Get();
    if (manager == nullptr) return;
    for (const TutorialPick& pick : picks) {
        if (!pick.right) continue;
        for (const Ref<GameProduct>& product : manager->Products()) {
            if (!product || product->ProductType() != pick.type || product->ColorType() != pick.color)
                continue;
            const Transform* at = &product->transform();
            const bool listed = std::any_of(worldPoints.begin(), worldPoints.end(),
                                            [at](const Ref<Transform>& p) { return p == at; });
            if (listed) continue;
            worldPoints.emplace_back(&product->transform());
            break;
        }
    }
}

void TutorialController::PutHandOnTable() {
    Transform* hand = tutorialHand.Get();
    if (hand == nullptr || handOnTable) return;
    handPanelLayer_ = hand->gameObject().Layer();
    GameObjectExtension::SetLayerRecursively(hand->gameObject(), "Default");
    hand->SetLocalScale(glm::vec3(HAND_ON_TABLE_SCALE));
    hand->SetEulerAngles(hand->EulerAngles() + glm::vec3(90.0f, 0.0f, 0.0f));
    handOnTable = true;
}

void TutorialController::MoveOnUI(glm::vec3 productPos) {
    Transform* hand = tutorialHand.Get();
    if (hand == nullptr) return;
    if (handOnTable) {
        // Back from the table (a pick or an undo in the moment before choosing ends): the panel lies
        // far from the table, so the hand goes there at once instead of flying across, and its
        // shuttle between product and box stops.
        KillHandTweens();
        GameObjectExtension::SetLayerRecursively(hand->gameObject(), Layers::LayerToName(handPanelLayer_));
        hand->SetEulerAngles(hand->EulerAngles() - glm::vec3(90.0f, 0.0f, 0.0f));
        hand->SetPosition(productPos);
        handOnTable = false;
    }
    const float duration = UI_SECONDS_PER_UNIT * glm::distance(hand->Position(), productPos);
    Tweens::Move(*hand, productPos, duration)
        .SetEase(Ease::OutQuad)
        .SetId(this)
        .OnComplete(WhileAlive(this, [](TutorialController& self) {
            // With reduced motion the hand rests on the chooser instead of pulsing.
            if (!self.tutorialHand || Motion::Reduced()) return;
            Tweens::Scale(*self.tutorialHand, PULSE_TO, PULSE_SECONDS)
                .From(glm::vec3(PULSE_FROM))
                .SetEase(Ease::Linear)
                .SetId(&self)
                .SetLoops(INFINITE_LOOPS, LoopType::Yoyo);
        }));
}

void TutorialController::MoveOnWorld(Ref<Transform> product) {
    Transform* hand = tutorialHand.Get();
    // The product may have been taken back by an undo; the hand then stays where it is.
    if (hand == nullptr || !product || !productBox) return;
    const glm::vec3 productPos = product->Position() + UP * HAND_ABOVE_PRODUCT;
    const glm::vec3 target = productBox->Position() + UP * HAND_ABOVE_BOX;
    const float tweenTime = WORLD_SECONDS_PER_UNIT * glm::distance(hand->Position(), target);
    Tweens::Move(*hand, target, tweenTime)
        .SetEase(Ease::Linear)
        .SetId(this)
        .OnComplete(WhileAlive(this, [product, productPos, tweenTime](TutorialController& self) {
            if (!self.tutorialHand) return;
            Tweens::Move(*self.tutorialHand, productPos, tweenTime * RETURN_SPEEDUP)
                .SetEase(Ease::Linear)
                .SetId(&self)
                .OnComplete(
                    WhileAlive(&self, [product](TutorialController& self) { self.MoveOnWorld(product); }));
        }));
}

void TutorialController::Swerve() {
    Transform* hand = tutorialHand.Get();
    if (hand == nullptr) return;
    hand->SetPosition(glm::vec3(0.0f));
    Tweens::Move(*hand, SWIPE_START_OFFSET, SWIPE_APPROACH_SECONDS)
        .SetRelative()
        .SetId(this)
        .OnComplete(WhileAlive(this, [](TutorialController& self) {
            if (!self.tutorialHand) return;
            Tweens::MoveX(*self.tutorialHand, SWIPE_WIDTH, SWIPE_SECONDS)
                .SetRelative()
                .SetId(&self)
                .SetLoops(INFINITE_LOOPS, LoopType::Restart);
        }));
}

void TutorialController::OnGiveTheMoney() {
    RunExtension::After(POINT_AT_MONEY_DELAY, WhileAlive(this, [](TutorialController& self) {
                            if (!self.tutorialHand) return;
                            Tweens::Scale(*self.tutorialHand, HAND_ON_TABLE_SCALE, DISAPPEAR_SECONDS)
                                .SetEase(Motion::FoldAway())
                                .OnComplete(WhileAlive(&self, [](TutorialController& self) {
                                    if (!self.tutorialHand || !self.productManager) return;
                                    std::vector<Money*> monies;
                                    for (const Ref<Money>& money : self.productManager->Monies()) {
                                        if (money) monies.push_back(money.Get());
                                    }
                                    // Before the countdown ends there is no money yet; the pointing repeats
                                    // after GiveTheMoney.
                                    Transform* nearest =
                                        GameObjectExtension::GetClosestTarget(self.transform(), monies);
                                    if (nearest == nullptr) return;
                                    Transform& hand = *self.tutorialHand;
                                    hand.SetEulerAngles(TAP_ANGLES);
                                    hand.SetPosition(nearest->Position() + UP * TAP_HEIGHT);
                                    Tweens::Move(hand, TAP_MOTION, TAP_SECONDS)
                                        .SetRelative()
                                        .SetEase(Ease::Linear)
                                        .SetId(&self)
                                        .SetLoops(INFINITE_LOOPS, LoopType::Yoyo);
                                }));
                        }));
}

void TutorialController::SetPanelButtons(bool enabled) {
    if (!productsPanel) return;
    for (Button* button : productsPanel->gameObject().GetComponentsInChildren<Button>(false))
        button->SetEnabled(enabled);
}

void TutorialController::OnProductChoised(ProductType type, LevelOrderColorType color, Material*) {
    // The step follows an opened group a tenth later; a pick within that tenth already belongs to it.
    const TutorialStep step = ChoosingStep(StoredStep());
    if (step != StoredStep()) StoreStep(step);
    const bool second = step == TutorialStep::PickSecond;
    ProductChoiser* expected = On<ProductChoiser>(UIPoints, second ? SECOND_CHOOSER : FIRST_CHOOSER);
    if (expected == nullptr) return;
    // OpenSecondGroup asks for a tab: a pick there, even of the first product again, is one more than
    // ordered.
    const bool right = (step == TutorialStep::PickFirst || second) && type == expected->ProductType() &&
                       color == expected->ColorType();
    picks.push_back({type, color, step, right});
    if (!right) {
        SetPanelButtons(false);
        lastStepIndex = static_cast<int32_t>(step);
        if (undoButton) MoveOnUI(undoButton->Position());
        return;
    }
    KillHandTweens();
    PrefManager::SetTutorialIndex();
    SetTurorial();
    // The product for this pick is made by the product manager's own handler of the same event.
    RunExtension::After(LIST_PRODUCT_DELAY, WhileAlive<&TutorialController::ListRightPicks>(this));
}

void TutorialController::OnActiveGroupChange(ProductType type) {
    // Kept here rather than asked of the groups: they may hear this change after the tutorial does.
    openGroupType = type;
    const TutorialStep step = StoredStep();
    if (step == TutorialStep::PickFirst) {
        ProductsActiveButton* tab = On<ProductsActiveButton>(UIPoints, FIRST_TAB);
        if (tab != nullptr && type != tab->ProductGroupType()) {
            if (UIPoints[FIRST_TAB]) MoveOnUI(UIPoints[FIRST_TAB]->Position());
            return;
        }
        KillHandTweens();
        StoreStep(TutorialStep::PickFirst);
        SetTurorial();
    } else if (step == TutorialStep::PickSecond) {
        ProductsActiveButton* tab = On<ProductsActiveButton>(UIPoints, SECOND_TAB);
        if (tab != nullptr && type != tab->ProductGroupType()) {
            KillHandTweens();
            StoreStep(TutorialStep::OpenSecondGroup);
            SetTurorial();
            return;
        }
    }
    RunExtension::After(
        GROUP_CHECK_DELAY, WhileAlive(this, [type](TutorialController& self) {
            if (StoredStep() != TutorialStep::OpenSecondGroup) return;
            ProductsActiveButton* tab = On<ProductsActiveButton>(self.UIPoints, SECOND_TAB);
            // Still open: another tab may have been pressed within the tenth.
            if (tab == nullptr || tab->ProductGroupType() != type || self.openGroupType != type) return;
            self.KillHandTweens();
            StoreStep(TutorialStep::PickSecond);
            self.SetTurorial();
        }));
}

void TutorialController::OnUndoChoised(ProductType type, LevelOrderColorType color) {
    // The order matching takes a product of this kind and colour off the table when there is one,
    // which is when a pick of it is listed here; the latest such pick is the one taken back.
    const auto undone = std::find_if(picks.rbegin(), picks.rend(), [&](const TutorialPick& pick) {
        return pick.type == type && pick.color == color;
    });
    if (undone == picks.rend()) return;
    const TutorialStep before = undone->stepBefore;
    picks.erase(std::next(undone).base());
    KillHandTweens();
    StoreStep(ChoosingStep(before));
    SetPanelButtons(true);
    SetTurorial();
    RunExtension::After(LIST_PRODUCT_DELAY, WhileAlive<&TutorialController::ListRightPicks>(this));
}

void TutorialController::OnOrderComplated() {
    KillHandTweens();
    PrefManager::SetTutorialIndex();
    SetTurorial();
    if (tutorialHand) Tweens::Scale(*tutorialHand, 0.0f, DISAPPEAR_SECONDS).SetEase(Motion::FoldAway());
}

void TutorialController::ProductInBox() {
    // Each product in the box is a drag step done; one dropped in again (taken out and put back)
    // leaves the swipe step where it is.
    if (StoredStep() < TutorialStep::Swipe) {
        KillHandTweens();
        StoreStep(After(std::max(StoredStep(), TutorialStep::DragFirst)));
        SetTurorial();
    }
    if (!worldPoints.empty()) worldPoints.erase(worldPoints.begin());
}

void TutorialController::GameWin() {
    // The step is stored by the win, which follows the payout (see Start).
    KillHandTweens();
    Object::Destroy(&gameObject());
}

void TutorialController::GameFail() {
    gameObject().SetActive(false);
}
