/*
 * Passes a trigger contact on to the touched object's finish component, looked up at each entry;
 * an object without one is ignored.
 */
#include "game/player/PlayerController.h"

#include "game/player/ICollisionGameEnd.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void PlayerController::Awake() {
    if (!ClaimInstance()) Object::Destroy(&gameObject());
}

void PlayerController::OnTriggerEnter(Collider& other) {
    if (ICollisionGameEnd* finish = other.gameObject().GetComponent<ICollisionGameEnd>())
        finish->OnInteractGameEnd();
}
