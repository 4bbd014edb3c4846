/*
 * Adds the order counts of the assigned level onto the stored total.
 */
#include "game/frame/LevelController.h"

#include "game/frame/LevelScriptable.h"

void LevelController::Start() {
    if (activeLevelScriptable_ == nullptr) return;
    for (const auto& order : activeLevelScriptable_->LevelOrders()) totalProductCount += order.orderCount;
}
