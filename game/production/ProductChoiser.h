#pragma once
// One colour chooser of a product group: a UI button showing the group's product in its colour.
// Pressing it picks that product, until the choosing phase is complete; a pick squashes the button
// (lower and wider) and lets it spring back.
#include <glm/glm.hpp>

#include "game/util/EnumController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Button;
class Material;
class MaterialManager;
class PrefabManager;
class ProductsGroup;

class ProductChoiser : public Component {
public:
    ::ProductType productType = ::ProductType::HeadPhone;  // written by Init from the group
    Ref<ProductsGroup> productsGroup;                      // written by Init
    MaterialManager* materialManager = nullptr;
    PrefabManager* prefabManager = nullptr;
    Ref<Button> productChoiserButton;
    Material* productMaterial = nullptr;
    LevelOrderColorType colorType = LevelOrderColorType::Blue;  // the chooser's index in its group
    bool canGive = true;

    // Local position of the product picture on the button, canvas units (in front of the button face).
    static constexpr float PICTURE_DEPTH = -20.0f;
    // The squash of a pick: the button's scale at its lowest, times its own; how long it takes to get
    // there and the whole squash with the spring back, seconds.
    static constexpr glm::vec2 SQUASH_SCALE{1.12f, 0.82f};
    static constexpr float SQUASH_DOWN_SECONDS = 0.05f;
    static constexpr float SQUASH_SECONDS = 0.2f;

    LevelOrderColorType ColorType() const { return colorType; }
    ::ProductType ProductType() const { return productType; }

    // Called once by the group before its first frame: takes the colour's material and puts the
    // kind's picture in that colour on the button.
    void Init(ProductsGroup& group, ::ProductType type, int choiserIndex);
    void OnChoised();

    void Awake() override;

private:
    glm::vec3 restScale_{1.0f};  // the button's own scale, taken on creation
};
