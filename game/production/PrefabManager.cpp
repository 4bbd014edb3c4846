/*
 * Turns catalog templates into new objects, with every getter going through Create for the actual
 * instance. A product is first looked up by kind, and an optional mark is first checked for a
 * name.
 */
#include "game/production/PrefabManager.h"

#include "game/util/EnumExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
// The text in what only names the template's role in the warning; a failed creation is passed on
// as nullptr, so callers must test the result.
GameObject* Create(const ObjectTemplate& source, const char* what) {
    GameObject* created = source.Instantiate();
    if (created == nullptr) {
        Log::Warning(std::string("The ") + what + " template \"" + source.Name() + "\" is not registered");
    }
    return created;
}
}  // namespace

GameObject* PrefabManager::GetProduct(ProductType productType) const {
    for (const ProductPrefab& entry : productPrefabs) {
        // The first match returns even if its creation failed, so the warning below is logged only
        // for a kind without an entry.
        if (entry.productType == productType) return Create(entry.productPrefab, "product");
    }
    Log::Warning("The product catalog has no template for " + EnumExtension::ToDescription(productType));
    return nullptr;
}

GameObject* PrefabManager::GetUIProduct() const {
    return Create(uiProductPrefab, "chooser picture");
}

GameObject* PrefabManager::GetMoney() const {
    return Create(moneyPrefab, "money");
}

GameObject* PrefabManager::GetTickMark() const {
    return tickMarkPrefab.Name().empty() ? nullptr : Create(tickMarkPrefab, "tick mark");
}

GameObject* PrefabManager::GetWrongMark() const {
    return wrongMarkPrefab.Name().empty() ? nullptr : Create(wrongMarkPrefab, "wrong mark");
}
