#include "game/table/GameProduct.h"

#include <array>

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
// Products land this close to their table position, world units: lined up, but not stiffly.
constexpr float LANDING_JITTER = 0.04f;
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
    const float x = Random::Range(-LANDING_JITTER, LANDING_JITTER);
    const float z = Random::Range(-LANDING_JITTER, LANDING_JITTER);
    landing = tablePosition + glm::vec3(x, 0.0f, z);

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

void GameProduct::FlyIn(const glm::vec3& from) {
    Rigidbody* body = productBody.Get();
    if (body == nullptr) return;
    body->SetIsKinematic(true);
    flying_ = true;
    transform().SetPosition(from);
    // Up and over towards the landing place, then down onto it from above.
    const glm::vec3 apex = landing + glm::vec3(0.0f, FLIGHT_APEX, 0.0f);
    const glm::vec3 rise = glm::mix(from, apex, 0.6f) + glm::vec3(0.0f, 0.3f * FLIGHT_APEX, 0.0f);
    const std::array<glm::vec3, 3> way = {rise, apex, landing};
    Tweens::Path(transform(), way, FLIGHT_SECONDS)
        .SetEase(Ease::OutSine)
        .SetId(dragable.Get())
        .OnComplete(WhileAlive(this, [](GameProduct& self) { self.Land(); }));
}

void GameProduct::Land() {
    if (!flying_) return;
    flying_ = false;
    // A press meanwhile holds the body itself and lets it go when it ends.
    const Dragable* hand = dragable.Get();
    if (hand != nullptr && hand->CanDrag()) return;
    if (Rigidbody* body = productBody.Get()) body->SetIsKinematic(false);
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
    // A press during the flight ends it where it was going (Dragable completes its tweens); the hand
    // has the product from then on.
    if (flying_ && dragable && dragable->CanDrag()) flying_ = false;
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
