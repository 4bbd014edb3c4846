#include "content/LevelContentTemplate.h"

#include "game/frame/LevelController.h"
#include "game/table/Box.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/Scene.h"

void RegisterLevelContentTemplate() {
    ObjectTemplate::Register(LEVEL_CONTENT_TEMPLATE, [](Scene& scene) {
        GameObject* root = scene.CreateGameObject("Level Content");
        // The level packs into the scene's box, which is built before the level is loaded.
        root->AddComponent<LevelController>()->productBox = scene.FindObjectOfType<Box>(true);
        return root;
    });
}
