// The looks of the particle effects: a spark burst for a pick, a soft glow under a waiting product,
// and confetti for a won level.
#include "content/look/Effects.h"

#include "content/look/ConfettiShower.h"
#include "content/look/LookMaterials.h"
#include "content/look/Pictures.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"

// The rate is zero, so the sparks come from the burst alone, and its 26 fit well within
// maxParticles. The end colour's alpha of 0 lets them fade out rather than vanish.
ParticleSettings SparkBurstSettings() {
    ParticleSettings s;
    s.playOnAwake = true;
    s.looping = false;
    s.duration = 0.3f;
    s.burst = 26;
    s.rate = 0.0f;
    s.lifetime = 0.42f;  // seconds: gone before the pool takes the effect back at 0.5 s
    s.speedMin = 1.6f;
    s.speedMax = 4.0f;
    s.direction = {0.0f, 1.0f, 0.0f};
    s.spread = 75.0f;
    s.shapeRadius = 0.06f;
    s.gravity = {0.0f, -7.0f, 0.0f};
    s.startSize = 0.2f;
    s.endSize = 0.03f;
    s.startColor = {1.0f, 0.97f, 0.70f, 1.0f};
    s.endColor = {1.0f, 0.55f, 0.15f, 0.0f};
    s.space = ParticleSettings::Space::World;
    s.maxParticles = 64;
    return s;
}

ParticleSettings TableGlowSettings() {
    ParticleSettings s;
    s.playOnAwake = true;
    s.looping = true;
    s.duration = 1.0f;
    s.burst = 3;
    // At 7 a second, each living 1.3 seconds, about nine of these are alive at once. With the
    // burst's three on top that stays far below maxParticles, which would have to grow with a
    // higher rate or a longer lifetime.
    s.rate = 7.0f;
    s.lifetime = 1.3f;
    s.speedMin = 0.05f;
    s.speedMax = 0.22f;
    s.direction = {0.0f, 1.0f, 0.0f};
    s.spread = 30.0f;
    s.shapeRadius = 0.22f;
    // The pull points upwards, so the glow gains speed as it rises, about 0.2 over a lifetime
    // (0.15 * 1.3).
    s.gravity = {0.0f, 0.15f, 0.0f};
    s.startSize = 0.32f;
    s.endSize = 0.62f;
    s.startColor = {1.0f, 0.98f, 0.86f, 0.45f};
    s.endColor = {1.0f, 0.93f, 0.70f, 0.0f};
    s.space = ParticleSettings::Space::Local;
    s.maxParticles = 32;
    return s;
}

namespace {
// Shared by the two sprite effects. The sprite comes in as a bare pointer, so this helper takes no
// part in owning it.
GameObject* Effect(Scene& scene, std::string name, Transform* parent, const ParticleSettings& settings,
                   const Sprite* sprite) {
    GameObject* object = scene.CreateGameObject(std::move(name), parent);
    auto* effect = object->AddComponent<ParticleEffect>();
    effect->settings = settings;
    effect->SetSprite(sprite);
    return object;
}
}  // namespace

GameObject* BuildSparkBurst(Scene& scene) {
    return Effect(scene, "Spark Burst", nullptr, SparkBurstSettings(), SparkSprite().get());
}

GameObject* BuildTableGlow(Scene& scene) {
    return Effect(scene, "Table Glow", nullptr, TableGlowSettings(), GlowDot().get());
}

// The images are made here, once: a pool that hands the object out again reaches only
// ObjectCreated, which restarts the pieces already there.
GameObject* BuildConfettiBurst(Scene& scene) {
    GameObject* root = scene.CreateGameObject("Confetti Burst");
    root->SetLayer(Layers::UI);
    root->AddComponent<RectTransform>()->SetSizeDelta({0.0f, 0.0f});
    // The shower deals the five colours out in turn, so 110 pieces make 22 of each; a count that
    // is no multiple of five would favour the first ones.
    root->AddComponent<ConfettiShower>()->AddPieces(scene, CONFETTI_PIECES,
                                                    {ProductColor(LevelOrderColorType::Blue),
                                                     ProductColor(LevelOrderColorType::Green),
                                                     ProductColor(LevelOrderColorType::Orange),
                                                     ProductColor(LevelOrderColorType::Yellow),
                                                     {1.0f, 0.42f, 0.72f, 1.0f}});
    return root;
}
