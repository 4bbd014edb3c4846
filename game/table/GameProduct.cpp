#include "game/table/GameProduct.h"

#include "game/frame/ActionManager.h"
#include "game/table/Dragable.h"
#include "game/util/GameObjectExtension.h"
#include "game/util/RunExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/WhileAlive.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"

namespace {
// Products land within this band around the spawn point, world units.
constexpr float LANDING_X_MIN = -1.0f;
constexpr float LANDING_X_MAX = 1.0f;
constexpr float LANDING_Z_MIN = 0.3f;
constexpr float LANDING_Z_MAX = 0.7f;
constexpr float SPARK_SECONDS = 0.5f;  // the pick spark's life before it goes back to the pool
constexpr float POP_IN_SECONDS = 0.3f;
constexpr float TURN_FLAT_SECONDS = 0.2f;
constexpr float GLOW_HEIGHT = 0.1f;  // the glow sits this far above the product's centre
const glm::vec3 LYING_FLAT{90.0f, 0.0f, 0.0f};
}  // namespace

void GameProduct::TableInit(Transform& parent, glm::vec3 tablePosition, Material* productMaterial,
                            ::ProductType productType, LevelOrderColorType colorType) {
    this->colorType = colorType;
    this->productType = productType;
    GameObjectExtension::SetLayerRecursively(gameObject(), "Default");

    // x first, then z: the draw order keeps a seeded run repeatable.
    const float x = Random::Range(LANDING_X_MIN, LANDING_X_MAX);
    const float z = Random::Range(LANDING_Z_MIN, LANDING_Z_MAX);
    const glm::vec3 landing = tablePosition + glm::vec3(x, 0.0f, z);

    if (!ActionManager::GetParticle.IsEmpty()) {
        GameObject* spark = ActionManager::GetParticle.Invoke(ParticleType::ObjectChoised, landing, nullptr);
        if (spark != nullptr) {
            // The spark is nobody's child, so it goes back on time whatever becomes of the product.
            RunExtension::After(SPARK_SECONDS, [spark = Ref<GameObject>(spark)] {
                if (spark && !ActionManager::ReturnParticleToPool.IsEmpty()) {
                    ActionManager::ReturnParticleToPool.Invoke(spark.Get(), ParticleType::ObjectChoised);
                }
            });
        }
    }

    transform().SetPosition(landing);

    Ref<Transform> home(parent);
    Tweens::Scale(transform(), onTableScale, POP_IN_SECONDS)
        .From(0.0f)
        .SetEase(Ease::OutBack)
        .SetId(this)
        .OnComplete(WhileAlive(this, [home](GameProduct& self) {
            self.transform().SetParent(home.Get(), true);
            if (ActionManager::GetParticle.IsEmpty()) return;
            const glm::vec3 above = self.transform().Position() + glm::vec3(0.0f, GLOW_HEIGHT, 0.0f);
            GameObject* glow =
                ActionManager::GetParticle.Invoke(ParticleType::ProductsOnTable, above, nullptr);
            if (glow == nullptr) return;
            self.glowParticle = glow;
            glow->transform().SetParent(&self.transform(), true);
        }));
    Tweens::RotateTo(transform(), LYING_FLAT, TURN_FLAT_SECONDS).SetEase(Ease::Linear).SetId(this);

    dragable = gameObject().AddComponent<Dragable>();
    productBody = gameObject().AddComponent<Rigidbody>();

    if (auto* renderer = gameObject().GetComponentInChildren<MeshRenderer>())
        renderer->SetMaterial(productMaterial);
}

void GameProduct::CloseGlow() {
    GameObject* glow = glowParticle.Get();
    if (glow == nullptr) return;
    glowParticle.Reset();
    if (!ActionManager::ReturnParticleToPool.IsEmpty()) {
        ActionManager::ReturnParticleToPool.Invoke(glow, ParticleType::ProductsOnTable);
    }
}

void GameProduct::FixedUpdate() {
    const Rigidbody* body = productBody.Get();
    const glm::vec3 position = transform().Position();
    const bool put =
        body != nullptr && !body->IsKinematic() &&
        (glm::length(body->Velocity()) < REST_SPEED || glm::distance(position, restAnchor) <= REST_DRIFT);
    if (!put) {
        restAnchor = position;
        restingSeconds = 0.0f;
        return;
    }
    restingSeconds += Time::fixedDeltaTime;
}
