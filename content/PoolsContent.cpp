/*
 * Registers the effect templates by name, then gives two managers the lists of what to pool, which
 * refer to those names. Particle effects are listed by the event they belong to, while the general
 * pool has a single entry.
 */
#include "content/MainSceneParts.h"
#include "content/look/Look.h"
#include "game/pools/ParticleManager.h"
#include "game/pools/PoolManager.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/Scene.h"

namespace {
constexpr const char* SPARK_TEMPLATE = "Spark Burst";
constexpr const char* GLOW_TEMPLATE = "Table Glow";
constexpr const char* CONFETTI_TEMPLATE = "Confetti Burst";

void RegisterEffectTemplates() {
    ObjectTemplate::Register(SPARK_TEMPLATE, BuildSparkBurst);
    ObjectTemplate::Register(GLOW_TEMPLATE, BuildTableGlow);
    ObjectTemplate::Register(CONFETTI_TEMPLATE, BuildConfettiBurst);
}
}  // namespace

void MainScene::BuildPools(Scene& scene) {
    // Registration comes first, so that each name has its builder before a pool entry refers to
    // it.
    RegisterEffectTemplates();
    // Made in advance: a level has up to about ten picks, each with a spark and a glow.
    GameObject* particles = scene.CreateGameObject("Particle Manager");
    particles->AddComponent<ParticleManager>()->pooledParticles = {
        {ParticleType::ObjectChoised, 6, {ObjectTemplate(SPARK_TEMPLATE)}},
        {ParticleType::ProductsOnTable, 12, {ObjectTemplate(GLOW_TEMPLATE)}},
        {ParticleType::PacketClosed, 1, {ObjectTemplate(CONFETTI_TEMPLATE)}},
    };
    GameObject* pool = scene.CreateGameObject("Pool Manager");
    // The default pool shares the spark template, so a change to that builder shows in both
    // managers.
    pool->AddComponent<PoolManager>()->pooledObjects = {
        {PoolType::Default, 2, {ObjectTemplate(SPARK_TEMPLATE)}}};
}
