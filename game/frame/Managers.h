#pragma once
// The scene registry: the level loader and the two catalogs, set in the scene. It claims its
// instance and loads the level on creation, and it hosts the scene's delayed actions.
#include "game/util/SceneService.h"
#include "platform/core/Component.h"

class LevelController;
class LevelManager;
class LevelScriptable;
class PrefabManager;
class MaterialManager;

class Managers : public Component, public SceneService<Managers> {
public:
    ::LevelManager* levelManager = nullptr;        // set in the scene; none in a scene without levels
    ::PrefabManager* prefabManger = nullptr;       // set in the scene
    ::MaterialManager* materialManager = nullptr;  // set in the scene

    // The level of this scene and its controller, through the claimed instance's level loader: empty
    // without a Managers, without a level loader (the Runner) or before a level is loaded.
    static const LevelScriptable* CurrentLevel();
    static ::LevelController* CurrentLevelController();

    ::LevelManager* LevelManager() const { return levelManager; }
    ::PrefabManager* PrefabManger() const { return prefabManger; }
    ::MaterialManager* MaterialManager() const { return materialManager; }

    void Awake() override;
};
