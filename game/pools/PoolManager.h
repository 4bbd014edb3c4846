#pragma once
// The scene's pool of reusable objects by PoolType, reached through the hub slots GetItemFromPool and
// ReturnItemToPool.
#include <vector>

#include "game/pools/Pool.h"
#include "game/util/SceneService.h"
#include "platform/core/Component.h"

using PooledObject = PoolEntry<PoolType>;
using OnPools = PoolRecord<PoolType>;

class PoolManager : public Component, public SceneService<PoolManager> {
public:
    std::vector<OnPools> actives;
    std::vector<OnPools> onPools;
    std::vector<PooledObject> pooledObjects;  // set in the scene

    GameObject* GetItem(PoolType type, glm::vec3 position, Transform* parent);
    void ReturnPool(GameObject* object, PoolType type);
    // Records in `actives`: one per configured entry, not the number of objects handed out.
    int32_t ActivesCount() const { return static_cast<int32_t>(actives.size()); }
    void TestPool(PoolType poolType);

    void Awake() override;
};
