#include "content/LevelContentTemplate.h"

#include "game/frame/LevelController.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/Scene.h"

void RegisterLevelContentTemplate() {
    ObjectTemplate::Register(LEVEL_CONTENT_TEMPLATE, [](Scene& scene) {
        GameObject* root = scene.CreateGameObject("Level Content");
        root->AddComponent<LevelController>();
        return root;
    });
}
