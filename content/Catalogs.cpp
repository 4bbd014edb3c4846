#include "content/Catalogs.h"

#include <array>
#include <string>

#include "content/look/Look.h"
#include "game/production/MaterialManager.h"
#include "game/production/PrefabManager.h"
#include "game/table/GameProduct.h"
#include "game/table/Money.h"
#include "game/util/EnumExtension.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr int KIND_COUNT = 9;

// A level's payout is the sum of its products' prices; dearer kinds sit behind dearer tabs.
constexpr std::array<float, KIND_COUNT> PRICES = {12.0f, 8.0f, 9.0f, 15.0f, 25.0f, 18.0f, 10.0f, 40.0f, 11.0f};
constexpr std::array<const char*, KIND_COUNT> PRODUCT_TEMPLATES = {
    "Product Headphone", "Product Nail Polish", "Product Lipstick", "Product Necklace", "Product Phone",
    "Product Ring",      "Product Notebook",    "Product Laptop",   "Product Cream"};

// Size of a chooser picture on its button, in the button's canvas units (the sprite is square).
constexpr float CHOOSER_PICTURE_SIZE = 190.0f;

GameObject* BuildProduct(Scene& scene, ProductType kind) {
    ProductModel model = BuildProductModel(scene, kind);
    GameObject* root = model.root;
    root->SetName(EnumExtension::ToDescription(kind));
    GameProduct* product = root->AddComponent<GameProduct>();
    product->price = Catalogs::PriceOf(kind);
    product->onTableScale = glm::vec3(1.0f);
    root->AddComponent<BoxCollider>()->SetSize(model.colliderSize);
    return root;
}

GameObject* BuildMoney(Scene& scene) {
    MoneyModel model = BuildMoneyModel(scene);
    GameObject* root = model.root;
    root->SetName("Money");
    root->AddComponent<BoxCollider>()->SetSize(model.colliderSize);
    root->AddComponent<Rigidbody>();
    root->AddComponent<Money>();
    return root;
}

GameObject* BuildChooserPicture(Scene& scene) {
    GameObject* picture = scene.CreateGameObject("Picture");
    picture->SetLayer(Layers::UI);
    picture->AddComponent<SpriteRenderer>()->SetSize({CHOOSER_PICTURE_SIZE, CHOOSER_PICTURE_SIZE});
    return picture;
}
}  // namespace

float Catalogs::PriceOf(ProductType kind) { return PRICES[static_cast<size_t>(kind)]; }

const char* Catalogs::ProductTemplate(ProductType kind) { return PRODUCT_TEMPLATES[static_cast<size_t>(kind)]; }

void Catalogs::RegisterTemplates() {
    for (int i = 0; i < KIND_COUNT; ++i) {
        const auto kind = static_cast<ProductType>(i);
        ObjectTemplate::Register(ProductTemplate(kind), [kind](Scene& scene) { return BuildProduct(scene, kind); });
    }
    ObjectTemplate::Register(MONEY_TEMPLATE, BuildMoney);
    ObjectTemplate::Register(CHOOSER_PICTURE_TEMPLATE, BuildChooserPicture);
}

PrefabManager& Catalogs::Prefabs() {
    static PrefabManager prefabs = [] {
        PrefabManager made;
        made.moneyPrefab = ObjectTemplate(MONEY_TEMPLATE);
        made.uiProductPrefab = ObjectTemplate(CHOOSER_PICTURE_TEMPLATE);
        for (int i = 0; i < KIND_COUNT; ++i) {
            const auto kind = static_cast<ProductType>(i);
            made.productPrefabs.push_back({kind, ObjectTemplate(ProductTemplate(kind))});
        }
        return made;
    }();
    return prefabs;
}

MaterialManager& Catalogs::Materials() {
    static MaterialManager materials = [] {
        MaterialManager made;
        for (int colour = 0; colour < 4; ++colour) {
            made.productMaterials.push_back(ProductMaterial(static_cast<LevelOrderColorType>(colour)));
        }
        for (int i = 0; i < KIND_COUNT; ++i) {
            const auto kind = static_cast<ProductType>(i);
            UIProductSprite pictures{kind, {1.0f, 1.0f}, {}};
            for (int colour = 0; colour < 4; ++colour) {
                pictures.sprites.push_back(ChooserPicture(kind, static_cast<LevelOrderColorType>(colour)));
            }
            made.productSprites.push_back(pictures);
        }
        return made;
    }();
    return materials;
}
