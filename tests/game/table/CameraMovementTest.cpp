/*
 * Drives the table camera between its two views by invoking the game's actions and stepping the
 * engine at 60 frames a second, then compares position and rotation with the view it should have
 * reached. One action sends it to the second view and another brings it back. Action listeners
 * outlive a single camera, so they are cleared around each test. The last test checks that a
 * second ObjectManager gives way to the first.
 */
#include <gtest/gtest.h>

#include "game/frame/ActionManager.h"
#include "game/table/CameraMovement.h"
#include "game/table/ObjectManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/Tweens.h"

namespace {
class Cameras : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        ActionManager::ClearActionManagerData();
        Tweens::Install();
    }
    void TearDown() override {
        Engine::Reset();
        ActionManager::ClearActionManagerData();
    }
    CameraMovement* MakeCamera(glm::vec3 offset, glm::vec3 direction, glm::vec3 offset2,
                               glm::vec3 direction2) {
        Scene::BuildScope build(SceneManager::ActiveScene());
        GameObject* object = GameObject::Create("Main Camera");
        object->transform().SetPosition(offset);
        object->transform().SetEulerAngles(direction);
        CameraMovement* movement = object->AddComponent<CameraMovement>();
        movement->offset = offset;
        movement->direction = direction;
        movement->offset2 = offset2;
        movement->direction2 = direction2;
        return movement;
    }
    void RunSeconds(float seconds) {
        // The added half rounds to the nearest whole frame: 0.5 seconds gives 30 frames even if
        // the float product falls just short of 30.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) Engine::Frame(1.0f / 60.0f);
    }
    static float Distance(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b); }
    // Zero when both rotations match. The absolute value is needed because a quaternion and its
    // negative describe the same rotation.
    static float RotationGap(const Transform& t, const glm::vec3& euler) {
        return 1.0f - std::abs(glm::dot(t.Rotation(), EulerToQuat(euler)));
    }
};
}  // namespace

TEST_F(Cameras, BothMovesTakeTheTimeOfTheDistanceBetweenTheViews) {
    CameraMovement* camera = MakeCamera({0, 10, -10}, {40, 0, 0}, {0, 10, 0}, {70, 0, 0});
    Engine::Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(camera->moveTiming, 1.0f);

    ActionManager::ProductChoisingComplated.Invoke();
    RunSeconds(0.5f);
    // After half the time InQuad has covered 0.5 * 0.5 = 0.25 of the 10 units, so about 7.5 should
    // remain.
    const float halfway = Distance(camera->transform().Position(), {0, 10, 0});
    EXPECT_GT(halfway, 5.0f);  // InQuad: less than half the way after half the time
    EXPECT_LT(halfway, 10.0f);
    RunSeconds(0.5f);
    EXPECT_LT(Distance(camera->transform().Position(), {0, 10, 0}), 1e-4f);
    EXPECT_LT(RotationGap(camera->transform(), {70, 0, 0}), 1e-5f);

    ActionManager::OrderComplated.Invoke();
    RunSeconds(0.5f);
    // Still away from the first view at half time, so the way back is a move too and not a jump.
    EXPECT_GT(Distance(camera->transform().Position(), {0, 10, -10}), 1e-2f);
    RunSeconds(0.5f);
    EXPECT_LT(Distance(camera->transform().Position(), {0, 10, -10}), 1e-4f);
    EXPECT_LT(RotationGap(camera->transform(), {40, 0, 0}), 1e-5f);
    EXPECT_FALSE(Tweens::IsTweening(camera));
}

TEST_F(Cameras, SharedPositionTurnsAtOnceAndTheShortWayRound) {
    CameraMovement* still = MakeCamera({0, 5, 0}, {0, 0, 0}, {0, 5, 0}, {0, 90, 0});
    Engine::Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(still->moveTiming, 0.0f);
    ActionManager::ProductChoisingComplated.Invoke();
    Engine::Frame(1.0f / 60.0f);
    EXPECT_LT(RotationGap(still->transform(), {0, 90, 0}), 1e-5f);

    // Drops the first camera's listeners, so that the next invoke moves only the camera made
    // below.
    ActionManager::ClearActionManagerData();
    CameraMovement* turning = MakeCamera({0, 0, 0}, {0, 350, 0}, {0, 0, 10}, {0, 10, 0});
    Engine::Frame(1.0f / 60.0f);
    ActionManager::ProductChoisingComplated.Invoke();
    RunSeconds(0.5f);
    const float yaw = turning->transform().EulerAngles().y;
    // From 350 to 10 degrees the short way passes through 0, so both ends of the range are valid;
    // the long way would pass through 180 and fail.
    EXPECT_TRUE(yaw >= 350.0f || yaw <= 10.0f) << yaw;
}

TEST_F(Cameras, SecondObjectManagerRemovesItself) {
    ObjectManager* first = GameObject::Create("first")->AddComponent<ObjectManager>();
    GameObject* duplicate = GameObject::Create("second");
    duplicate->AddComponent<ObjectManager>();
    // The Ref turns false once its object is destroyed, where the raw pointer would dangle.
    Ref<GameObject> ref(duplicate);
    Engine::Frame(1.0f / 60.0f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ObjectManager::Instance(), first);
}
