/*
 * Both state changes go through SetAnimation, which does nothing without an Animator: creation
 * asks for Idle, and the game manager's start event asks for Running.
 */
#include "game/player/PlayerAnimtionController.h"

#include "game/frame/GameManager.h"
#include "game/persistence/StringUtil.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"

void PlayerAnimtionController::Awake() {
    animator = gameObject().GetComponent<Animator>();
    // Follows the lookup above, since SetAnimation needs the Animator it stores.
    SetAnimation(AnimationType::Idle);
}

void PlayerAnimtionController::Start() {
    GameManager* manager = GameManager::Instance();
    // Without a manager nothing is connected, and the level's start changes no animation.
    if (manager == nullptr) return;
    manager->GameStart.Connect<&PlayerAnimtionController::GameStart>(this);
}

void PlayerAnimtionController::GameStart() {
    if (runOnGameStart) SetAnimation(AnimationType::Running);
}

void PlayerAnimtionController::SetAnimation(AnimationType animationType) {
    if (Animator* machine = animator.Get())
        machine->SetInteger(StringUtil::ANIM_MODE, static_cast<int>(animationType));
}
