#include "game/player/PlayerController.h"

#include "game/player/ICollisionGameEnd.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace {
Ref<PlayerController> instance;
}

PlayerController* PlayerController::Instance() { return instance.Get(); }
void PlayerController::SetInstance(PlayerController* controller) { instance = controller; }

void PlayerController::Awake() {
    if (PlayerController* live = instance.Get(); live != nullptr && live != this) {
        Object::Destroy(&gameObject());
        return;
    }
    instance = this;
}

void PlayerController::OnTriggerEnter(Collider& other) {
    if (ICollisionGameEnd* finish = other.gameObject().GetComponent<ICollisionGameEnd>()) finish->OnInteractGameEnd();
}
