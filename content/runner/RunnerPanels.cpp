/*
 * Hides both end panels at the start and subscribes one handler for each outcome; without a
 * GameManager they stay hidden.
 */
#include "content/runner/RunnerPanels.h"

#include "game/frame/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

void RunnerPanels::Start() {
    for (const Ref<GameObject>& panel : {gameWinPanel, gameFailPanel}) {
        if (panel) panel->SetActive(false);
    }
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return;
    // Captures a copy of the reference, not this component, so Show can check for itself whether
    // the panel is there.
    manager->GameWin += [panel = gameWinPanel] { Show(panel); };
    manager->GameFail += [panel = gameFailPanel] { Show(panel); };
}

void RunnerPanels::Show(const Ref<GameObject>& panel) {
    GameObject* object = panel.Get();
    if (object == nullptr) return;
    object->SetActive(true);
    object->transform().SetLocalScale(glm::vec3(0.0f));
    Tweens::Scale(object->transform(), 1.0f, POP_SECONDS).SetEase(Ease::OutBack);
}
