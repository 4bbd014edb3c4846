/*
 * A press with no game manager, or with no listener on its start event, still hides the button.
 */
#include "game/frame/StartButton.h"

#include "game/frame/GameManager.h"
#include "platform/core/GameObject.h"

void StartButton::OnButtonPressed() {
    if (GameManager* manager = GameManager::Instance(); manager && !manager->GameStart.IsEmpty()) {
        manager->GameStart.Invoke();
    }
    gameObject().SetActive(false);
}
