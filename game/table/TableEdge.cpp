/*
 * Sweeps the manager's products on each physics step and returns the fallen ones to the spawn
 * point.
 */
#include "game/table/TableEdge.h"

#include "game/table/GameProduct.h"
#include "game/table/ProductManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

void TableEdge::FixedUpdate() {
    ProductManager* manager = ProductManager::Instance();
    if (manager == nullptr || !manager->spawnPoint) return;
    for (const Ref<GameProduct>& ref : manager->Products()) {
        GameProduct* product = ref.Get();
        // A height equal to the limit counts as fallen: with fallDepth -1, y = -1.0 is moved and y
        // = -0.99 is left.
        if (product == nullptr || product->transform().Position().y > fallDepth) continue;
        product->transform().SetPosition(manager->spawnPoint->Position());
        if (Rigidbody* body = product->productBody.Get()) {
            // Without this reset the product would keep its falling speed and spin after the move.
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
        }
    }
}
