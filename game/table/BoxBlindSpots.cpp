/*
 * Finds products the box screens from the camera and tweens them back into view. Each physics step
 * sorts out products by their state first and casts a ray only for those left; a hit on the box
 * starts the carry. Making the body kinematic there keeps one product from getting a second carry
 * while the first runs.
 */
#include "game/table/BoxBlindSpots.h"

#include <algorithm>
#include <array>

#include "game/table/BoxTrigger.h"
#include "game/table/Dragable.h"
#include "game/table/GameProduct.h"
#include "game/table/ProductManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Ray.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

void BoxBlindSpots::Start() {
    mainCam = Camera::Main();
}

bool BoxBlindSpots::HiddenByTheBox(const GameProduct& product) const {
    const Camera* camera = mainCam.Get();
    if (camera == nullptr) return false;
    const glm::vec3 eye = camera->transform().Position();
    const glm::vec3 toProduct = product.transform().Position() - eye;
    const float distance = glm::length(toProduct);
    // A product exactly at the camera has no direction, and the division below would be by zero.
    if (distance <= 0.0f) return false;
    RaycastHit hit;
    // The box and the products are on the layer "Default"; the table under them never stands between.
    if (!Physics::Raycast(Ray{eye, toProduct / distance}, distance, 1u << Layers::DEFAULT, hit)) return false;
    // Only the nearest hit counts, so a product screened by another product, or by nothing but its
    // own collider, is not hidden.
    return hit.collider != nullptr && hit.collider->transform().IsChildOf(transform());
}

void BoxBlindSpots::FixedUpdate() {
    ProductManager* manager = ProductManager::Instance();
    if (manager == nullptr) return;
    for (const Ref<GameProduct>& entry : manager->Products()) {
        GameProduct* product = entry.Get();
        if (product == nullptr || product->InBox() || !product->IsResting()) continue;
        const BoxTrigger* trigger = inside.Get();
        if (trigger != nullptr && trigger->Contains(product->transform().Position())) continue;
        if (HiddenByTheBox(*product)) CarryBack(*product);
    }
}

void BoxBlindSpots::CarryBack(GameProduct& product) {
    Rigidbody* body = product.productBody.Get();
    if (body == nullptr) return;
    body->SetIsKinematic(true);  // no longer resting: it is not looked at again on the way

    const glm::vec3 from = transform().InverseTransformPoint(product.transform().Position());
    // With a half width of 0.5, a product at x 0.8 lands at 0.5, and one at -0.2 keeps its x.
    const glm::vec3 to{std::clamp(from.x, -returnHalfWidth, returnHalfWidth), returnPlace.y, returnPlace.z};
    const std::array<glm::vec3, 3> way = {transform().TransformPoint({from.x, carryHeight, from.z}),
                                          transform().TransformPoint({to.x, carryHeight, to.z}),
                                          transform().TransformPoint(to)};
    // A press completes this tween before making the body kinematic for the hand, so the release
    // below does not undo the hold.
    Tweens::Path(product.transform(), way, CARRY_SECONDS)
        .SetEase(Ease::InOutQuad)
        .SetId(product.dragable.Get())
        .OnComplete([carried = Ref<Rigidbody>(body)] {
            if (carried) carried->SetIsKinematic(false);
        });
}
