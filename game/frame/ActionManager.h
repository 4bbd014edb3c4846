#pragma once
// The static switchboard through which the game's components talk. Service providers put functions
// into slots, announcers raise slots, listeners add handlers (`Slot.Connect<&T::F>(this)`, see
// HubSlot.h). Nobody removes a single handler: the whole hub is emptied just before the scene is
// reloaded (ClearActionManagerData).
//
// Handlers of one slot run in the order they were added, which is the creation order of their
// components. Raisers raise only non-empty slots (an empty Invoke is harmless anyway); a function slot
// without a provider returns an empty value, and its callers cope.
//
// Who raises each slot and who listens to it, in declaration order:
// clang-format off
// | slot                     | raised (called) by                                                  | listens (provides)                                                                      |
// |--------------------------|---------------------------------------------------------------------|-----------------------------------------------------------------------------------------|
// | GetItemFromPool          | nothing in the packing game                                         | PoolManager                                                                             |
// | ReturnItemToPool         | GameObjectExtension::ReturnPool's delayed step                      | PoolManager                                                                             |
// | GetParticle              | CanvasManager on a win; GameProduct on the table                    | ParticleManager                                                                         |
// | ReturnParticleToPool     | GameProduct                                                         | ParticleManager                                                                         |
// | GameData                 | ProductsActiveButton before its first frame                         | DataManager (assigned)                                                                  |
// | OnDataReaded             | DataManager before its first frame                                  | ProductsActiveButton                                                                    |
// | UpdateData               | ProductsActiveButton after reading and after a purchase             | DataManager                                                                             |
// | SetMoney                 | ProductManager's payout; ProductsActiveButton's purchase (negated)  | CanvasManager (and the soak monkey's ledger)                                            |
// | ChangeActiveGroup        | ProductsActiveButton when its tab is pressed                        | ProductsActiveButton, ProductsGroup, TutorialController                                 |
// | ActiveProductsGroup      | ProductsGroup when shown; TutorialController before its first frame | ProductionChoiseManager, then the ProductsGroup shown (assigned)                        |
// | ProductChoised           | ProductChoiser when pressed                                         | ProductionChoiseManager, ProductManager, TextTypewriter, TutorialController, UndoButton |
// | ActiveDragable           | Dragable on press (itself) and release (empty)                      | DragController                                                                          |
// | ProductChoisingComplated | ProductionChoiseManager at the level's last pick                    | CameraMovement, CanvasManager, ProductChoiser, ProductManager, UndoButton               |
// | OrderComplated           | Box when the tape swipe has finished                                | CameraMovement, CountdownController, ProductManager, TutorialController                 |
// | GiveTheMoney             | CountdownController when its countdown ends                         | ProductManager, TutorialController                                                      |
// | CollectAllMonies         | Money when it is pressed                                            | ProductManager, TutorialController                                                      |
// | UndoChoised              | UndoButton when pressed                                             | ProductionChoiseManager, TextTypewriter, TutorialController                             |
// clang-format on
#include <glm/glm.hpp>
#include <memory>

#include "game/frame/HubSlot.h"
#include "game/util/EnumController.h"

class GameObject;
class Transform;
class Material;
class ProductsGroup;
class Dragable;
struct GameData;

class ActionManager {
public:
    // Each slot enrols itself with HubSlotRegistry under its name, in this order.
    static inline Func<GameObject*, PoolType, glm::vec3, Transform*> GetItemFromPool{HUB_SLOT,
                                                                                     "GetItemFromPool"};
    static inline Event<GameObject*, PoolType> ReturnItemToPool{HUB_SLOT, "ReturnItemToPool"};
    static inline Func<GameObject*, ParticleType, glm::vec3, Transform*> GetParticle{HUB_SLOT, "GetParticle"};
    static inline Event<GameObject*, ParticleType> ReturnParticleToPool{HUB_SLOT, "ReturnParticleToPool"};
    static inline Func<std::shared_ptr<::GameData>> GameData{HUB_SLOT, "GameData"};
    static inline Event<std::shared_ptr<::GameData>> OnDataReaded{HUB_SLOT, "OnDataReaded"};
    static inline Event<std::shared_ptr<::GameData>> UpdateData{HUB_SLOT, "UpdateData"};
    static inline Event<float> SetMoney{HUB_SLOT, "SetMoney"};
    static inline Event<ProductType> ChangeActiveGroup{HUB_SLOT, "ChangeActiveGroup"};
    static inline Func<ProductsGroup*> ActiveProductsGroup{HUB_SLOT, "ActiveProductsGroup"};
    static inline Event<ProductType, LevelOrderColorType, Material*> ProductChoised{HUB_SLOT,
                                                                                    "ProductChoised"};
    static inline Event<Dragable*> ActiveDragable{HUB_SLOT, "ActiveDragable"};
    static inline Event<> ProductChoisingComplated{HUB_SLOT, "ProductChoisingComplated"};
    static inline Event<> OrderComplated{HUB_SLOT, "OrderComplated"};
    static inline Event<> GiveTheMoney{HUB_SLOT, "GiveTheMoney"};
    static inline Event<> CollectAllMonies{HUB_SLOT, "CollectAllMonies"};
    static inline Event<ProductType, LevelOrderColorType> UndoChoised{HUB_SLOT, "UndoChoised"};

    // Empties every slot, events and function slots alike.
    static void ClearActionManagerData();
};
