#include "game/table/ProductManager.h"

#include <algorithm>

#include "game/frame/ActionManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/LevelScriptable.h"
#include "game/frame/Managers.h"
#include "game/persistence/PrefManager.h"
#include "game/production/PrefabManager.h"
#include "game/screen/CanvasManager.h"
#include "game/screen/TutorialController.h"
#include "game/table/Box.h"
#include "game/table/GameProduct.h"
#include "game/table/Money.h"
#include "game/table/ObjectManager.h"
#include "game/table/Payout.h"
#include "game/util/RunExtension.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr float MONEY_STEP_SECONDS = 0.05f;  // between two money objects taking off
constexpr float WIN_AFTER_PAYOUT_SECONDS = 1.0f;
constexpr float UNDO_SHRINK_SECONDS = 0.25f;

// Products destroyed meanwhile leave empty entries; they are not on the table any more.
int LiveCount(const std::vector<Ref<GameProduct>>& products) {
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
    if (prefabManager == nullptr) return;
    GameObject* object = prefabManager->GetProduct(productType);
    GameProduct* product = object ? object->GetComponent<GameProduct>() : nullptr;
    if (product == nullptr) return;
    const Transform* spawn = spawnPoint.Get();
    const glm::vec3 tablePosition = spawn ? spawn->Position() : transform().Position();
    product->TableInit(transform(), tablePosition, productMaterial, productType, colorType);
    products.emplace_back(product);
}

void ProductManager::OnChoisedComplated() {
    if (Box* target = box.Get()) target->Init();
}

void ProductManager::ProductInBox(GameProduct& product) {
    ++inBoxProductCount;
    if (Box* target = box.Get()) target->AddProduct(product);
    if (TutorialController* tutorial = TutorialController::Instance()) tutorial->ProductInBox();

    // Only the product that completes the box decides it.
    if (inBoxProductCount != LiveCount(products)) return;

    if (activeLevel != nullptr) {
        for (const LevelOrders& order : activeLevel->LevelOrders()) {
            // One too many fails just like one too few.
            if (CountOf(products, order.productType, order.colorType) != order.orderCount) {
                GameManager* manager = gameManager.Get();
                if (manager != nullptr && !manager->GameFail.IsEmpty()) manager->GameFail.Invoke();
                return;
            }
        }
    }
    if (Box* target = box.Get()) target->Close();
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
        if (money == nullptr) continue;
        money->Init(spawn ? *spawn : transform());
        monies.emplace_back(money);
    }
}

void ProductManager::CollectAllMonies() {
    // Every money object raises the collection when tapped; the products are paid for once.
    if (collecting_) return;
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
        Money* money = monies[index].Get();
        Camera* ortho = orthoCam.Get();
        Camera* main = mainCam.Get();
        if (money != nullptr && ortho != nullptr && main != nullptr)
            money->MoveMoneyArea(*ortho, *main, moneyAreaPos);
        co_await WaitForSeconds{MONEY_STEP_SECONDS};
    }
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
    if (!ActionManager::SetMoney.IsEmpty()) ActionManager::SetMoney.Invoke(sum);
    if (GameManager* manager = gameManager.Get()) manager->AdvanceLevel();
}

bool ProductManager::RemoveProduct(ProductType type1, LevelOrderColorType type2) {
    const auto found = std::find_if(products.begin(), products.end(), [&](const Ref<GameProduct>& p) {
        return p && p->ProductType() == type1 && p->ColorType() == type2;
    });
    if (found == products.end()) return false;
    GameProduct* product = found->Get();
    products.erase(found);
    // The glow is a child of the product and goes with it.
    Tweens::Scale(product->transform(), 0.0f, UNDO_SHRINK_SECONDS)
        .SetEase(Ease::InBack)
        .OnComplete([object = Ref<GameObject>(&product->gameObject())] {
            if (object) Object::Destroy(object.Get());
        });
    return true;
}
