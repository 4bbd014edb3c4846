#include "game/frame/GameEndButton.h"

#include "game/frame/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

void GameEndButton::Awake() {
    Button* button = gameObject().GetComponent<Button>();
    if (button == nullptr) {
        Log::Warning("GameEndButton on '" + gameObject().Name() + "' has no Button to listen to");
        return;
    }
    button->AddListener([self = Ref<GameEndButton>(this)] {
        if (self) self->OnButtonClick();
    });
}

void GameEndButton::OnButtonClick() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return;
    switch (buttonType) {
        case ButtonType::Retry:
            manager->RestartLevel();
            break;
        case ButtonType::Next:
            manager->NextLevel();
            break;
    }
}
