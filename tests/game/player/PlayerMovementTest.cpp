// Swerve steering, forward motion, the x bounds and the two ways the character is stopped.
#include "tests/game/player/PlayerScene.h"

namespace {
class PlayerSteering : public PlayerScene {};

const glm::vec2 CENTRE{270.0f, 480.0f};
}  // namespace

TEST_F(PlayerSteering, NothingMovesItBeforePlayNorInTheTenthOfASecondAfterTheStart) {
    const glm::vec3 drift{0.5f, 0.0f, 0.0f};
    character_->transform().SetPosition({2.5f, 0.0f, 0.0f});  // outside the bounds
    Body().SetVelocity(drift);
    pointer_.Press(CENTRE).MoveTo(CENTRE + glm::vec2(150.0f, 0.0f)).MoveTo(CENTRE + glm::vec2(300.0f, 0.0f));
    Frames(10);
    EXPECT_EQ(Body().Velocity(), drift);
    EXPECT_GT(character_->transform().Position().x, 2.5f);  // not clamped either

    Manager().GameStart.Invoke();
    pointer_.MoveTo(CENTRE).MoveTo(CENTRE + glm::vec2(200.0f, 0.0f)).MoveTo(CENTRE);
    int startingFrames = 0;
    while (!Manager().ExecuteGame() && startingFrames < 20) {
        EXPECT_EQ(Body().Velocity(), drift) << "frame " << startingFrames << " after the start";
        Frame();
        ++startingFrames;
    }
    ASSERT_TRUE(Manager().ExecuteGame());
    EXPECT_GE(startingFrames, 4);  // 0.1 s of 0.02 s frames

    Frame();
    EXPECT_FLOAT_EQ(Body().Velocity().z, SPEED);
    EXPECT_FLOAT_EQ(character_->transform().Position().x, 2.0f);
}

TEST_F(PlayerSteering, SidewaysSpeedIsTheFingersLeadOverALaggingPointThatClosesATenthAFrame) {
    StartPlay();
    struct Case {
        const char* name;
        float dxPixels;
    };
    for (const Case& row : {Case{"right", 96.0f}, Case{"left", -48.0f}}) {
        SCOPED_TRACE(row.name);
        const glm::vec2 to = CENTRE + glm::vec2(row.dxPixels, 0.0f);
        const float lead = WorldDx(CENTRE, to) * SENSIVITY;
        ASSERT_NE(lead, 0.0f);
        pointer_.Press(CENTRE).MoveTo(to).Wait(2).Release();
        Frame();  // the press
        Frame();  // the move
        // Each physics step uses the steering of the frame before it.
        const float expected[] = {lead, 0.9f * lead, 0.81f * lead};
        for (float speed : expected) {
            Frame();
            EXPECT_NEAR(Body().Velocity().x, speed, 1e-4f);
            EXPECT_FLOAT_EQ(Body().Velocity().z, SPEED);
        }
        // The last of those frames took the release; the next physics step has no sideways speed.
        Frame();
        EXPECT_EQ(Body().Velocity().x, 0.0f);
        EXPECT_FLOAT_EQ(Body().Velocity().z, SPEED);
    }
}

TEST_F(PlayerSteering, APressWithoutMovementGivesNoSteeringWhereverTheLastDragLeftOff) {
    StartPlay();
    // A drag to the right and a release leave the lagging point between the two ends.
    pointer_.Press(CENTRE).MoveTo(CENTRE + glm::vec2(150.0f, 0.0f)).Release().Wait(3);
    Frames(6);
    ASSERT_EQ(Body().Velocity().x, 0.0f);
    // A press far to the left, held still.
    pointer_.Press({40.0f, 200.0f}).Wait(4);
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
        EXPECT_EQ(Body().Velocity().x, 0.0f) << "frame " << frame;
    }
}

TEST_F(PlayerSteering, EveryFrameInPlayPutsXBackWithinTheBoundsKeepingYAndZ) {
    settings_.movementSpeed = 0.0f;  // so the run itself moves nothing
    StartPlay();
    struct Case {
        float x;
        float expected;
    };
    for (const Case row :
         {Case{2.5f, 2.0f}, Case{-3.0f, -2.0f}, Case{1.5f, 1.5f}, Case{2.0f, 2.0f}, Case{-2.0f, -2.0f}}) {
        character_->transform().SetPosition({row.x, 0.4f, -3.0f});
        Frame();
        const glm::vec3 at = character_->transform().Position();
        EXPECT_FLOAT_EQ(at.x, row.expected) << "from " << row.x;
        EXPECT_NEAR(at.y, 0.4f, 1e-5f) << "from " << row.x;
        EXPECT_NEAR(at.z, -3.0f, 1e-5f) << "from " << row.x;
    }
}

TEST_F(PlayerSteering, AFingerHeldSinceBeforePlaySteersOnlyByWhatItMovesInPlay) {
    // The start tap's finger stays down through the start of play.
    pointer_.Press(CENTRE).Wait(1);
    Frames(2);
    StartPlay();
    pointer_.Wait(3).MoveTo(CENTRE + glm::vec2(96.0f, 0.0f)).Wait(1);
    for (int frame = 0; frame < 4; ++frame) {  // the last one takes the move after its physics step
        Frame();
        EXPECT_EQ(Body().Velocity().x, 0.0f) << "frame " << frame << " of a resting finger";
    }
    Frame();
    EXPECT_NEAR(Body().Velocity().x, WorldDx(CENTRE, CENTRE + glm::vec2(96.0f, 0.0f)) * SENSIVITY, 1e-4f);
}

namespace {
struct StopCase {
    const char* name;
    Event<> GameManager::*event;
};
class PlayerStop : public PlayerScene, public ::testing::WithParamInterface<StopCase> {};
}  // namespace

TEST_P(PlayerStop, StopsTheCharacterWhereItIsAndStandsItIdle) {
    StartPlay();
    ASSERT_EQ(AnimMode(), static_cast<int>(AnimationType::Running));
    pointer_.Press(CENTRE).MoveTo(CENTRE + glm::vec2(100.0f, 0.0f)).Wait(20);
    Frames(4);
    ASSERT_NE(Body().Velocity().x, 0.0f);

    (Manager().*GetParam().event).Invoke();
    EXPECT_EQ(Body().Velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(Body().IsKinematic());
    EXPECT_EQ(AnimMode(), static_cast<int>(AnimationType::Idle2));
    const glm::vec3 stopped = character_->transform().Position();
    Frames(10);
    EXPECT_EQ(character_->transform().Position(), stopped);
}

INSTANTIATE_TEST_SUITE_P(Player, PlayerStop,
                         ::testing::Values(StopCase{"GameFail", &GameManager::GameFail},
                                           StopCase{"FirstStateComplate", &GameManager::FirstStateComplate}),
                         [](const ::testing::TestParamInfo<StopCase>& info) {
                             return std::string(info.param.name);
                         });
