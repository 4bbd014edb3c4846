#include "game/table/BoxTrigger.h"

#include <cmath>

#include "game/production/PrefabManager.h"
#include "game/table/Dragable.h"
#include "game/table/GameProduct.h"
#include "game/table/ProductManager.h"
#include "game/table/TableMarks.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

void BoxTrigger::Start() {
    productManager = gameObject().GetComponentInParent<ProductManager>();
    inside = gameObject().GetComponent<BoxCollider>();
}

bool BoxTrigger::Contains(const glm::vec3& world) const {
    const BoxCollider* volume = inside.Get();
    // A box still at zero scale (hidden while picking) has no inside, and no inverse either.
    if (volume == nullptr || !volume->InWorld()) return false;
    const glm::vec3 local = transform().InverseTransformPoint(world) - volume->Center();
    const glm::vec3 half = 0.5f * volume->Size();
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

void BoxTrigger::FixedUpdate() {
    ProductManager* manager = productManager.Get();
    if (manager == nullptr) return;
    // By index: counting the last product decides the box, and nothing here may rely on the list
    // staying as it was across that.
    for (size_t i = 0; i < manager->Products().size(); ++i) {
        GameProduct* product = manager->Products()[i].Get();
        if (product == nullptr || product->InBox() || !product->IsResting()) continue;
        if (Contains(product->transform().Position())) OnInteractEnter(*product);
    }
}

void BoxTrigger::OnInteractEnter(GameProduct& product) {
    product.SetInBox(true);
    product.CloseGlow();
    // Frozen at once, and out of the hand's reach at once: the body itself goes only at the end of
    // the frame, and a press later in this frame must not pick the product up.
    if (Dragable* hand = product.dragable.Get()) hand->dragableBody.Reset();
    if (Rigidbody* body = product.productBody.Get()) {
        body->SetIsKinematic(true);
        Object::Destroy(body);
    }
    ProductManager* manager = productManager.Get();
    if (manager != nullptr) manager->ProductInBox(product);
    // The drop that shows the box wrong gets no tick: the red marks say what it is.
    AnswerDrop(product, manager == nullptr || !manager->BoxFailed());
}

void BoxTrigger::AnswerDrop(GameProduct& product, bool withTick) {
    ++dropsAnswered;
    Transform& shown = product.transform();
    Tweens::Complete(&product);  // a pop-in still under way ends first
    const glm::vec3 scale = shown.LocalScale();
    Tweens::Scale(shown, scale, POP_SECONDS).From(scale * POP_SCALE).SetEase(Ease::OutBack).SetId(&product);

    const ProductManager* manager = productManager.Get();
    if (!withTick) return;
    GameObject* tick = manager && manager->prefabManager ? manager->prefabManager->GetTickMark() : nullptr;
    const BoxCollider* volume = inside.Get();
    if (tick == nullptr || volume == nullptr) return;
    const glm::vec3 rim =
        transform().TransformPoint(volume->Center() + glm::vec3(0.0f, 0.5f * volume->Size().y, 0.0f));
    tick->transform().SetPosition(rim + glm::vec3(0.0f, TICK_HEIGHT, 0.0f));
    TableMarks::FaceTheCamera(tick->transform());
    TableMarks::Flash(*tick, TICK_HOLD_SECONDS);
}
