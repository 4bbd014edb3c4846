/*
 * Runs the registrations in one call; BuildMainScene is handed over as a function under the
 * scene's name, not called here.
 */
#include "content/Content.h"

#include "content/Catalogs.h"
#include "content/LevelContentTemplate.h"
#include "content/MainScene.h"
#include "content/runner/RunnerScene.h"
#include "game/persistence/StringUtil.h"
#include "platform/core/SceneManager.h"

void RegisterContent() {
    Catalogs::RegisterTemplates();
    RegisterLevelContentTemplate();
    SceneManager::Register(StringUtil::SCENE_NAME, BuildMainScene);
    RegisterRunnerContent();
}
