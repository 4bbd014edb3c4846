/*
 * Collects the product choosers below this object, gives them their group, kind and position, and
 * swaps the visible group when a kind is announced. The hub's ActiveProductsGroup names the group
 * on show, and the group that takes over replaces that entry with itself.
 */
#include "game/production/ProductsGroup.h"

#include "game/frame/ActionManager.h"
#include "game/production/ProductChoiser.h"
#include "game/util/GameObjectExtension.h"

void ProductsGroup::Awake() {
    for (ProductChoiser* choiser :
         GameObjectExtension::GetComponentsInChildrenWithoutSelf<ProductChoiser>(transform(), true)) {
        productsChoiserList.emplace_back(choiser);
    }
    ActionManager::ChangeActiveGroup.Connect<&ProductsGroup::OnChangeActiveGroup>(this);
}

void ProductsGroup::Start() {
    // Choosers of a hidden group are set up too, so they give as soon as the group shows.
    for (size_t i = 0; i < productsChoiserList.size(); ++i) {
        if (ProductChoiser* choiser = productsChoiserList[i].Get()) {
            choiser->Init(*this, productGroupType, static_cast<int>(i));
        }
    }
}

void ProductsGroup::GroupActive(bool active) {
    if (productsParent) productsParent->gameObject().SetActive(active);
    if (backGround) backGround->gameObject().SetActive(active);
}

void ProductsGroup::OnChangeActiveGroup(ProductType type) {
    if (type != productGroupType) return;
    // Hiding comes before showing: if this group is already the visible one, it hides itself here
    // and the last line brings it back.
    if (ProductsGroup* shown = ActionManager::ActiveProductsGroup.Invoke()) shown->GroupActive(false);
    ActionManager::ActiveProductsGroup.Assign(this, [](ProductsGroup& self) { return &self; });
    GroupActive(true);
}
