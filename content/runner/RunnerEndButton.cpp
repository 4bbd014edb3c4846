#include "content/runner/RunnerEndButton.h"

#include "content/runner/RunnerScene.h"
#include "game/frame/ActionManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"

void RunnerEndButton::Awake() {
    Button* button = gameObject().GetComponent<Button>();
    if (button == nullptr) {
        Log::Warning("RunnerEndButton on '" + gameObject().Name() + "' has no Button to listen to");
        return;
    }
    button->AddListener([self = Ref<RunnerEndButton>(this)] {
        if (self) self->OnButtonClick();
    });
}

void RunnerEndButton::OnButtonClick() {
    ActionManager::ClearActionManagerData();
    Tweens::CompleteAll(false);
    SceneManager::LoadScene(runner::SCENE_NAME);
}
