/*
 * Counts the picks of the choosing phase and announces when it is over. Each ProductChoised raises
 * the count, and a successful undo lowers it. When the count meets the level controller's total,
 * ProductChoisingComplated is raised at once, or, with a tutorial present, after a delay and only
 * if the collected products cover the level's orders. It also gathers the product groups below its
 * object and offers the first one as the active group.
 */
#include "game/production/ProductionChoiseManager.h"

#include <string>

#include "game/frame/ActionManager.h"
#include "game/frame/LevelController.h"
#include "game/frame/LevelManager.h"
#include "game/frame/LevelScriptable.h"
#include "game/frame/Managers.h"
#include "game/production/ProductsGroup.h"
#include "game/screen/TutorialController.h"
#include "game/table/GameProduct.h"
#include "game/table/ProductManager.h"
#include "game/util/GameObjectExtension.h"
#include "game/util/RunExtension.h"
#include "platform/core/Log.h"
#include "platform/core/WhileAlive.h"

void ProductionChoiseManager::Awake() {
    for (ProductsGroup* group :
         GameObjectExtension::GetComponentsInChildrenWithoutSelf<ProductsGroup>(transform(), true)) {
        productsGroups.emplace_back(group);
    }
    // Starts at 1 so the first group, the one handed out as active, is left as it is while the
    // others are switched off.
    for (size_t i = 1; i < productsGroups.size(); ++i) {
        if (ProductsGroup* group = productsGroups[i].Get()) group->GroupActive(false);
    }
    ActionManager::UndoChoised.Connect<&ProductionChoiseManager::OnUndoChoised>(this);
    ActionManager::ProductChoised.Connect<&ProductionChoiseManager::OnProductChoised>(this);
    ActionManager::ActiveProductsGroup.Assign(this, [](ProductionChoiseManager& self) -> ProductsGroup* {
        return self.productsGroups.empty() ? nullptr : self.productsGroups.front().Get();
    });
}

void ProductionChoiseManager::Start() {
    Managers* managers = Managers::Instance();
    levelManager = managers ? managers->LevelManager() : nullptr;
    productManager = ProductManager::Instance();
    if (levelManager != nullptr) {
        levelController = levelManager->LevelController();
        activeLevel = levelManager->Level();
    }
}

void ProductionChoiseManager::OnProductChoised(ProductType, LevelOrderColorType, Material*) {
    ++productChoisedCount;
    LevelController* controller = levelController.Get();
    // Equality lets only the pick that reaches the total go on. With a total of 6, the sixth
    // counted pick does; after an undo to 5, the next pick does so again.
    if (controller == nullptr || productChoisedCount != controller->TotalProductCount()) return;
    if (TutorialController::Instance() != nullptr) {
        RunExtension::After(TUTORIAL_CHECK_DELAY, WhileAlive<&ProductionChoiseManager::CheckOrders>(this));
        return;
    }
    if (!ActionManager::ProductChoisingComplated.IsEmpty()) ActionManager::ProductChoisingComplated.Invoke();
}

// Compares each order with the products the product manager holds at this moment, matching both
// colour and kind, and completes the phase only when no order falls short.
void ProductionChoiseManager::CheckOrders() {
    ProductManager* manager = productManager.Get();
    if (activeLevel == nullptr || manager == nullptr) return;
    for (const LevelOrders& order : activeLevel->LevelOrders()) {
        int collected = 0;
        for (const Ref<GameProduct>& product : manager->Products()) {
            // A reference whose product has been destroyed reads empty and is not counted.
            if (product && product->ColorType() == order.colorType &&
                product->ProductType() == order.productType)
                ++collected;
        }
        Log::Info("levelOrder " + std::to_string(order.orderCount) + ", Collected " +
                  std::to_string(collected));
        // One short order is enough to keep choosing open: 2 collected for an order of 3 returns
        // here, while 4 would pass, since a surplus does no harm.
        if (collected < order.orderCount) return;
    }
    if (!ActionManager::ProductChoisingComplated.IsEmpty()) ActionManager::ProductChoisingComplated.Invoke();
}

void ProductionChoiseManager::OnUndoChoised(ProductType kind, LevelOrderColorType colour) {
    ProductManager* manager = productManager.Get();
    // The count drops only when a product was really removed; otherwise an undo that finds nothing
    // would delay the end of the phase by one pick.
    if (manager != nullptr && manager->RemoveProduct(kind, colour)) --productChoisedCount;
}
