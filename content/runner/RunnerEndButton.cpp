/*
 * Empties the hub and completes the tweens before it asks for the scene, so the new run starts
 * without the old one's.
 */
#include "content/runner/RunnerEndButton.h"

#include "content/runner/RunnerScene.h"
#include "game/frame/ActionManager.h"
#include "game/util/ButtonListening.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/Tweens.h"

void RunnerEndButton::Awake() {
    ListenToOwnButton<&RunnerEndButton::OnButtonClick>(this, "RunnerEndButton");
}

void RunnerEndButton::OnButtonClick() {
    ActionManager::ClearActionManagerData();
    Tweens::CompleteAll(false);
    SceneManager::LoadScene(runner::SCENE_NAME);
}
