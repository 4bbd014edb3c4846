#pragma once
// The game-flow service of the loaded scene: the level's four flow events, whether the level is in
// play, and the two ways out of a level (next level, or the same one again), both of which empty the
// hub, complete every running tween and reload the scene "Main".
#include "game/frame/HubSlot.h"
#include "game/util/SceneService.h"
#include "platform/core/Component.h"

class GameManager : public Component, public SceneService<GameManager> {
public:
    using SceneService<GameManager>::SetInstance;  // Instance is settable from outside too

    Event<> GameStart;
    Event<> GameWin;
    Event<> GameFail;
    Event<> FirstStateComplate;

    bool ExecuteGame() const { return executeGame; }
    void SetExecuteGame(bool value) { executeGame = value; }

    // Stores the saved level index plus one, once per loaded level: the payout stores it together with
    // the money (so that a game closed on the win panel goes on at the next level, paid once), and the
    // Next button after it only reloads.
    void AdvanceLevel();
    // Advances the level unless the payout already did, then restarts.
    void NextLevel();
    // Empties the hub, completes all tweens without their callbacks, then reloads "Main".
    void RestartLevel();

    void Awake() override;

private:
    void Init();
    void GameEndWin();
    void GameEndFail();

    bool executeGame = false;
    bool levelAdvanced_ = false;
};
