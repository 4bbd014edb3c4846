/*
 * Builds products, money and chooser pictures as scene objects and registers their builders under
 * template names. Prefabs() looks the templates up by the same names, so a name has to match in
 * both places. The templates, the prefabs and the pictures are all filled by walking
 * ProductKinds::ROWS, so a new row reaches each of them without a change here. Each catalog is
 * filled on its first call and then shared.
 */
#include "content/Catalogs.h"

#include <cstddef>
#include <string>

#include "content/ColourSymbolMark.h"
#include "content/ProductKinds.h"
#include "content/look/FeedbackMarks.h"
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
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// Size of a chooser picture on its button, in the button's canvas units (the sprite is square).
constexpr float CHOOSER_PICTURE_SIZE = 190.0f;

// The model's root becomes the product itself: the price comes from the kind's row, the collider
// size and the symbol's badges from the model. No colour is set here.
GameObject* BuildProduct(Scene& scene, ProductType kind) {
    ProductModel model = BuildProductModel(scene, kind);
    GameObject* root = model.root;
    root->SetName(EnumExtension::ToDescription(kind));
    GameProduct* product = root->AddComponent<GameProduct>();
    product->price = ProductKinds::Of(kind).price;
    product->onTableScale = glm::vec3(1.0f);
    root->AddComponent<BoxCollider>()->SetSize(model.colliderSize);
    ColourSymbolMark* symbol = root->AddComponent<ColourSymbolMark>();
    symbol->mark = model.symbolMarks;
    // With a product set, the badges wait for Start and take the product's colour; a mark without
    // one, as on a chooser, shows whenever the symbols are on.
    symbol->product = product;
    for (MeshRenderer* face : model.symbolMarkFaces) symbol->productMarks.push_back(face);
    return root;
}

// Unlike a product, money also gets a Rigidbody beside its collider.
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

void Catalogs::RegisterTemplates() {
    for (const ProductKind& row : ProductKinds::ROWS) {
        const ProductType kind = row.type;
        // The kind is captured by value, since a reference to the loop's local would dangle once
        // the iteration ends.
        ObjectTemplate::Register(row.productTemplate,
                                 [kind](Scene& scene) { return BuildProduct(scene, kind); });
    }
    ObjectTemplate::Register(MONEY_TEMPLATE, BuildMoney);
    ObjectTemplate::Register(CHOOSER_PICTURE_TEMPLATE, BuildChooserPicture);
    ObjectTemplate::Register(TICK_MARK_TEMPLATE, BuildTickMark);
    ObjectTemplate::Register(WRONG_MARK_TEMPLATE, BuildWrongMark);
}

PrefabManager& Catalogs::Prefabs() {
    static PrefabManager prefabs = [] {
        PrefabManager made;
        made.moneyPrefab = ObjectTemplate(MONEY_TEMPLATE);
        made.uiProductPrefab = ObjectTemplate(CHOOSER_PICTURE_TEMPLATE);
        made.tickMarkPrefab = ObjectTemplate(TICK_MARK_TEMPLATE);
        made.wrongMarkPrefab = ObjectTemplate(WRONG_MARK_TEMPLATE);
        for (const ProductKind& row : ProductKinds::ROWS) {
            made.productPrefabs.push_back({row.type, ObjectTemplate(row.productTemplate)});
        }
        return made;
    }();
    return prefabs;
}

MaterialManager& Catalogs::Materials() {
    static MaterialManager materials = [] {
        MaterialManager made;
        // Materials go in by ascending enum value, so the colour with value 2 sits at index 2. The
        // sprites of each row below keep the same order.
        for (size_t colour = 0; colour < ProductKinds::COLOR_COUNT; ++colour) {
            made.productMaterials.push_back(ProductMaterial(static_cast<LevelOrderColorType>(colour)));
        }
        for (const ProductKind& row : ProductKinds::ROWS) {
            UIProductSprite pictures{row.type, {1.0f, 1.0f}, {}};
            for (size_t colour = 0; colour < ProductKinds::COLOR_COUNT; ++colour) {
                pictures.sprites.push_back(
                    ChooserPicture(row.type, static_cast<LevelOrderColorType>(colour)));
            }
            // This copies the row into the catalog, so its sprites have to be complete before this
            // point.
            made.productSprites.push_back(pictures);
        }
        return made;
    }();
    return materials;
}
