// Finish objects: touched in play they end the level by their kind and hide; otherwise nothing.
#include "tests/game/player/PlayerScene.h"

namespace {
class PlayerFinish : public PlayerScene {
protected:
    void SetUp() override {
        PlayerScene::SetUp();
        Manager().GameWin += [this] { ++wins_; };
        Manager().GameFail += [this] { ++fails_; };
    }
    int wins_ = 0;
    int fails_ = 0;
};
}  // namespace

TEST_F(PlayerFinish, AFailFinishInPlayFailsOnceStopsTheCharacterAndHides) {
    GameObject* finish = MakeFinish(FinishController::GameEndType::GameFail, {0.0f, 1.0f, -1.0f});
    StartPlay();
    ASSERT_TRUE(RunUntil([&] { return !finish->ActiveSelf(); }, 60));
    EXPECT_EQ(fails_, 1);
    EXPECT_EQ(wins_, 0);
    EXPECT_FALSE(Manager().ExecuteGame());
    EXPECT_TRUE(Body().IsKinematic());
    EXPECT_EQ(Body().Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(AnimMode(), static_cast<int>(AnimationType::Idle2));
    const glm::vec3 stopped = character_->transform().Position();
    Frames(20);
    EXPECT_EQ(character_->transform().Position(), stopped);
    EXPECT_EQ(fails_, 1);
}

TEST_F(PlayerFinish, AWinFinishInPlayWinsOnceAndHidesButLeavesTheBodyToPhysics) {
    GameObject* finish = MakeFinish(FinishController::GameEndType::GameWin, {0.0f, 1.0f, -1.0f});
    StartPlay();
    ASSERT_TRUE(RunUntil([&] { return !finish->ActiveSelf(); }, 60));
    EXPECT_EQ(wins_, 1);
    EXPECT_EQ(fails_, 0);
    EXPECT_FALSE(Manager().ExecuteGame());
    EXPECT_FALSE(Body().IsKinematic());
    EXPECT_EQ(AnimMode(), static_cast<int>(AnimationType::Running));
    // No more velocity updates: the run goes on at its last speed, and steering no longer acts.
    pointer_.Press({270.0f, 480.0f}).MoveTo({500.0f, 480.0f}).Wait(5);
    const float z = character_->transform().Position().z;
    Frames(10);
    EXPECT_NEAR(character_->transform().Position().z, z + SPEED * 10 * STEP, 1e-3f);
    EXPECT_EQ(Body().Velocity().x, 0.0f);
}

// Touches while the level is not in play: before the start, and after a fail or a win ended it.
namespace {
struct OutsidePlay {
    const char* name;
    FinishController::GameEndType kind;
    Event<> GameManager::*end;  // how the level ended first; nullptr: not started yet
};
class PlayerFinishOutsidePlay : public PlayerFinish, public ::testing::WithParamInterface<OutsidePlay> {};
}  // namespace

TEST_P(PlayerFinishOutsidePlay, DoesNothingAndLeavesTheFinishInPlace) {
    if (GetParam().end != nullptr) {
        StartPlay();
        (Manager().*GetParam().end).Invoke();
        wins_ = fails_ = 0;
    }
    GameObject* finish = MakeFinish(GetParam().kind, {10.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f});
    Frames(2);
    Body().SetIsKinematic(true);
    character_->transform().SetPosition({10.0f, 0.0f, 0.0f});  // right into the finish
    Frames(3);
    EXPECT_TRUE(finish->ActiveSelf());
    EXPECT_EQ(wins_, 0);
    EXPECT_EQ(fails_, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Player, PlayerFinishOutsidePlay,
    ::testing::Values(
        OutsidePlay{"WinBeforeTheStart", FinishController::GameEndType::GameWin, nullptr},
        OutsidePlay{"FailBeforeTheStart", FinishController::GameEndType::GameFail, nullptr},
        OutsidePlay{"WinAfterAFail", FinishController::GameEndType::GameWin, &GameManager::GameFail},
        OutsidePlay{"FailAfterAFail", FinishController::GameEndType::GameFail, &GameManager::GameFail},
        OutsidePlay{"FailAfterAWin", FinishController::GameEndType::GameFail, &GameManager::GameWin}),
    [](const ::testing::TestParamInfo<OutsidePlay>& info) { return std::string(info.param.name); });
