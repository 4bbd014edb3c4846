/*
 * Runs the table from pick to payout through signals: Awake connects the handlers, and Start
 * fetches the game manager, prefabs and level they work with. Each pick joins the products list;
 * ProductInBox compares the number of arrivals with that list's live entries to know when to judge
 * the box, and GiveMoney pays from the same list. Judging ends either in FailTheBox or in closing
 * the box. The money phase runs as a coroutine that sends the money objects off one by one, then
 * pays and schedules the win.
 */
#include "game/table/ProductManager.h"

#include <algorithm>
#include <cmath>

#include "game/frame/ActionManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/LevelScriptable.h"
#include "game/frame/Managers.h"
#include "game/persistence/PrefManager.h"
#include "game/production/PrefabManager.h"
#include "game/production/ProductChoiser.h"
#include "game/production/ProductsGroup.h"
#include "game/screen/CanvasManager.h"
#include "game/screen/TutorialController.h"
#include "game/table/Box.h"
#include "game/table/GameProduct.h"
#include "game/table/Money.h"
#include "game/table/ObjectManager.h"
#include "game/table/Payout.h"
#include "game/table/TableMarks.h"
#include "game/util/RunExtension.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

namespace {
// With 20 objects the last takes off about 0.95 s after the first, and the payment follows one
// step later, at about 1 s.
constexpr float MONEY_STEP_SECONDS = 0.05f;  // between two money objects taking off
constexpr float WIN_AFTER_PAYOUT_SECONDS = 1.0f;
constexpr float UNDO_SHRINK_SECONDS = 0.25f;

// Products destroyed meanwhile leave empty entries; they are not on the table any more.
int LiveCount(const std::vector<Ref<GameProduct>>& products) {
    // Counting here instead of using size() matters because a destroyed product keeps its slot in
    // the list; counted in, it would leave the box waiting for an arrival that cannot happen.
    return static_cast<int>(
        std::count_if(products.begin(), products.end(), [](const Ref<GameProduct>& p) { return bool(p); }));
}

int CountOf(const std::vector<Ref<GameProduct>>& products, ProductType type, LevelOrderColorType color) {
    return static_cast<int>(std::count_if(products.begin(), products.end(), [&](const Ref<GameProduct>& p) {
        return p && p->ProductType() == type && p->ColorType() == color;
    }));
}
}  // namespace

void ProductManager::Awake() {
    if (!ClaimInstance()) {
        Object::Destroy(&gameObject());
        // Leaving here keeps a rejected duplicate from connecting, which would handle every signal
        // twice.
        return;
    }
    ActionManager::GiveTheMoney.Connect<&ProductManager::GiveTheMoney>(this);
    ActionManager::ProductChoised.Connect<&ProductManager::OnProductChoised>(this);
    ActionManager::OrderComplated.Connect<&ProductManager::OnOrderComplated>(this);
    ActionManager::CollectAllMonies.Connect<&ProductManager::CollectAllMonies>(this);
    ActionManager::ProductChoisingComplated.Connect<&ProductManager::OnChoisedComplated>(this);
}

void ProductManager::Start() {
    gameManager = GameManager::Instance();
    if (Managers* managers = Managers::Instance()) prefabManager = managers->PrefabManger();
    activeLevel = Managers::CurrentLevel();
}

void ProductManager::OnProductChoised(ProductType productType, LevelOrderColorType colorType,
                                      Material* productMaterial) {
    // Null until Start has found the managers; a pick raised before that is dropped.
    if (prefabManager == nullptr) return;
    GameObject* object = prefabManager->GetProduct(productType);
    GameProduct* product = object ? object->GetComponent<GameProduct>() : nullptr;
    if (product == nullptr) return;
    const Transform* spawn = spawnPoint.Get();
    const glm::vec3 origin = spawn ? spawn->Position() : transform().Position();
    // The spot is chosen before the new product joins the list, so the search weighs only the
    // earlier picks.
    const int spot = pickSpots.FirstFree(products, origin);
    product->TableInit(transform(), origin + pickSpots.Offset(spot), productMaterial, productType, colorType);
    product->tableSpot = spot;
    glm::vec3 from;
    // The flight comes after TableInit because it ends at the landing place set there. Without a
    // usable start point the product simply stays where TableInit put it.
    if (ChooserInWorld(productType, colorType, from)) product->FlyIn(from);
    products.emplace_back(product);
}

bool ProductManager::ChooserInWorld(ProductType productType, LevelOrderColorType colorType,
                                    glm::vec3& out) const {
    if (ActionManager::ActiveProductsGroup.IsEmpty()) return false;
    const ProductsGroup* group = ActionManager::ActiveProductsGroup.Invoke();
    if (group == nullptr || group->productGroupType != productType) return false;
    // The colour's enum value doubles as the position in the chooser list, so that list must keep
    // the enum's order. A negative value would turn into a huge size_t and fail the range check
    // below.
    const auto index = static_cast<size_t>(colorType);
    if (index >= group->productsChoiserList.size()) return false;
    const ProductChoiser* chooser = group->productsChoiserList[index].Get();
    const ObjectManager* objects = ObjectManager::Instance();
    const Camera* ortho = objects ? objects->OrthoCamera() : nullptr;
    const Camera* main = Camera::Main();
    if (chooser == nullptr || ortho == nullptr || main == nullptr) return false;
    const glm::vec3 screen = ortho->WorldToScreenPoint(chooser->transform().Position());
    out = main->ScreenToWorldPoint({screen.x, screen.y, FLIGHT_START_DEPTH});
    // A degenerate projection can yield infinities or NaN; refusing them keeps such a position out
    // of the flight.
    return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z);
}

void ProductManager::OnChoisedComplated() {
    if (Box* target = box.Get()) target->Init();
}

void ProductManager::ProductInBox(GameProduct& product) {
    ++inBoxProductCount;
    // Handed over before the judging below, since FailTheBox reads the box's own list of products
    // to find the wrong ones.
    if (Box* target = box.Get()) target->AddProduct(product);
    if (TutorialController* tutorial = TutorialController::Instance()) tutorial->ProductInBox();

    // Only the product that completes the box decides it.
    if (inBoxProductCount != LiveCount(products)) return;

    // With no level loaded there are no orders to compare, and the box closes.
    if (activeLevel != nullptr) {
        for (const LevelOrders& order : activeLevel->LevelOrders()) {
            // One too many fails just like one too few.
            if (CountOf(products, order.productType, order.colorType) != order.orderCount) {
                FailTheBox();
                return;
            }
        }
    }
    if (Box* target = box.Get()) target->Close();
}

std::vector<GameProduct*> ProductManager::WrongProducts(const std::vector<Ref<GameProduct>>& arrivals,
                                                        const std::vector<LevelOrders>& orders) {
    // One counter per order, by the order's position, of the matching products seen so far.
    std::vector<int> taken(orders.size(), 0);
    std::vector<GameProduct*> wrong;
    for (const Ref<GameProduct>& entry : arrivals) {
        GameProduct* product = entry.Get();
        if (product == nullptr) continue;
        const auto order = std::find_if(orders.begin(), orders.end(), [&](const LevelOrders& o) {
            return o.productType == product->ProductType() && o.colorType == product->ColorType();
        });
        // The end test must come first: it stops the counter from being indexed past its last
        // element. For an order of 2, three matching arrivals raise the counter to 1, 2 and 3, and
        // only the third exceeds the order and is wrong.
        if (order == orders.end() || ++taken[static_cast<size_t>(order - orders.begin())] > order->orderCount)
            wrong.push_back(product);
    }
    return wrong;
}

void ProductManager::FailTheBox() {
    boxFailed_ = true;
    const Box* target = box.Get();
    if (activeLevel != nullptr && target != nullptr) {
        constexpr float STAGGER_SECONDS = 0.08f;  // the marks pop in one after another
        float delay = 0.0f;
        for (GameProduct* product : WrongProducts(target->products, activeLevel->LevelOrders())) {
            // Recorded before the mark is fetched, so a product counts as marked wrong even when
            // no mark object is available.
            wrongMarked_.emplace_back(product);
            GameObject* mark = prefabManager ? prefabManager->GetWrongMark() : nullptr;
            if (mark == nullptr) continue;
            mark->transform().SetParent(&transform(), false);
            mark->transform().SetPosition(product->transform().Position() +
                                          glm::vec3(0.0f, WRONG_MARK_HEIGHT, 0.0f));
            TableMarks::FaceTheCamera(mark->transform());
            TableMarks::PopIn(mark->transform(), delay);
            // Grows only for marks really shown, so they start at 0, 0.08 and 0.16 s without gaps.
            delay += STAGGER_SECONDS;
        }
    }
    // Scheduled even when no product was marked, as when an order is merely short. The lambda
    // holds its own Ref, not this component, and does nothing if the game manager is gone by then.
    RunExtension::After(FAIL_PANEL_DELAY_SECONDS, [manager = gameManager] {
        if (manager && !manager->GameFail.IsEmpty()) manager->GameFail.Invoke();
    });
}

void ProductManager::OnOrderComplated() {
    if (Box* target = box.Get()) target->OrderComplated();
}

void ProductManager::GiveTheMoney() {
    if (prefabManager == nullptr) return;
    Transform* spawn = spawnPoint.Get();
    for (int i = 0; i < MONEY_COUNT; ++i) {
        GameObject* object = prefabManager->GetMoney();
        Money* money = object ? object->GetComponent<Money>() : nullptr;
        // A failed spawn is skipped, so the pile may hold fewer than MONEY_COUNT objects.
        if (money == nullptr) continue;
        money->Init(spawn ? *spawn : transform());
        monies.emplace_back(money);
    }
}

void ProductManager::CollectAllMonies() {
    // Every money object raises the collection when tapped; the products are paid for once.
    if (collecting_) return;
    // Set before the routine starts, so further taps during the flights return above; nothing in
    // this class clears it.
    collecting_ = true;

    CanvasManager* canvas = CanvasManager::Instance();
    const Transform* moneyArea = canvas ? canvas->GetMoneyArea() : nullptr;
    ObjectManager* objects = ObjectManager::Instance();
    Ref<Camera> orthoCam = objects ? objects->OrthoCamera() : nullptr;
    Ref<Camera> mainCam = Camera::Main();
    const glm::vec3 moneyAreaPos = moneyArea ? moneyArea->Position() : glm::vec3(0.0f);
    StartRoutine(MoveMonies(orthoCam, mainCam, moneyAreaPos));
}

Routine ProductManager::MoveMonies(Ref<Camera> orthoCam, Ref<Camera> mainCam, glm::vec3 moneyAreaPos) {
    // The list is read anew on every pass: money added meanwhile flies too.
    for (size_t index = 0; index < monies.size(); ++index) {
        // References are resolved again on each pass because objects may be destroyed during the
        // wait. A missing money object or camera skips only the flight; the loop still runs on to
        // the payment.
        Money* money = monies[index].Get();
        Camera* ortho = orthoCam.Get();
        Camera* main = mainCam.Get();
        if (money != nullptr && ortho != nullptr && main != nullptr)
            money->MoveMoneyArea(*ortho, *main, moneyAreaPos);
        co_await WaitForSeconds{MONEY_STEP_SECONDS};
    }
    // Reached once the last object has taken off, not landed: payment does not depend on any
    // flight finishing.
    GiveMoney();
    RunExtension::After(WIN_AFTER_PAYOUT_SECONDS, [manager = gameManager] {
        if (manager && !manager->GameWin.IsEmpty()) manager->GameWin.Invoke();
    });
}

void ProductManager::GiveMoney() {
    const float sum = PayoutOf(products);
    // The payout ends the level: the money and the next level are stored as one change, so that no
    // moment exists at which the level could be paid again.
    PrefManager::Commit levelEnd;
    // levelEnd lives until the closing brace, so both calls below fall within its scope; moving
    // either out would split the change.
    if (!ActionManager::SetMoney.IsEmpty()) ActionManager::SetMoney.Invoke(sum);
    if (GameManager* manager = gameManager.Get()) manager->AdvanceLevel();
}

bool ProductManager::RemoveProduct(ProductType type1, LevelOrderColorType type2) {
    const auto found = std::find_if(products.begin(), products.end(), [&](const Ref<GameProduct>& p) {
        return p && p->ProductType() == type1 && p->ColorType() == type2;
    });
    if (found == products.end()) return false;
    // Fetched before the erase, which invalidates the iterator.
    GameProduct* product = found->Get();
    // Leaves the list at once, while the object still shrinks for 0.25 s, so counts, payout and
    // spot search ignore it immediately.
    products.erase(found);
    // The glow is a child of the product and goes with it.
    Tweens::Scale(product->transform(), 0.0f, UNDO_SHRINK_SECONDS)
        .SetEase(Ease::InBack)
        .OnComplete([object = Ref<GameObject>(&product->gameObject())] {
            // The object may already have been destroyed by other means during the shrink.
            if (object) Object::Destroy(object.Get());
        });
    return true;
}
