// The HUD's restart button on the real scene, pressed through the pointer as a player would: the level
// starts over only when the confirm panel is answered with Restart.
#include <gtest/gtest.h>

#include <optional>

#include "app/bot/SceneQueries.h"
#include "game/frame/GameManager.h"
#include "game/frame/RestartButton.h"
#include "game/persistence/PrefManager.h"
#include "game/production/ProductChoiser.h"
#include "game/production/ProductsGroup.h"
#include "game/screen/CanvasManager.h"
#include "game/screen/TutorialController.h"
#include "game/table/GameProduct.h"
#include "game/table/ProductManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/ui/Button.h"
#include "tests/support/GameTest.h"

namespace {
// Fixture that plays the "Main" scene with a level of one order. Input goes through pointer_ at
// the on-screen centre of a button, so whatever covers that button also blocks the tap. hud_ and
// restart_ point into the current scene; StartLevel looks them up again because a reload replaces
// those objects.
class RestartButtonFlow : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The single order wants three headphones, so one or two picks leave the choosing phase
        // open and the third one ends it.
        WriteLevel(1, nlohmann::json::array(
                          {{{"colorType", "Blue"}, {"productType", "HeadPhone"}, {"orderCount", 3}}}));
        TutorialController::StoreStep(TutorialStep::Finished);  // no tutorial hand in the way
    }
    // Loads "Main" and waits until the order list has typed itself out and the panel is open.
    void StartLevel() {
        // An ASSERT in here leaves only this helper, not the test. Callers must check
        // HasFatalFailure() before they use hud_ or restart_, which may still be null or belong to
        // an earlier scene.
        LoadMain();
        RunSeconds(4.0f);
        hud_ = CanvasManager::Instance();
        ASSERT_NE(hud_, nullptr);
        ASSERT_TRUE(hud_->productionPanel && hud_->productionPanel->ActiveInHierarchy());
        restart_ = SceneQueries::Restart();
        ASSERT_NE(restart_, nullptr) << "the HUD has no restart button";
    }
    // The tap is spread over frames, so three of them run before the caller looks at the outcome.
    void TapAt(glm::vec2 screen) {
        pointer_.Tap(screen);
        RunFrames(3);
    }
    // Fails without tapping when the button has no position on the screen, so a hidden button is
    // not mistaken for one that ignores its press.
    void Tap(const Button* button) {
        const std::optional<glm::vec2> centre = SceneQueries::ScreenCentre(button);
        ASSERT_TRUE(centre.has_value()) << "the button is not on the screen";
        TapAt(*centre);
    }
    // The colour's enum value is used as the index into productsChoiserList, so the list has to
    // keep the order of LevelOrderColorType. Only the group's visibility is required, not that the
    // button is uncovered, which lets a test aim at it through the confirm panel.
    void PickBlueHeadphone() {
        ProductsGroup* group = SceneQueries::GroupOf(ProductType::HeadPhone);
        ASSERT_TRUE(SceneQueries::GroupShown(group));
        Tap(group->productsChoiserList[static_cast<size_t>(LevelOrderColorType::Blue)]
                ->productChoiserButton.Get());
    }
    // The list can hold references whose product is gone. Those convert to false and are skipped,
    // so the result counts living products and not list entries.
    static size_t ProductsOnTable() {
        size_t count = 0;
        for (const Ref<GameProduct>& product : ProductManager::Instance()->Products())
            count += product ? 1 : 0;
        return count;
    }
    // Looks up a button by its object name among the children of the confirm panel. A missing one
    // is recorded as a failure and returned as null, since ASSERT cannot be used in a function
    // that returns a value.
    Button* PanelButton(const char* name) {
        for (Button* button : restart_->confirmPanel->GetComponentsInChildren<Button>()) {
            if (button->gameObject().Name() == name) return button;
        }
        ADD_FAILURE() << "the confirm panel has no button \"" << name << "\"";
        return nullptr;
    }

    ScriptedPointer pointer_;
    CanvasManager* hud_ = nullptr;
    RestartButton* restart_ = nullptr;
};
}  // namespace

// Each row starts the level afresh, picks one product, opens the confirm panel and answers it
// differently. The number of scene loads tells a restart from play going on.
TEST_F(RestartButtonFlow, OnlyConfirmingRestartsTheLevel) {
    enum class Answer { Restart, Cancel, TapBeside };
    const struct {
        const char* name;
        Answer answer;
    } cases[] = {{"confirmed", Answer::Restart},
                 {"cancelled", Answer::Cancel},
                 {"tapped beside the panel", Answer::TapBeside}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrefManager::SetLevel(1);
        StartLevel();
        if (HasFatalFailure()) return;
        PickBlueHeadphone();
        ASSERT_EQ(ProductsOnTable(), 1u);

        // Taken after StartLevel, whose own scene load would otherwise count as a restart.
        const int loads = SceneManager::LoadCount();
        Tap(restart_->gameObject().GetComponent<Button>());
        RunSeconds(0.3f);  // the panel pops up
        ASSERT_TRUE(restart_->Confirming());
        EXPECT_EQ(SceneManager::LoadCount(), loads) << "the press alone restarted";

        switch (c.answer) {
            case Answer::Restart:
                Tap(PanelButton("Restart"));
                break;
            case Answer::Cancel:
                Tap(PanelButton("Cancel"));
                break;
            case Answer::TapBeside:
                // On a chooser below the dimmed screen: it closes the panel and picks nothing.
                PickBlueHeadphone();
                EXPECT_EQ(ProductsOnTable(), 1u) << "a pick went through the confirm panel";
                break;
        }
        // Gives a requested reload time to happen, and an unwanted one time to show.
        RunFrames(2);
        if (c.answer == Answer::Restart) {
            EXPECT_EQ(SceneManager::LoadCount(), loads + 1);
            EXPECT_EQ(PrefManager::GetLevel(), 1) << "a restart plays the same level";
            EXPECT_EQ(ProductsOnTable(), 0u);
            // After the reload restart_ and hud_ point into the scene that was left, so the checks
            // below, which use restart_, are for the other two answers only.
            continue;
        }
        EXPECT_EQ(SceneManager::LoadCount(), loads);
        EXPECT_FALSE(restart_->Confirming());
        EXPECT_TRUE(restart_->gameObject().ActiveInHierarchy());
        // One product was on the table, and this pick makes two. That shows both that the first
        // one survived and that the choosers take input again after the panel has closed.
        PickBlueHeadphone();  // play goes on where it was
        EXPECT_EQ(ProductsOnTable(), 2u);
    }
}

// Follows the button through the level: hidden before the start, shown while choosing and packing,
// hidden after the end.
TEST_F(RestartButtonFlow, ShowsOnlyWhileTheLevelIsPlayed) {
    LoadMain();
    RunFrames(2);
    RestartButton* restart = SceneQueries::Restart();
    ASSERT_NE(restart, nullptr);
    EXPECT_FALSE(restart->gameObject().ActiveInHierarchy()) << "shown before the level started";
    EXPECT_FALSE(restart->Confirming()) << "asks to restart before anything was tapped";

    // This loads "Main" again, so the local restart above belongs to the old scene and the checks
    // go on with restart_.
    StartLevel();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(restart_->gameObject().ActiveInHierarchy());
    // Three picks fill the order of three.
    for (int pick = 0; pick < 3; ++pick) PickBlueHeadphone();  // the choosing phase ends
    RunSeconds(1.0f);
    EXPECT_TRUE(restart_->gameObject().ActiveInHierarchy())
        << "gone while packing, where products can get stuck";

    // An open confirm panel closes with the level's end and never lies over the end panel.
    Tap(restart_->gameObject().GetComponent<Button>());
    ASSERT_TRUE(restart_->Confirming());
    // Raises the failure event directly instead of playing until the level is lost, so the moment
    // is exact and the confirm panel is certainly open.
    GameManager::Instance()->GameFail.Invoke();
    RunSeconds(0.5f);
    EXPECT_FALSE(restart_->Confirming());
    EXPECT_FALSE(restart_->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(SceneQueries::PanelOpen(hud_->gameFailPanel));
}
