#include "content/MainScene.h"

#include "content/DataAssets.h"
#include "game/frame/GameManager.h"
#include "game/frame/Managers.h"
#include "platform/core/Scene.h"

void BuildMainScene(Scene& scene) {
    GameObject* services = scene.CreateGameObject("Managers");
    Managers* managers = services->AddComponent<Managers>();
    managers->levelManager = &DataAssets::TheLevelManager();
    services->AddComponent<GameManager>();
}
