#pragma once
// The static switchboard through which the game's components talk. Service providers put functions
// into slots, announcers raise slots, listeners add handlers. Nobody removes a single handler: the
// whole hub is emptied just before the scene is reloaded (ClearActionManagerData).
//
// Handlers of one slot run in the order they were added, which is the creation order of their
// components. Raisers raise only non-empty slots (an empty Invoke is harmless anyway); a function slot
// without a provider returns an empty value, and its callers cope.
#include <memory>

#include <glm/glm.hpp>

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
    static Func<GameObject*, PoolType, glm::vec3, Transform*> GetItemFromPool;
    static Event<GameObject*, PoolType> ReturnItemToPool;
    static Func<GameObject*, ParticleType, glm::vec3, Transform*> GetParticle;
    static Event<GameObject*, ParticleType> ReturnParticleToPool;
    static Func<std::shared_ptr<::GameData>> GameData;
    static Event<std::shared_ptr<::GameData>> OnDataReaded;
    static Event<std::shared_ptr<::GameData>> UpdateData;
    static Event<float> SetMoney;
    static Event<ProductType> ChangeActiveGroup;
    static Func<ProductsGroup*> ActiveProductsGroup;
    static Event<ProductType, LevelOrderColorType, Material*> ProductChoised;
    static Event<Dragable*> ActiveDragable;
    static Event<> ProductChoisingComplated;
    static Event<> OrderComplated;
    static Event<> GiveTheMoney;
    static Event<> CollectAllMonies;
    static Event<ProductType, LevelOrderColorType> UndoChoised;

    // Empties every slot, events and function slots alike.
    static void ClearActionManagerData();
};
