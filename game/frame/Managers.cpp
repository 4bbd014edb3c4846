#include "game/frame/Managers.h"

#include "game/frame/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace {
Ref<Managers> instance;
}

Managers* Managers::Instance() { return instance.Get(); }

void Managers::Awake() {
    if (instance.Get() == nullptr) {
        instance = this;
    } else {
        // A duplicate removes its object but still loads the level, as the first one did.
        Object::Destroy(&gameObject());
    }
    gameObject().SetHideInHierarchy(true);
    // A scene without levels (the Runner) has no level loader; its Managers only hosts delayed actions.
    if (levelManager != nullptr) levelManager->LevelManagerAwake();
}
