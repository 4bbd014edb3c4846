/*
 * Tracks whether the level is in play and leaves it by reloading the scene. Awake ties the
 * instance's own events to its handlers: start sets the flag after a delay, win and fail clear it.
 */
#include "game/frame/GameManager.h"

#include "game/frame/ActionManager.h"
#include "game/persistence/PrefManager.h"
#include "game/persistence/StringUtil.h"
#include "game/util/RunExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/WhileAlive.h"
#include "platform/tween/Tweens.h"

void GameManager::Awake() {
    if (!ClaimInstance()) Object::Destroy(&gameObject());
    GameStart.Connect<&GameManager::Init>(this);
    GameWin.Connect<&GameManager::GameEndWin>(this);
    GameFail.Connect<&GameManager::GameEndFail>(this);
}

void GameManager::Init() {
    // Play begins a tenth of a second after the start, not at once.
    RunExtension::After(0.1f, WhileAlive(this, [](GameManager& self) { self.SetExecuteGame(true); }));
}

void GameManager::GameEndWin() {
    executeGame = false;
}
void GameManager::GameEndFail() {
    executeGame = false;
}

void GameManager::AdvanceLevel() {
    // The payout and the Next button both come here; the flag keeps the saved index from rising
    // twice.
    if (levelAdvanced_) return;
    levelAdvanced_ = true;
    PrefManager::ChangeLevel(1);
}

void GameManager::NextLevel() {
    AdvanceLevel();
    RestartLevel();
}

void GameManager::RestartLevel() {
    // The hub is static and outlives the scene, so old handlers must go before new components add
    // theirs.
    ActionManager::ClearActionManagerData();
    Tweens::CompleteAll(false);
    SceneManager::LoadScene(StringUtil::SCENE_NAME);
}
