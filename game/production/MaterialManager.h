#pragma once
// The catalog of looks: one material per colour (shared by every kind) and, per kind, the chooser
// pictures in each colour with their size on the button. The chooser index is the colour's value.
// A data asset: it owns its materials and sprites and never changes during play.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "game/util/EnumController.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

struct UIProductSprite {
    ProductType productType = ProductType::HeadPhone;
    glm::vec2 spriteSize{1.0f, 1.0f};
    std::vector<std::shared_ptr<Sprite>> sprites;  // by chooser index
};

class MaterialManager {
public:
    std::vector<std::shared_ptr<Material>> productMaterials;  // by chooser index
    std::vector<UIProductSprite> productSprites;

    // nullptr, with a warning, for an index without a material.
    Material* GetProductMat(int choiserIndex) const;
    // The kind's picture for that chooser index, its size through `size`; nullptr (size untouched),
    // with a warning, when the kind or the index has no picture.
    Sprite* GetProductSprite(ProductType productType, int choiserIndex, glm::vec2& size) const;
};
