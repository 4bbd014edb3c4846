#pragma once
// Drives the character's animation state machine through its integer parameter "AnimMode", whose
// values are those of AnimationType. Starts in Idle; switches to Running when the level starts,
// unless runOnGameStart is off.
#include "game/util/EnumController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;

class PlayerAnimtionController : public Component {
public:
    bool runOnGameStart = true;  // set in the scene
    Ref<Animator> animator;      // the Animator on the same object, taken on creation

    // Sets "AnimMode" to the state's number; the state machine changes state in its next update.
    void SetAnimation(AnimationType animationType);

    // Takes the Animator and sets Idle.
    void Awake() override;
    // Listens to GameManager.Instance's GameStart.
    void Start() override;

private:
    void GameStart();
};
