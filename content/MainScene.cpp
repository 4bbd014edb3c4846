/*
 * Assembles the main scene in one pass: the services on a shared object, then cameras, table,
 * pools, HUD and tutorial. The order follows what the parts need: the object manager and the HUD
 * take the interface camera, and the tutorial takes the objects the HUD returns.
 */
#include "content/MainScene.h"

#include "content/Catalogs.h"
#include "content/DataAssets.h"
#include "content/MainSceneParts.h"
#include "content/ReadableText.h"
#include "content/audio/SoundCues.h"
#include "game/frame/AnalyticsStarter.h"
#include "game/frame/GameManager.h"
#include "game/frame/Managers.h"
#include "game/persistence/DataManager.h"
#include "game/table/ObjectManager.h"
#include "platform/core/Scene.h"

void BuildMainScene(Scene& scene) {
    GameObject* services = scene.CreateGameObject("Managers");
    Managers* managers = services->AddComponent<Managers>();
    managers->levelManager = &DataAssets::TheLevelManager();
    managers->prefabManger = &Catalogs::Prefabs();
    managers->materialManager = &Catalogs::Materials();
    services->AddComponent<GameManager>();
    services->AddComponent<DataManager>();
    services->AddComponent<AnalyticsStarter>()->analyticsKey = AnalyticsStarter::ConfiguredKey();

    const MainScene::Cameras cameras = MainScene::BuildCameras(scene);
    services->AddComponent<ObjectManager>()->orthoCamera = cameras.ui;

    MainScene::BuildTable(scene);
    MainScene::BuildPools(scene);
    const MainScene::Hud hud = MainScene::BuildHud(scene, *cameras.ui);
    MainScene::BuildTutorial(scene, hud);
    // Runs after the HUD and the tutorial, since it raises only labels that already exist; a label
    // built later would keep its small font.
    ReadableText::RaiseSmallLabels(scene);
    // Last, so that it finds every service it listens to.
    scene.CreateGameObject("Sound Cues")->AddComponent<SoundCues>();
}
