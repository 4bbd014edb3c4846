#include "game/pools/ParticleManager.h"

#include "game/frame/ActionManager.h"
#include "game/util/SceneSingleton.h"

ParticleManager* ParticleManager::Instance() { return SceneSingleton<ParticleManager>::Get(); }

void ParticleManager::Awake() {
    if (!SceneSingleton<ParticleManager>::Claim(this)) Object::Destroy(&gameObject());
    Pool<ParticleType>::Setup(transform(), pooledParticles, onPools, actives);
    Ref<ParticleManager> self(this);
    ActionManager::GetParticle += [self](ParticleType type, glm::vec3 position, Transform* parent) {
        return self ? self->GetParticle(type, position, parent) : nullptr;
    };
    ActionManager::ReturnParticleToPool += [self](GameObject* particle, ParticleType type) {
        if (self) self->ReturnPool(particle, type);
    };
}

GameObject* ParticleManager::GetParticle(ParticleType type, glm::vec3 position, Transform* parent) {
    return Pool<ParticleType>::GetItem(pooledParticles, onPools, actives, type, position, parent);
}

void ParticleManager::ReturnPool(GameObject* particle, ParticleType type) {
    Pool<ParticleType>::ReturnPool(transform(), onPools, actives, particle, type);
}
