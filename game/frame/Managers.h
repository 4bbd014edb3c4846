#pragma once
// The scene registry: the level loader and the two catalogs, set in the scene. It claims its
// instance and loads the level on creation, and it hosts the scene's delayed actions.
#include "platform/core/Component.h"

class LevelManager;
class PrefabManager;
class MaterialManager;

class Managers : public Component {
public:
    ::LevelManager* levelManager = nullptr;        // set in the scene; none in a scene without levels
    ::PrefabManager* prefabManger = nullptr;       // set in the scene
    ::MaterialManager* materialManager = nullptr;  // set in the scene

    // The claimed instance; empty when none or when it was destroyed with its scene.
    static Managers* Instance();

    ::LevelManager* LevelManager() const { return levelManager; }
    ::PrefabManager* PrefabManger() const { return prefabManger; }
    ::MaterialManager* MaterialManager() const { return materialManager; }

    void Awake() override;
};
