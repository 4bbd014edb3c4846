// Starting, ending and leaving a level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frame/GameEndButton.h"
#include "game/frame/GameManager.h"
#include "game/frame/Managers.h"
#include "game/frame/StartButton.h"
#include "game/persistence/PrefManager.h"
#include "game/screen/TutorialController.h"
#include "game/util/RunExtension.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "tests/support/GameTest.h"

namespace {
class GameFlow : public GameTest {
protected:
    // The level files are written before the main scene is loaded, so they are in place when it
    // starts. `manager_` points into that scene: once a reload has taken effect, a test has to
    // fetch GameManager::Instance() again before using it.
    void SetUp() override {
        GameTest::SetUp();
        WriteLevels(5);
        LoadMain();
        manager_ = GameManager::Instance();
        ASSERT_NE(manager_, nullptr);
    }
    // A button of the given kind, built the way the scene builds one.
    Button* AddEndButton(GameEndButton::ButtonType type) {
        Scene::BuildScope build(SceneManager::ActiveScene());
        GameObject* object = GameObject::Create("end button");
        Button* button = object->AddComponent<Button>();
        object->AddComponent<GameEndButton>()->buttonType = type;
        return button;
    }
    GameManager* manager_ = nullptr;
};
}  // namespace

TEST_F(GameFlow, StartButtonStartsOnceHidesItselfAndPlayBeginsATenthLater) {
    GameObject* object = GameObject::Create("start");
    Button* button = object->AddComponent<Button>();
    StartButton* start = object->AddComponent<StartButton>();
    // The press is wired by hand, since this button is built in the test.
    button->AddListener([start] { start->OnButtonPressed(); });
    int starts = 0;
    manager_->GameStart += [&] { ++starts; };

    EXPECT_TRUE(button->Click());
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FALSE(button->Click());  // hidden: a second press cannot start again
    EXPECT_EQ(starts, 1);

    // Play begins 0.1 s after GameStart. Five frames of 1/60 s make about 0.083 s, still too
    // early, and the sixth reaches 0.1 s.
    EXPECT_FALSE(manager_->ExecuteGame());
    RunFrames(5);  // 5/60 s
    EXPECT_FALSE(manager_->ExecuteGame());
    RunFrames(1);  // 0.1 s
    EXPECT_TRUE(manager_->ExecuteGame());
}

TEST_F(GameFlow, EndingTheLevelStopsPlayBeforeOtherHandlersRun) {
    manager_->GameStart.Invoke();
    // Lets the 0.1 s start delay run out first, so that a pending start cannot switch play back on
    // later.
    RunSeconds(0.2f);
    for (Event<>* end : {&manager_->GameWin, &manager_->GameFail}) {
        // Set again on each pass because the previous ending switched play off. `seenExecuting`
        // starts as true, so a handler that never ran would fail the check as well.
        manager_->SetExecuteGame(true);
        bool seenExecuting = true;
        *end += [&] { seenExecuting = manager_->ExecuteGame(); };
        end->Invoke();
        EXPECT_FALSE(seenExecuting);
    }
}

TEST_F(GameFlow, NextLevelCountsPastTheLastAssetAndRestartKeepsTheIndex) {
    // Level 7 is already beyond the five files written in SetUp. Next still moves the stored index
    // to 8 instead of wrapping, and the reload must cope with an index that has no file of its
    // own.
    PrefManager::SetLevel(7);
    AddEndButton(GameEndButton::ButtonType::Next)->Click();
    EXPECT_EQ(PrefManager::GetLevel(), 8);
    const int loadsBefore = SceneManager::LoadCount();
    RunFrames(1);
    EXPECT_EQ(SceneManager::LoadCount(), loadsBefore + 1);
    EXPECT_NE(GameManager::Instance(), nullptr);

    // AddEndButton builds in the active scene, which is now the reloaded one. Retry loads again
    // but leaves the index at 8.
    AddEndButton(GameEndButton::ButtonType::Retry)->Click();
    RunFrames(1);
    EXPECT_EQ(SceneManager::LoadCount(), loadsBefore + 2);
    EXPECT_EQ(PrefManager::GetLevel(), 8);
}

TEST_F(GameFlow, RestartEmptiesTheHubAtOnceAndReloadsNextFrame) {
    int picks = 0;
    ActionManager::ProductChoised += [&](ProductType, LevelOrderColorType, Material*) { ++picks; };
    bool oldSceneStarted = false;
    manager_->GameStart += [&] { oldSceneStarted = true; };
    // A Ref turns false once its object is destroyed, so it can be tested after the reload, when
    // the raw `manager_` no longer may be used.
    Ref<GameManager> oldManager(manager_);

    manager_->RestartLevel();
    EXPECT_TRUE(ActionManager::ProductChoised.IsEmpty());
    EXPECT_TRUE(oldManager);  // the scene itself is replaced at the start of the next frame
    RunFrames(1);
    EXPECT_FALSE(oldManager);

    // Raised against the new scene: a handler carried over from the old one would change `picks`
    // or `oldSceneStarted`.
    ActionManager::ProductChoised.Invoke(ProductType::Ring, LevelOrderColorType::Blue, nullptr);
    GameManager::Instance()->GameStart.Invoke();
    EXPECT_EQ(picks, 0);
    EXPECT_FALSE(oldSceneStarted);
}

TEST_F(GameFlow, RestartCompletesTweensWithoutCallbacksAndTheNewSceneRegistersOnce) {
    // Every load below builds the same components: none with the tutorial, which a load past the
    // first level never has.
    TutorialController::StoreStep(TutorialStep::Finished);
    manager_->RestartLevel();
    RunFrames(1);
    manager_ = GameManager::Instance();
    // The baseline comes from a scene that was itself reloaded. If old handlers piled up, the
    // later counts would exceed it.
    const size_t handlersPerScene = ActionManager::ProductChoised.HandlerCount();
    ASSERT_GT(handlersPerScene, 0u);
    GameObject* mover = GameObject::Create("mover");
    bool completedCallback = false;
    Tweens::Move(mover->transform(), {3, 0, 0}, 5.0f).OnComplete([&] { completedCallback = true; });
    // One frame of a five-second move leaves the tween far from its end, so x = 3 below can only
    // come from the restart completing it.
    Engine::Frame(FRAME);

    manager_->RestartLevel();
    // In this order: the hub is empty, the tween has jumped to its end without its callback, and the
    // scene is replaced only at the start of the next frame.
    EXPECT_TRUE(ActionManager::ProductChoised.IsEmpty());
    EXPECT_FLOAT_EQ(mover->transform().Position().x, 3.0f);
    EXPECT_FALSE(completedCallback);
    EXPECT_EQ(Tweens::RunningCount(), 0);
    RunFrames(1);
    EXPECT_EQ(ActionManager::ProductChoised.HandlerCount(), handlersPerScene);
    manager_ = GameManager::Instance();
    manager_->NextLevel();
    RunFrames(1);
    EXPECT_EQ(ActionManager::ProductChoised.HandlerCount(), handlersPerScene);
}

TEST_F(GameFlow, PendingStartIsDroppedWithTheScene) {
    manager_->GameStart.Invoke();
    // The restart comes before the 0.1 s delay has passed. Running 0.3 s goes well beyond it, so a
    // start that outlived its scene would have switched play on.
    manager_->RestartLevel();
    RunSeconds(0.3f);
    EXPECT_FALSE(GameManager::Instance()->ExecuteGame());
}

TEST_F(GameFlow, SecondGameManagerRemovesItselfAndLeavesTheInstance) {
    GameObject* duplicate = GameObject::Create("duplicate");
    duplicate->AddComponent<GameManager>();
    // The duplicate is removed during the next frame, so its pointer must not be used after that;
    // the Ref reports whether it is gone.
    Ref<GameObject> ref(duplicate);
    RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameManager::Instance(), manager_);
}

TEST_F(GameFlow, DelayedActionsNeedAManagersToHostThem) {
    Object::Destroy(&Managers::Instance()->gameObject());
    RunFrames(1);
    // Cleared after the Managers object is gone, so the warning found below comes from the delayed
    // call and not from the removal.
    Log::Clear();
    bool ran = false;
    RunExtension::After(0.0f, [&] { ran = true; });
    // Even a delay of zero gets two frames to run, which shows the action was dropped and not
    // merely late.
    RunFrames(2);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no Managers"));
}
