#include "game/frame/Managers.h"

#include "game/frame/LevelManager.h"
#include "platform/core/GameObject.h"

const LevelScriptable* Managers::CurrentLevel() {
    const Managers* managers = Instance();
    return managers && managers->levelManager ? managers->levelManager->Level() : nullptr;
}

LevelController* Managers::CurrentLevelController() {
    const Managers* managers = Instance();
    return managers && managers->levelManager ? managers->levelManager->LevelController() : nullptr;
}

void Managers::Awake() {
    // A duplicate removes its object but still loads the level, as the first one did.
    if (!ClaimInstance()) Object::Destroy(&gameObject());
    gameObject().SetHideInHierarchy(true);
    // A scene without levels (the Runner) has no level loader; its Managers only hosts delayed actions.
    if (levelManager != nullptr) levelManager->LevelManagerAwake();
}
