// The character's single instance and its animation state at the start of the level.
#include "tests/game/player/PlayerScene.h"

namespace {
class PlayerCharacter : public PlayerScene {};
}  // namespace

TEST_F(PlayerCharacter, ASecondControllerRemovesItsOwnObjectAndTheFirstKeepsTheInstance) {
    Frame();
    PlayerController* first = character_->GetComponent<PlayerController>();
    ASSERT_EQ(PlayerController::Instance(), first);

    const Ref<GameObject> second = MakeCharacter("Second Runner", {3.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(PlayerController::Instance(), first);

    // Once the first is gone, the next one claims the instance.
    Object::Destroy(character_);
    Frame();
    EXPECT_EQ(PlayerController::Instance(), nullptr);
    GameObject* third = MakeCharacter("Third Runner", {0.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_EQ(PlayerController::Instance(), third->GetComponent<PlayerController>());
}

TEST_F(PlayerCharacter, StartsIdleAndRunsAtTheStartUnlessToldNotTo) {
    // Two more figures beside the character (without controllers, which would remove them).
    Animator* keen = MakeCharacter("Keen", {-3.0f, 0.0f, 0.0f}, false)->GetComponent<Animator>();
    GameObject* calm = MakeCharacter("Calm", {3.0f, 0.0f, 0.0f}, false);
    calm->GetComponent<PlayerAnimtionController>()->runOnGameStart = false;
    const auto mode = [](const Animator* animator) { return animator->GetInteger(StringUtil::ANIM_MODE); };
    for (const Animator* animator : {keen, calm->GetComponent<Animator>()}) {
        EXPECT_EQ(mode(animator), static_cast<int>(AnimationType::Idle));
    }
    Frame();
    Manager().GameStart.Invoke();
    EXPECT_EQ(mode(keen), static_cast<int>(AnimationType::Running));
    EXPECT_EQ(mode(calm->GetComponent<Animator>()), static_cast<int>(AnimationType::Idle));
    Frames(10);  // play beginning changes nothing more
    EXPECT_EQ(mode(keen), static_cast<int>(AnimationType::Running));
    EXPECT_EQ(mode(calm->GetComponent<Animator>()), static_cast<int>(AnimationType::Idle));
}
