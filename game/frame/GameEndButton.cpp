/*
 * Turns a click on an end panel's button into the GameManager call that buttonType selects.
 */
#include "game/frame/GameEndButton.h"

#include "game/frame/GameManager.h"
#include "game/util/ButtonListening.h"

void GameEndButton::Awake() {
    ListenToOwnButton<&GameEndButton::OnButtonClick>(this, "GameEndButton");
}

void GameEndButton::OnButtonClick() {
    GameManager* manager = GameManager::Instance();
    // With no GameManager claimed, the click does nothing.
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
