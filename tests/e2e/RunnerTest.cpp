// The demo scene "Runner", played headless through the real input path: the start button, drags that
// steer the character round the obstacles, the finish line, and the end panels' buttons.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "app/CommandLine.h"
#include "content/runner/RunnerPanels.h"
#include "content/runner/RunnerScene.h"
#include "game/frame/GameManager.h"
#include "game/persistence/PrefManager.h"
#include "game/player/FinishController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameTest.h"

namespace {
// Plays the Runner scene headless by handing gestures to a scripted pointer and advancing the
// engine one frame at a time. SetUp loads the scene and hooks the win and fail events to two
// counters, from which the tests read how a run ended. TapStart has to come before Steer, because
// the character stands idle until the game executes. The gesture helpers run no frames while they
// describe a drag or a tap; it plays out in the frames run afterwards, mostly by RunUntil.
class RunnerRun : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Assets::SetRoot(PACKLINE_ASSETS_DIR);  // the shipped game's assets, as a player has them
        Log::Clear();
        SceneManager::LoadScene(runner::SCENE_NAME);
        Engine::Frame(FRAME);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the scene
        // and the GameManager without checking them again.
        ASSERT_EQ(SceneManager::ActiveScene().Name(), runner::SCENE_NAME);
        ASSERT_NE(GameManager::Instance(), nullptr);
        // The handlers count into the fixture itself. gtest builds a new fixture for each test, so
        // both counters start from 0.
        GameManager::Instance()->GameWin += [this] { ++wins_; };
        GameManager::Instance()->GameFail += [this] { ++fails_; };
    }

    static GameObject& Character() { return PlayerController::Instance()->gameObject(); }
    static glm::vec3 At() { return Character().transform().Position(); }
    static GameObject* Named(const std::string& name) {
        // A lambda cannot call itself by its own name through auto, hence the std::function. The
        // search goes depth first, returns the first match and does not look at the active state,
        // so a hidden panel can be found too.
        const std::function<GameObject*(GameObject&)> search = [&](GameObject& object) -> GameObject* {
            if (object.Name() == name) return &object;
            for (Transform* child : object.transform().Children()) {
                if (GameObject* found = search(child->gameObject())) return found;
            }
            return nullptr;
        };
        for (GameObject* root : SceneManager::ActiveScene().RootObjects()) {
            if (GameObject* found = search(*root)) return found;
        }
        return nullptr;
    }
    static Button* ButtonOf(const std::string& name) {
        GameObject* object = Named(name);
        return object ? object->GetComponentInChildren<Button>(true) : nullptr;
    }
    // The mean of the four corners does not depend on their order: (100,200), (300,200), (300,260)
    // and (100,260) give (200,230). The check is an EXPECT because ASSERT macros cannot be used in
    // a function that returns a value.
    static glm::vec2 CentreOf(const Button& button) {
        std::array<glm::vec2, 4> corners{};
        EXPECT_TRUE(InputSystem::ScreenCorners(button, corners));
        return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    }
    static std::vector<GameObject*> Obstacles() {
        std::vector<GameObject*> found;
        for (FinishController* finish :
             SceneManager::ActiveScene().FindObjectsOfType<FinishController>(true)) {
            if (finish->gameEndType == FinishController::GameEndType::GameFail)
                found.push_back(&finish->gameObject());
        }
        return found;
    }

    // The condition is tested before each frame and once more after the last, so a change made by
    // the final frame still counts. A condition that is always false turns this into a plain wait.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / FRAME); ++frame) {
            if (done()) return true;
            Engine::Frame(FRAME);
        }
        return done();
    }
    void TapStart() {
        Button* start = ButtonOf("Start Button");
        ASSERT_NE(start, nullptr);
        pointer_.Tap(CentreOf(*start));
        ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->ExecuteGame(); }, 1.0f));
    }
    // A sideways drag low on the screen, held until the character has followed it.
    void Steer(float dxPixels) {
        // Fourteen even moves make a drag instead of a jump: with dxPixels 150 the seventh is at x
        // 345 and the last at 420. The wait before Release keeps the finger down at the end point.
        const glm::vec2 from{270.0f, 250.0f};
        pointer_.Press(from);
        constexpr int STEPS = 14;
        for (int step = 1; step <= STEPS; ++step)
            pointer_.MoveTo(from + glm::vec2(dxPixels * step / STEPS, 0.0f));
        pointer_.Wait(60).Release();
    }
    static int Warnings() {
        int count = 0;
        for (const LogLine& line : Log::Lines()) count += line.level == LogLevel::Warning;
        return count;
    }

    ScriptedPointer pointer_;
    int wins_ = 0;
    int fails_ = 0;
};

std::string Describe(const std::vector<LogLine>& lines) {
    std::string text;
    for (const LogLine& line : lines)
        text += (line.level == LogLevel::Warning ? "warning: " : "info: ") + line.text + "\n";
    return text;
}
}  // namespace

TEST_F(RunnerRun, DragsSteerTheCharacterRoundBothObstaclesToTheFinish) {
    const std::vector<GameObject*> obstacles = Obstacles();
    ASSERT_EQ(obstacles.size(), 2u);
    // The drags below rely on this order, right for the first obstacle and then left for the
    // second, so a changed layout stops the test here.
    ASSERT_LT(obstacles[0]->transform().Position().x, 0.0f);  // the first blocks the left side
    ASSERT_GT(obstacles[1]->transform().Position().x, 0.0f);  // the second the right side
    Animator* animator = Character().GetComponent<Animator>();
    EXPECT_EQ(animator->CurrentState(), "Idle");

    TapStart();
    EXPECT_FALSE(Named("Start Button")->ActiveSelf());
    Engine::Frame(FRAME);
    EXPECT_EQ(animator->CurrentState(), "Running");

    Steer(150.0f);  // to the right
    const float firstZ = obstacles[0]->transform().Position().z;
    // The character runs towards falling z. With the obstacle at z -10, this wait ends just below
    // -8, still in front of it, and the next one below -11.5, behind it.
    ASSERT_TRUE(RunUntil([&] { return At().z < firstZ + 2.0f; }, 5.0f));
    EXPECT_GT(At().x, 0.6f);
    ASSERT_TRUE(RunUntil([&] { return At().z < firstZ - 1.5f; }, 2.0f));
    EXPECT_EQ(fails_, 0);

    Steer(-300.0f);  // across to the left
    const float secondZ = obstacles[1]->transform().Position().z;
    ASSERT_TRUE(RunUntil([&] { return At().z < secondZ + 2.0f; }, 5.0f));
    EXPECT_LT(At().x, -0.6f);

    // Waiting for either result ends the run at once on a collision, and the counters then tell
    // which one it was.
    ASSERT_TRUE(RunUntil([&] { return wins_ > 0 || fails_ > 0; }, 6.0f));
    EXPECT_EQ(wins_, 1);
    EXPECT_EQ(fails_, 0);
    EXPECT_FALSE(Named("Finish Line")->ActiveSelf());
    for (GameObject* obstacle : obstacles) EXPECT_TRUE(obstacle->ActiveSelf());
    // Half a second more gives the panel time to appear, and gives a second win event time to show
    // up in the count below.
    RunUntil([] { return false; }, 0.5f);
    EXPECT_TRUE(Named("Win Panel")->ActiveSelf());
    EXPECT_FALSE(Named("Fail Panel")->ActiveSelf());
    EXPECT_EQ(wins_, 1);
    EXPECT_EQ(Warnings(), 0) << Describe(Log::Lines());
}

TEST_F(RunnerRun, RunningStraightHitsTheFirstObstacleAndRetryPlaysTheRunAgain) {
    const long long savedLevel = PrefManager::GetLevel();
    const std::vector<GameObject*> obstacles = Obstacles();
    ASSERT_FALSE(obstacles.empty());
    const float firstZ = obstacles[0]->transform().Position().z;

    // No Steer follows, so the character keeps to its starting line and meets the first obstacle.
    TapStart();
    ASSERT_TRUE(RunUntil([&] { return wins_ > 0 || fails_ > 0; }, 6.0f));
    EXPECT_EQ(fails_, 1);
    EXPECT_EQ(wins_, 0);
    EXPECT_FALSE(obstacles[0]->ActiveSelf());
    EXPECT_NEAR(At().z, firstZ, 1.0f);  // stopped where it met the obstacle
    EXPECT_TRUE(Character().GetComponent<Rigidbody>()->IsKinematic());
    RunUntil([] { return false; }, 0.5f);
    EXPECT_EQ(Character().GetComponent<Animator>()->CurrentState(), "Idle2");
    ASSERT_TRUE(Named("Fail Panel")->ActiveSelf());
    EXPECT_FALSE(Named("Win Panel")->ActiveSelf());

    // The retry loads a scene of the same name, so only the load count can show that a reload took
    // place.
    const int loads = SceneManager::LoadCount();
    Button* retry = ButtonOf("Fail Panel");
    ASSERT_NE(retry, nullptr);
    pointer_.Tap(CentreOf(*retry));
    ASSERT_TRUE(RunUntil([&] { return SceneManager::LoadCount() > loads; }, 0.5f));
    Engine::Frame(FRAME);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), runner::SCENE_NAME);
    EXPECT_EQ(At(), glm::vec3(0.0f));
    EXPECT_FALSE(GameManager::Instance()->ExecuteGame());
    EXPECT_TRUE(Named("Start Button")->ActiveSelf());
    // The pointers in obstacles date from before the reload. Only their number is used here; the
    // objects themselves are looked up afresh.
    EXPECT_EQ(Obstacles().size(), obstacles.size());
    for (GameObject* obstacle : Obstacles()) EXPECT_TRUE(obstacle->ActiveSelf());
    EXPECT_EQ(PrefManager::GetLevel(), savedLevel);
    EXPECT_EQ(Warnings(), 0) << Describe(Log::Lines());
}

TEST_F(RunnerRun, MainStaysTheDefaultSceneAndNeverHoldsTheCharacter) {
    EXPECT_EQ(Options{}.scene, "Main");
    LoadMain();
    ASSERT_EQ(SceneManager::ActiveScene().Name(), "Main");
    // Taken after LoadMain, so that it refers to Main and not to the Runner scene that SetUp
    // loaded.
    const Scene& scene = SceneManager::ActiveScene();
    EXPECT_TRUE(scene.FindObjectsOfType<PlayerController>(true).empty());
    EXPECT_TRUE(scene.FindObjectsOfType<PlayerMovement>(true).empty());
    EXPECT_TRUE(scene.FindObjectsOfType<FinishController>(true).empty());
    EXPECT_TRUE(scene.FindObjectsOfType<RunnerPanels>(true).empty());
}

TEST(RunnerBinary, OpensWithSceneRunnerAndLogsNoWarnings) {
    const std::filesystem::path folder = storagetest::MakeTempFolder();
    const processtest::RunResult result = processtest::RunPackline(
        "--headless --scene Runner --frames 240 --data-dir '" + folder.string() + "'");
    // With an error_code, remove_all reports a failed clean-up instead of throwing, so it cannot
    // hide the result of the run.
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find("warning"), std::string::npos) << result.output;
}
