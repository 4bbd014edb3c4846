/*
 * Answers look requests by index: a colour's value picks the material directly, while a picture
 * first needs the entry of its product kind.
 */
#include "game/production/MaterialManager.h"

#include "game/util/EnumExtension.h"
#include "platform/core/Log.h"

Material* MaterialManager::GetProductMat(int choiserIndex) const {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (choiserIndex < 0 || choiserIndex >= static_cast<int>(productMaterials.size())) {
        Log::Warning("No product material for chooser index " + std::to_string(choiserIndex));
        return nullptr;
    }
    return productMaterials[static_cast<size_t>(choiserIndex)].get();
}

Sprite* MaterialManager::GetProductSprite(ProductType productType, int choiserIndex, glm::vec2& size) const {
    for (const UIProductSprite& entry : productSprites) {
        if (entry.productType != productType) continue;
        // The first entry of the kind decides: a bad index leaves the loop for the warning, and a
        // later entry of the same kind is not tried.
        if (choiserIndex < 0 || choiserIndex >= static_cast<int>(entry.sprites.size())) break;
        size = entry.spriteSize;
        return entry.sprites[static_cast<size_t>(choiserIndex)].get();
    }
    Log::Warning("No chooser picture for " + EnumExtension::ToDescription(productType) + " at index " +
                 std::to_string(choiserIndex));
    return nullptr;
}
