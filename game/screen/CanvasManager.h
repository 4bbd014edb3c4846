#pragma once
// The level's heads-up display: the level caption and the money counter; opens the production panel
// and the undo button when the level starts, folds them away with the order list when choosing ends,
// shows the win or fail panel at the end. Every money change comes here through the hub's SetMoney.
// The restart button shows with the undo button and stays through packing until the level ends.
//
// Money is stored at the moment of the change (the balance can never be overspent or lost to a quit
// during the count); the counter then counts from the old balance to the new one over 0.7 s through
// whole amounts, every one in the short money text, and ends on the stored balance (MoneyCount.h).
// Each money object of the payout that reaches the counter makes it pulse once. The win panel says
// what the level earned, with the confetti falling behind its text; the fail panel shakes as it opens.
// The pop-ins of the panels and buttons are tagged with the transform they grow (Tweens::IsTweening
// of it tells whether one has settled), whatever their easing: with reduced motion they stop at full
// size instead of overshooting (game/util/Motion.h).
#include <glm/glm.hpp>

#include "game/util/SceneService.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Camera;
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
    Ref<Label> earnedText;            // set in the scene; may be absent; the win panel's "+$N" line
    Ref<Transform> confettiParent;    // set in the scene; may be absent; in the win panel behind its text
    // Set in the scene; may be absent. The interface camera draws meshes before pictures, so the payout's
    // flying money would pass under the counter: from the collection on, `counterPanel` (the money
    // area's panel) moves to COUNTER_LAYER, which `counterCamera` (disabled until then, drawing just
    // before the interface camera with the same view) draws, and the money lands on top of the coin.
    Ref<Camera> counterCamera;
    Ref<GameObject> counterPanel;
    Ref<GameManager> gameManager;

    static constexpr float MONEY_COUNT_SECONDS = 0.7f;
    static constexpr const char* COUNTER_LAYER = "Counter";
    // The counter's pulse: it jumps to this much of its size and settles back over the seconds.
    static constexpr float PULSE_SCALE = 1.18f;
    static constexpr float PULSE_SECONDS = 0.16f;
    // The fail panel's shake: canvas units to either side at first, dying away over the seconds.
    static constexpr float SHAKE_CANVAS_UNITS = 45.0f;
    static constexpr float SHAKE_SECONDS = 0.45f;
    static constexpr int SHAKE_SWINGS = 4;

    using SceneService<CanvasManager>::SetInstance;  // Instance is settable from outside too

    // The money counter's area (the money label's parent), where the payout's money flies to.
    Transform* GetMoneyArea() const;

    void SetMoney(float money);
    // A money object of the payout has reached the counter: the counter (its area) pulses once.
    void OnMoneyArrived();

    void Awake() override;
    void Start() override;

private:
    void SetLevelText();
    void OnProductChoisingComplated();
    void OnGameStart();
    void OnGameWin();
    void OnGameFail();
    void OnCollectAllMonies();
    void ShowMoney(float amount);

    void ShakeIn(GameObject& panel);

    float defaultMoney_ = 0.0f;     // the amount the counter shows while it counts
    float levelEarnings_ = 0.0f;    // the payouts of this level, as stored: the win panel shows them
    glm::vec3 counterScale_{1.0f};  // the money area's own scale, which a pulse returns to
    const char pulseTag_ = 0;       // tags the pulse, apart from the count and the panels
};
