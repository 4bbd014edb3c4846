#pragma once
// The catalog of object templates: the product of each kind, the picture put on a chooser button and
// the money object. Each Get call creates a new instance (placed as the template places it, no parent)
// that the caller owns from then on. A data asset: it never changes during play.
#include <vector>

#include "game/util/EnumController.h"
#include "platform/assets/ObjectTemplate.h"

class GameObject;

struct ProductPrefab {
    ProductType productType = ProductType::HeadPhone;
    ObjectTemplate productPrefab;
};

class PrefabManager {
public:
    ObjectTemplate moneyPrefab;
    ObjectTemplate uiProductPrefab;
    // The marks over the table (optional: without them the game plays on unmarked).
    ObjectTemplate tickMarkPrefab;   // over the box, for each product that comes to rest in it
    ObjectTemplate wrongMarkPrefab;  // over each wrong product of a failed box
    std::vector<ProductPrefab> productPrefabs;

    // A new instance of the first entry of that kind; nullptr, with a warning, when the kind has none.
    GameObject* GetProduct(ProductType productType) const;
    GameObject* GetUIProduct() const;
    GameObject* GetMoney() const;
    // nullptr, without a warning, when the catalog names no such mark.
    GameObject* GetTickMark() const;
    GameObject* GetWrongMark() const;
};
