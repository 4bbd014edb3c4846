#pragma once
// A finish object: touched by the player character during play, it ends the level with a win or a
// fail, by its kind, and hides itself so it cannot be touched again. Touches while the level is not
// in play (before the start, or after it ended) do nothing.
#include "game/player/ICollisionGameEnd.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameManager;

class FinishController : public Component, public ICollisionGameEnd {
public:
    enum class GameEndType : int { GameWin = 0, GameFail = 1 };

    GameEndType gameEndType = GameEndType::GameWin;  // set in the scene
    Ref<GameManager> gameManager;                    // GameManager.Instance, taken before the first frame

    void Start() override;
    void OnInteractGameEnd() override;
};
