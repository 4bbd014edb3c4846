#include "app/bot/SceneQueries.h"

#include "game/frame/GameEndButton.h"
#include "game/production/ProductsActiveButton.h"
#include "game/production/ProductsGroup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"

ProductsGroup* SceneQueries::GroupOf(ProductType kind) {
    for (ProductsGroup* group : SceneManager::ActiveScene().FindObjectsOfType<ProductsGroup>(true)) {
        if (group->productGroupType == kind) return group;
    }
    return nullptr;
}

ProductsActiveButton* SceneQueries::TabOf(ProductType kind) {
    for (ProductsActiveButton* tab : SceneManager::ActiveScene().FindObjectsOfType<ProductsActiveButton>()) {
        if (tab->productGroupType == kind) return tab;
    }
    return nullptr;
}

bool SceneQueries::GroupShown(const ProductsGroup* group) {
    return group != nullptr && group->productsParent && group->productsParent->gameObject().ActiveInHierarchy();
}

bool SceneQueries::PanelOpen(const Ref<GameObject>& panel) {
    return panel && panel->ActiveInHierarchy() && panel->transform().LocalScale().x > 0.99f;
}

Button* SceneQueries::EndButton(const Ref<GameObject>& panel) {
    if (!panel) return nullptr;
    for (GameEndButton* end : panel->GetComponentsInChildren<GameEndButton>()) {
        if (Button* button = end->gameObject().GetComponent<Button>()) return button;
    }
    return nullptr;
}
