#pragma once
// The scene's pool of particle effects by ParticleType, reached through the hub slots GetParticle and
// ReturnParticleToPool. It only activates and deactivates an effect's object; the effect starts
// itself when activated.
#include <vector>

#include "game/pools/Pool.h"
#include "game/util/SceneService.h"
#include "platform/core/Component.h"

using PooledParticles = PoolEntry<ParticleType>;
using UsingParticles = PoolRecord<ParticleType>;

class ParticleManager : public Component, public SceneService<ParticleManager> {
public:
    std::vector<UsingParticles> actives;
    std::vector<UsingParticles> onPools;
    std::vector<PooledParticles> pooledParticles;  // set in the scene

    GameObject* GetParticle(ParticleType type, glm::vec3 position, Transform* parent);
    void ReturnPool(GameObject* particle, ParticleType type);

    void Awake() override;
};
