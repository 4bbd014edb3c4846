/*
 * Binds the shared pool template to ParticleType: the records and the home transform come from
 * this component, while choosing, creating and taking back objects is Pool's work.
 */
#include "game/pools/ParticleManager.h"

#include "game/frame/ActionManager.h"

void ParticleManager::Awake() {
    if (!ClaimInstance()) Object::Destroy(&gameObject());
    // Setup runs before the slots are connected, because GetItem hands out nothing for a type that
    // has no records yet.
    Pool<ParticleType>::Setup(transform(), pooledParticles, onPools, actives);
    ActionManager::GetParticle.Connect<&ParticleManager::GetParticle>(this);
    ActionManager::ReturnParticleToPool.Connect<&ParticleManager::ReturnPool>(this);
}

GameObject* ParticleManager::GetParticle(ParticleType type, glm::vec3 position, Transform* parent) {
    return Pool<ParticleType>::GetItem(pooledParticles, onPools, actives, type, position, parent);
}

void ParticleManager::ReturnPool(GameObject* particle, ParticleType type) {
    Pool<ParticleType>::ReturnPool(transform(), onPools, actives, particle, type);
}
