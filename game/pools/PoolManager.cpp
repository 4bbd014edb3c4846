#include "game/pools/PoolManager.h"

#include "game/frame/ActionManager.h"
#include "game/util/SceneSingleton.h"

PoolManager* PoolManager::Instance() { return SceneSingleton<PoolManager>::Get(); }

void PoolManager::Awake() {
    if (!SceneSingleton<PoolManager>::Claim(this)) Object::Destroy(&gameObject());
    Pool<PoolType>::Setup(transform(), pooledObjects, onPools, actives);
    Ref<PoolManager> self(this);
    ActionManager::GetItemFromPool += [self](PoolType type, glm::vec3 position, Transform* parent) {
        return self ? self->GetItem(type, position, parent) : nullptr;
    };
    ActionManager::ReturnItemToPool += [self](GameObject* object, PoolType type) {
        if (self) self->ReturnPool(object, type);
    };
}

GameObject* PoolManager::GetItem(PoolType type, glm::vec3 position, Transform* parent) {
    return Pool<PoolType>::GetItem(pooledObjects, onPools, actives, type, position, parent);
}

void PoolManager::ReturnPool(GameObject* object, PoolType type) {
    Pool<PoolType>::ReturnPool(transform(), onPools, actives, object, type);
}

void PoolManager::TestPool(PoolType poolType) { GetItem(poolType, transform().Position(), nullptr); }
