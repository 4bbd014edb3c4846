#pragma once
// The table phase's service: turns every pick into a product on the table, counts the products that
// land in the box and, when the last is in, compares them with the orders (a mismatch fails the
// level, a match closes the box); after the sealed box it spawns the money, flies it to the counter
// on a tap, pays the products' prices and wins the level. It also takes a pick back on undo.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "game/table/PickSpots.h"
#include "game/util/EnumController.h"
#include "game/util/SceneService.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Box;
class Camera;
class GameManager;
class GameProduct;
class LevelScriptable;
struct LevelOrders;
class Material;
class Money;
class PrefabManager;

class ProductManager : public Component, public SceneService<ProductManager> {
public:
    Ref<Box> box;                                // set in the scene
    Ref<Transform> spawnPoint;                   // set in the scene
    PickSpots pickSpots = PickSpots::Default();  // where picks land around the spawn point
    std::vector<Ref<GameProduct>> products;
    std::vector<Ref<Money>> monies;
    const LevelScriptable* activeLevel = nullptr;
    PrefabManager* prefabManager = nullptr;
    Ref<GameManager> gameManager;
    int32_t inBoxProductCount = 0;

    // Money objects of one payout.
    static constexpr int MONEY_COUNT = 20;
    // A pick starts its flight this far in front of the main camera (world units along its view),
    // on the line through the chooser that was pressed: it comes up out of the panel.
    static constexpr float FLIGHT_START_DEPTH = 3.0f;
    // A wrong box first shows its wrong products (a red mark over each, WRONG_MARK_HEIGHT above its
    // centre, world units); the level fails this long after the box was decided, seconds.
    static constexpr float FAIL_PANEL_DELAY_SECONDS = 0.9f;
    static constexpr float WRONG_MARK_HEIGHT = 0.3f;

    // The products of a box, in order of arrival, that make it wrong: those of a kind and colour no
    // order names, and, of an ordered pair, those that came after the order was full. A pair short of
    // its order has no product to show.
    static std::vector<GameProduct*> WrongProducts(const std::vector<Ref<GameProduct>>& arrivals,
                                                   const std::vector<LevelOrders>& orders);
    // The products marked wrong when the box was decided, in order of arrival.
    const std::vector<Ref<GameProduct>>& WrongMarked() const { return wrongMarked_; }
    // The box has been found wrong (the level fails FAIL_PANEL_DELAY_SECONDS after that).
    bool BoxFailed() const { return boxFailed_; }
    // Whether a tap on the money has started the payout.
    bool Collecting() const { return collecting_; }

    // Picked products still on the table, in pick order (entries destroyed meanwhile read empty).
    std::vector<Ref<GameProduct>>& Products() { return products; }
    void SetProducts(std::vector<Ref<GameProduct>> list) { products = std::move(list); }
    std::vector<Ref<Money>>& Monies() { return monies; }
    void SetMonies(std::vector<Ref<Money>> list) { monies = std::move(list); }

    void ProductInBox(GameProduct& product);
    // Takes the earliest pick of that kind and colour off the table; false when there is none.
    bool RemoveProduct(ProductType type1, LevelOrderColorType type2);

    void Awake() override;
    void Start() override;

private:
    void GiveTheMoney();
    void OnProductChoised(ProductType productType, LevelOrderColorType colorType, Material* productMaterial);
    void OnOrderComplated();
    void CollectAllMonies();
    void OnChoisedComplated();
    Routine MoveMonies(Ref<Camera> orthoCam, Ref<Camera> mainCam, glm::vec3 moneyAreaPos);
    void GiveMoney();
    // The world point a pick of that kind and colour flies from: in front of its chooser on the shown
    // group, as the main camera sees the chooser on the screen. False without a chooser or cameras.
    bool ChooserInWorld(ProductType productType, LevelOrderColorType colorType, glm::vec3& out) const;

    // Marks the wrong products and raises GameFail FAIL_PANEL_DELAY_SECONDS later.
    void FailTheBox();

    bool collecting_ = false;  // a payout runs once however often the money is tapped
    std::vector<Ref<GameProduct>> wrongMarked_;
    bool boxFailed_ = false;
};
