// The tutorial's guidance through the choosing phase and its stored step, in the compact choosing
// scene: a headphone group first, a nail polish group second, as on the first level.
#include <gtest/gtest.h>

#include "game/persistence/PrefManager.h"
#include "tests/support/ChoosingScene.h"

namespace {
using Orders = nlohmann::json;

// Where the hand is to end up after an action.
enum class At { FirstChooser, SecondTab, SecondChooser, FirstTab, Undo, Table };

const char* Name(At at) {
    switch (at) {
        case At::FirstChooser:
            return "the first group's blue chooser";
        case At::SecondTab:
            return "the second group's tab";
        case At::SecondChooser:
            return "the second group's orange chooser";
        case At::FirstTab:
            return "the first group's tab";
        case At::Undo:
            return "the undo button";
        case At::Table:
            return "the table";
    }
    return "";
}

class Tutorial : public GameTest {
protected:
    static constexpr size_t HEADPHONES = 0;
    static constexpr size_t NAIL_POLISH = 1;
    static constexpr size_t BLUE = 0;
    static constexpr size_t ORANGE = 2;

    void Start(int level = 1) {
        const Orders orders =
            Orders::array({{{"colorType", "Blue"}, {"productType", "HeadPhone"}, {"orderCount", 1}},
                           {{"colorType", "Orange"}, {"productType", "NailPolish"}, {"orderCount", 1}}});
        WriteLevel(1, orders);
        WriteLevel(2, orders);
        PrefManager::SetLevel(level);
        ChoosingSceneSettings settings;
        settings.kinds = {ProductType::HeadPhone, ProductType::NailPolish, ProductType::Ring};
        settings.withTutorial = true;
        scene_.Register(settings);
        SceneManager::LoadScene("Choosing");
        Engine::Frame(FRAME);
        completions_ = 0;
        ActionManager::ProductChoisingComplated += [this] { ++completions_; };
        if (scene_.tutorial == nullptr || TutorialController::Instance() == nullptr) return;

        // As on the real panel, the groups take turns in one place, so a hidden group's chooser lies
        // under the shown group's chooser of the same colour. Everything sits on the panel's middle
        // line, which stays put while the panel unfolds upwards and downwards.
        for (ProductsGroup* group : scene_.groups) {
            for (size_t colour = 0; colour < 4; ++colour) {
                group->productsChoiserList[colour]->transform().SetLocalPosition(
                    {static_cast<float>(colour), 0.0f, 0.0f});
            }
        }
        for (size_t tab = 0; tab < scene_.tabs.size(); ++tab) {
            scene_.tabs[tab]->transform().SetLocalPosition({static_cast<float>(tab), 0.0f, 2.0f});
        }
        scene_.undoButton->transform().SetLocalPosition({4.0f, 0.0f, -1.0f});
        scene_.tutorial->UIPoints = {&Point(At::FirstChooser), &Point(At::SecondTab),
                                     &Point(At::SecondChooser), &Point(At::FirstTab)};

        for (int frame = 0; frame < 600 && !scene_.canvas->productionPanel->ActiveSelf(); ++frame)
            Engine::Frame(FRAME);
        RunSeconds(1.5f);  // the hand has grown and gone to the first chooser
    }

    Transform& Point(At at) {
        switch (at) {
            case At::FirstChooser:
                return scene_.groups[HEADPHONES]->productsChoiserList[BLUE]->transform();
            case At::SecondTab:
                return scene_.tabs[NAIL_POLISH]->transform();
            case At::SecondChooser:
                return scene_.groups[NAIL_POLISH]->productsChoiserList[ORANGE]->transform();
            case At::FirstTab:
                return scene_.tabs[HEADPHONES]->transform();
            case At::Undo:
            case At::Table:
                break;
        }
        return scene_.undoButton->transform();
    }
    const Transform& Hand() { return *scene_.tutorial->tutorialHand; }

    ChoosingScene scene_;
    int completions_ = 0;
};

struct Action {
    enum Kind { Pick, Tab, Undo } kind;
    size_t index = 0;                             // the group of a pick, the tab of a tab press
    size_t colour = 0;                            // of a pick
    TutorialStep step = TutorialStep::PickFirst;  // stored afterwards
    At hand = At::FirstChooser;
    float seconds = 1.5f;  // before the next action
};
}  // namespace

TEST_F(Tutorial, TheStepFollowsWhatIsOnTheTableAndTheHandShowsTheTabBeforeAHiddenChooser) {
    using A = Action;
    using S = TutorialStep;
    constexpr size_t HP = HEADPHONES, NP = NAIL_POLISH;
    const struct {
        const char* name;
        std::vector<Action> actions;
    } cases[] = {
        {"the right picks in order",
         {{A::Pick, HP, BLUE, S::OpenSecondGroup, At::SecondTab},
          {A::Tab, NP, 0, S::PickSecond, At::SecondChooser},
          {A::Pick, NP, ORANGE, S::DragFirst, At::Table}}},
        {"a right pick undone",
         {{A::Pick, HP, BLUE, S::OpenSecondGroup, At::SecondTab},
          {A::Undo, 0, 0, S::PickFirst, At::FirstChooser}}},
        {"the first product picked twice, undone, then the level's slip goes on",
         {{A::Pick, HP, BLUE, S::OpenSecondGroup, At::SecondTab},
          {A::Pick, HP, BLUE, S::OpenSecondGroup, At::Undo},  // one too many: no step forward
          {A::Undo, 0, 0, S::OpenSecondGroup, At::SecondTab},
          {A::Tab, NP, 0, S::PickSecond, At::SecondChooser},
          {A::Pick, NP, ORANGE, S::DragFirst, At::Table}}},
        {"the right product out of order",
         {{A::Tab, NP, 0, S::PickFirst, At::FirstTab},
          {A::Pick, NP, ORANGE, S::PickFirst, At::Undo},
          {A::Undo, 0, 0, S::PickFirst, At::FirstTab},  // the first group is hidden: its tab first
          {A::Tab, HP, 0, S::PickFirst, At::FirstChooser},
          {A::Pick, HP, BLUE, S::OpenSecondGroup, At::SecondTab}}},
        {"undo after the second group opened",
         {{A::Pick, HP, BLUE, S::OpenSecondGroup, At::SecondTab},
          {A::Tab, NP, 0, S::PickSecond, At::SecondChooser},
          {A::Undo, 0, 0, S::PickFirst, At::FirstTab}}},
        {"a wrong pick in the second group",
         {{A::Pick, HP, BLUE, S::OpenSecondGroup, At::SecondTab},
          {A::Tab, NP, 0, S::PickSecond, At::SecondChooser},
          {A::Pick, NP, BLUE, S::PickSecond, At::Undo},
          {A::Undo, 0, 0, S::PickSecond, At::SecondChooser},
          {A::Pick, NP, ORANGE, S::DragFirst, At::Table}}},
        {"an undo in the moment before choosing ends brings the hand back from the table",
         {{A::Pick, HP, BLUE, S::OpenSecondGroup, At::SecondTab},
          {A::Tab, NP, 0, S::PickSecond, At::SecondChooser},
          {A::Pick, NP, ORANGE, S::DragFirst, At::Table, 0.0f},
          {A::Undo, 0, 0, S::PickSecond, At::SecondChooser}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Start();
        ASSERT_NE(TutorialController::Instance(), nullptr);
        for (size_t i = 0; i < c.actions.size(); ++i) {
            const Action& action = c.actions[i];
            SCOPED_TRACE("action " + std::to_string(i + 1));
            switch (action.kind) {
                case A::Pick:
                    ASSERT_TRUE(scene_.groups[action.index]
                                    ->productsChoiserList[action.colour]
                                    ->productChoiserButton->Click());
                    break;
                case A::Tab:
                    ASSERT_TRUE(scene_.tabs[action.index]->groupButton->Click());
                    break;
                case A::Undo:
                    ASSERT_TRUE(scene_.undoButton->undoButton->Click());
                    break;
            }
            RunSeconds(action.seconds);
            EXPECT_EQ(TutorialController::StoredStep(), action.step);
            if (action.hand != At::Table) {
                EXPECT_LT(glm::distance(Hand().Position(), Point(action.hand).Position()), 0.01f)
                    << "not at " << Name(action.hand);
            }
        }
        // Every case that ends on the table has the two ordered products there and ends choosing.
        EXPECT_EQ(completions_, c.actions.back().hand == At::Table ? 1 : 0);
    }
}

TEST_F(Tutorial, AWinEndsItForGoodWhateverTheStep) {
    for (const TutorialStep step :
         {TutorialStep::PickFirst, TutorialStep::DragFirst, TutorialStep::TapMoney}) {
        SCOPED_TRACE(static_cast<int>(step));
        TearDown();
        SetUp();
        Start();
        ASSERT_NE(TutorialController::Instance(), nullptr);
        TutorialController::StoreStep(step);
        ActionManager::CollectAllMonies.Invoke();
        RunSeconds(2.5f);  // the money flies, the payout, then the win
        EXPECT_EQ(TutorialController::StoredStep(), TutorialStep::Finished);
        EXPECT_EQ(TutorialController::Instance(), nullptr);
    }
}

TEST_F(Tutorial, ALoadStartsItOverUnlessItIsDoneOrALevelWasWon) {
    const struct {
        int level;
        int32_t stored;  // as the preference store holds it; -1: nothing stored
        int32_t after;
        bool guides;
    } cases[] = {
        {1, -1, 0, true},
        {1, 4, 0, true},  // closed during the drag steps: from the first pick again
        {1, 7, 7, false},
        {2, 3, 7, false},  // a level was won, so the tutorial's level is behind the player
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", step " + std::to_string(c.stored));
        TearDown();
        SetUp();
        if (c.stored >= 0) PrefManager::ChangeTutorialIndex(c.stored);
        Start(c.level);
        EXPECT_EQ(PrefManager::GetTutorialIndex(), c.after);
        EXPECT_EQ(TutorialController::Instance() != nullptr, c.guides);
    }
}

TEST_F(Tutorial, DragStepsCountProductsIntoTheBoxUpToTheSwipe) {
    Start();
    TutorialController& tutorial = *TutorialController::Instance();
    TutorialController::StoreStep(TutorialStep::DragFirst);
    // A third entry (a product dropped in again) keeps the swipe.
    const TutorialStep expected[] = {TutorialStep::DragSecond, TutorialStep::Swipe, TutorialStep::Swipe};
    for (const TutorialStep step : expected) {
        tutorial.ProductInBox();
        EXPECT_EQ(TutorialController::StoredStep(), step);
    }
    ActionManager::OrderComplated.Invoke();
    EXPECT_EQ(TutorialController::StoredStep(), TutorialStep::TapMoney);
}
