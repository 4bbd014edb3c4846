/*
 * Binds the shared pool template to PoolType and offers it through the hub slots, which are
 * connected only after Setup has built the records they depend on.
 */
#include "game/pools/PoolManager.h"

#include "game/frame/ActionManager.h"

void PoolManager::Awake() {
    if (!ClaimInstance()) Object::Destroy(&gameObject());
    Pool<PoolType>::Setup(transform(), pooledObjects, onPools, actives);
    ActionManager::GetItemFromPool.Connect<&PoolManager::GetItem>(this);
    ActionManager::ReturnItemToPool.Connect<&PoolManager::ReturnPool>(this);
}

GameObject* PoolManager::GetItem(PoolType type, glm::vec3 position, Transform* parent) {
    return Pool<PoolType>::GetItem(pooledObjects, onPools, actives, type, position, parent);
}

void PoolManager::ReturnPool(GameObject* object, PoolType type) {
    Pool<PoolType>::ReturnPool(transform(), onPools, actives, object, type);
}

// The object goes out without a parent at the pool's own position and stays listed in actives
// until it is returned.
void PoolManager::TestPool(PoolType poolType) {
    GetItem(poolType, transform().Position(), nullptr);
}
