#pragma once
// One product kind's piece of the production panel: a row of colour choosers under `productsParent`
// plus a background, shown and hidden together. The group's own object stays active, so it keeps
// hearing group changes while hidden.
#include <vector>

#include "game/util/EnumController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ProductChoiser;

class ProductsGroup : public Component {
public:
    Ref<Transform> productsParent;                          // set in the scene
    Ref<Transform> backGround;                              // set in the scene
    std::vector<Ref<ProductChoiser>> productsChoiserList;   // in tree order; filled on creation
    ProductType productGroupType = ProductType::HeadPhone;  // set in the scene

    // Shows or hides the choosers and the background.
    void GroupActive(bool active);

    void Awake() override;
    void Start() override;

private:
    void OnChangeActiveGroup(ProductType type);
};
