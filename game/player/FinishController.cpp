/*
 * Looks the game manager up at start and, on a touch during play, raises the ending its kind
 * selects.
 */
#include "game/player/FinishController.h"

#include "game/frame/GameManager.h"
#include "platform/core/GameObject.h"

void FinishController::Start() {
    gameManager = GameManager::Instance();
}

void FinishController::OnInteractGameEnd() {
    GameManager* manager = gameManager.Get();
    if (manager == nullptr || !manager->ExecuteGame()) return;
    Event<>& ending = gameEndType == GameEndType::GameWin ? manager->GameWin : manager->GameFail;
    if (!ending.IsEmpty()) ending.Invoke();
    // Hidden even when nobody listens to the ending.
    gameObject().SetActive(false);
}
