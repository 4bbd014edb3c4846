/*
 * Turns the saved level number into level content in the active scene. LevelManagerAwake first
 * removes level content already there, then stops if there are no level assets, and otherwise
 * loads. Loading tries the saved number, then the wrapped number, then Level 1, and keeps the
 * asset and its controller only when the created content has a controller on its root.
 */
#include "game/frame/LevelManager.h"

#include <set>
#include <string>
#include <vector>

#include "game/frame/LevelController.h"
#include "game/frame/LevelScriptable.h"
#include "game/persistence/PrefManager.h"
#include "game/persistence/StringUtil.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace {
std::string LevelPath(long long number) {
    return StringUtil::LEVEL_SCRIPTABLE_PATH + std::to_string(number);
}

std::shared_ptr<const LevelScriptable> FindLevel(long long number) {
    return Assets::Load<LevelScriptable>(LevelPath(number));
}
}  // namespace

void LevelManager::LevelManagerAwake() {
    ClearStrayLevels();
    if (CountLevels() < 1) {
        Log::Warning("Any LevelScriptable Couldnt Found On Resources");
        return;
    }
    // LoadLevel divides by the level count, so it may run only after the check above has ruled out
    // zero.
    LoadLevel();
}

void LevelManager::ClearStrayLevels() {
    std::vector<GameObject*> strays;
    std::set<GameObject*> seen;
    for (class LevelController* controller :
         SceneManager::ActiveScene().FindObjectsOfType<class LevelController>()) {
        // An object carrying several controllers is listed once, so it is destroyed and counted
        // once.
        if (seen.insert(&controller->gameObject()).second) strays.push_back(&controller->gameObject());
    }
    if (strays.empty()) return;
    for (GameObject* stray : strays) Object::Destroy(stray);
    Log::Info(std::to_string(strays.size()) + " levels deleted!");
}

int LevelManager::CountLevels() {
    return static_cast<int>(Assets::LoadAll<LevelScriptable>("Levels").size());
}

void LevelManager::LoadLevel() {
    const long long saved = PrefManager::GetLevel();
    std::shared_ptr<const LevelScriptable> asset;
    if (saved < 1) {
        Log::Warning("Saved level index " + std::to_string(saved) + " is below 1; loading Level 1");
    } else {
        asset = FindLevel(saved);
        if (asset == nullptr) {
            // Wrap: the saved index keeps counting up while the loaded asset cycles through 1..N.
            const long long count = CountLevels();
            // Shifting to zero-based and back keeps the result in 1..count: with 5 assets, 12
            // gives (11 % 5) + 1 = 2, and 10 gives 5 where a plain remainder would give 0.
            const long long wrapped = ((saved - 1) % count) + 1;
            asset = FindLevel(wrapped);
            if (asset == nullptr) {
                Log::Warning("Level " + std::to_string(saved) + " wraps to the missing asset \"" +
                             LevelPath(wrapped) + "\"; loading Level 1");
            }
        }
    }
    if (asset == nullptr) {
        asset = FindLevel(1);
        if (asset == nullptr) {
            Log::Warning("The level asset \"" + LevelPath(1) + "\" is missing too; no level is created");
            return;
        }
    }

    // A level whose "levelPrefab" is null ends here, with no content created.
    if (!asset->levelPrefab.IsValid()) {
        Log::Warning("Prefab couldnt found on LevelScriptable, Level cant create");
        return;
    }
    GameObject* content = asset->levelPrefab.Instantiate();
    class LevelController* controller = content ? content->GetComponent<class LevelController>() : nullptr;
    if (controller == nullptr) {
        Log::Warning("The level template \"" + asset->levelPrefab.Name() +
                     "\" has no LevelController on its root; no level is created");
        Object::Destroy(content);
        return;
    }
    // The controller needs its level before its Start, which sums the orders.
    controller->SetActiveLevelScriptable(asset);
    level_ = asset;
    levelController_ = controller;
}
