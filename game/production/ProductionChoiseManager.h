#pragma once
// Counts the level's picks and ends the choosing phase when their number reaches the level's total
// of ordered products. While a tutorial runs it first checks, 0.1 s later, that the table holds enough
// products of every order. Undo takes a product back and lowers the count when one was removed.
#include <cstdint>
#include <vector>

#include "game/util/EnumController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class LevelController;
class LevelManager;
class LevelScriptable;
class Material;
class ProductManager;
class ProductsGroup;

class ProductionChoiseManager : public Component {
public:
    std::vector<Ref<ProductsGroup>> productsGroups;  // below this object, in tree order
    Ref<LevelController> levelController;
    Ref<ProductManager> productManager;
    const LevelScriptable* activeLevel = nullptr;
    LevelManager* levelManager = nullptr;
    int32_t productChoisedCount = 0;

    // Delay of the order check while a tutorial runs, seconds.
    static constexpr float TUTORIAL_CHECK_DELAY = 0.1f;

    void Awake() override;
    void Start() override;

private:
    void OnProductChoised(ProductType kind, LevelOrderColorType colour, Material* material);
    void OnUndoChoised(ProductType kind, LevelOrderColorType colour);
    void CheckOrders();
};
