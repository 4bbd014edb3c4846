#include "game/frame/Managers.h"

#include "game/frame/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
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
    if (levelManager == nullptr) {
        Log::Warning("Managers has no LevelManager set; no level is loaded");
        return;
    }
    levelManager->LevelManagerAwake();
}
