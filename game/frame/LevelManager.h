#pragma once
// Finds the level asset for the saved level number (wrapping past the last asset) and creates its
// content. A data asset: one per run, it outlives scene loads and remembers the loaded level.
#include <memory>

#include "platform/core/Ref.h"

class LevelScriptable;
class LevelController;

class LevelManager {
public:
    // Called by Managers on its creation: clears stray level content, then loads the level.
    void LevelManagerAwake();

    const LevelScriptable* Level() const { return level_.get(); }
    class LevelController* LevelController() const {
        return levelController_.Get();
    }

private:
    void ClearStrayLevels();
    static int CountLevels();
    void LoadLevel();

    std::shared_ptr<const LevelScriptable> level_;
    Ref<class LevelController> levelController_;
};
