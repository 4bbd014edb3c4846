#pragma once
// The level's heads-up display: the level caption and the money counter; opens the production panel
// and the undo button when the level starts, folds them away with the order list when choosing ends,
// shows the win or fail panel at the end. Every money change comes here through the hub's SetMoney.
// The restart button shows with the undo button and stays through packing until the level ends.
//
// Money is stored at the moment of the change (the balance can never be overspent or lost to a quit
// during the count); the counter then counts from the old balance to the new one over 0.7 s.
#include "game/util/SceneService.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameManager;
class Label;

class CanvasManager : public Component, public SceneService<CanvasManager> {
public:
    Ref<GameObject> undoButton;       // set in the scene
    Ref<GameObject> ordersPanel;      // set in the scene
    Ref<GameObject> gameWinPanel;     // set in the scene
    Ref<GameObject> gameFailPanel;    // set in the scene
    Ref<GameObject> productionPanel;  // set in the scene
    Ref<GameObject> restartButton;    // set in the scene; may be absent
    Ref<Label> levelText;             // set in the scene; may be absent
    Ref<Label> moneyText;             // set in the scene; may be absent; its parent is the money area
    Ref<GameManager> gameManager;

    static constexpr float MONEY_COUNT_SECONDS = 0.7f;

    using SceneService<CanvasManager>::SetInstance;  // Instance is settable from outside too

    // The money counter's area (the money label's parent), where the payout's money flies to.
    Transform* GetMoneyArea() const;

    void SetMoney(float money);

    void Awake() override;
    void Start() override;

private:
    void SetLevelText();
    void OnProductChoisingComplated();
    void OnGameStart();
    void OnGameWin();
    void OnGameFail();
    void ShowMoney(float amount);

    float defaultMoney_ = 0.0f;  // the amount the counter shows while it counts
};
