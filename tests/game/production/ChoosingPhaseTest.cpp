// The choosing phase: choosers and groups, order matching, undo, tabs, the order list and the HUD.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/persistence/PrefManager.h"
#include "game/production/ColourSymbols.h"
#include "game/util/EnumExtension.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "tests/support/ChoosingScene.h"

namespace {
using Orders = nlohmann::json;

// Builds one entry of a level's order list in the form WriteLevel takes. Colour and kind are given
// by name, as text, not by number.
Orders Order(int count, const char* colour, const char* kind) {
    return {{"colorType", colour}, {"productType", kind}, {"orderCount", count}};
}

// The defaulted comparison lets EXPECT_EQ check kind and colour together.
struct Pick {
    ProductType kind;
    LevelOrderColorType colour;
    bool operator==(const Pick&) const = default;
};

// Loads a choosing scene with given orders and records what it reports through ActionManager:
// picks, the material of the last pick and the number of completions. A test calls Start, then
// usually TypeOut, and only then presses choosers, because the production panel stays hidden until
// the order list has been typed.
class ChoosingPhase : public GameTest {
protected:
    void Start(const Orders& orders, ChoosingSceneSettings settings = {}) {
        Assets::ClearCache();  // a test may rewrite the level between loads
        // The level and the scene must both be in place before LoadScene, which builds from them.
        // The handlers are added after the first frame, so they record only what the test itself
        // sets off.
        WriteLevel(1, orders);
        settings_ = settings;
        scene_.Register(settings);
        SceneManager::LoadScene("Choosing");
        Engine::Frame(FRAME);
        ActionManager::ProductChoised +=
            [this](ProductType kind, LevelOrderColorType colour, Material* material) {
                picks_.push_back({kind, colour});
                lastMaterial_ = material;
            };
        ActionManager::ProductChoisingComplated += [this] { ++completions_; };
    }
    // Runs until the order list has typed itself out and the HUD has opened the production panel.
    void TypeOut() {
        // The typing time depends on the length of the list, so this waits for the panel and not
        // for a fixed time. The limit of 600 frames turns a panel that never opens into a failure
        // instead of an endless loop.
        for (int frame = 0; frame < 600 && !scene_.canvas->productionPanel->ActiveSelf(); ++frame)
            Engine::Frame(FRAME);
        ASSERT_TRUE(scene_.canvas->productionPanel->ActiveSelf());
        Engine::Frame(FRAME);  // the panel's components have their first frame now that it shows
    }
    // Group 0 offers lipsticks and group 1 rings by default. The colour index follows the colour
    // numbers: 0 blue, 1 green, 2 orange, 3 yellow.
    ProductChoiser* Chooser(size_t group, size_t colour) {
        return scene_.groups[group]->productsChoiserList[colour].Get();
    }
    // Shows the chooser's group first: a hidden button takes no press.
    void Press(size_t group, size_t colour) {
        scene_.groups[group]->GroupActive(true);
        Chooser(group, colour)->productChoiserButton->Click();
    }
    // Looks at the parent that holds the choosers, which is what a group switches on and off.
    bool Shown(size_t group) { return scene_.groups[group]->productsParent->gameObject().ActiveSelf(); }
    int ProductsOnTable() {
        int count = 0;
        // Counts live products only: a reference whose product has been destroyed reads as empty
        // and adds nothing.
        for (const auto& product : scene_.productManager->Products()) count += product ? 1 : 0;
        return count;
    }

    ChoosingScene scene_;
    ChoosingSceneSettings settings_;
    std::vector<Pick> picks_;
    Material* lastMaterial_ = nullptr;
    int completions_ = 0;
};
}  // namespace

TEST_F(ChoosingPhase, ChooserPicksItsKindInItsColourWithThatColoursMaterial) {
    // Five ordered pieces keep choosing open while the groups give one pick each. A pick need not
    // match an order: green ones are reported here although only blue rings are wanted.
    Start(Orders::array({Order(5, "Blue", "Ring")}));
    TypeOut();
    for (size_t group = 0; group < scene_.groups.size(); ++group) {
        scene_.groups[group]->GroupActive(true);
        Press(group, 1);
        ASSERT_EQ(picks_.size(), group + 1);
        EXPECT_EQ(picks_.back(), (Pick{settings_.kinds[group], LevelOrderColorType::Green}));
        EXPECT_EQ(lastMaterial_, scene_.materials.productMaterials[1].get());
    }
    const Transform* picture = Chooser(1, 2)->transform().GetChild(0);
    ASSERT_NE(picture, nullptr);
    // The scene's pictures get wider with the number of their kind: kind 2 would be 0.7 wide. A
    // picture taken from the wrong kind therefore fails on its width as well as on its sprite.
    const float width = 0.5f + 0.1f * static_cast<float>(settings_.kinds[1]);
    EXPECT_EQ(picture->LocalPosition(), glm::vec3(0.0f, 0.0f, -20.0f));
    EXPECT_NEAR(picture->LocalScale().x, width, 1e-6f);
    EXPECT_NEAR(picture->LocalScale().y, 0.6f, 1e-6f);
    EXPECT_EQ(picture->LocalScale().z, 0.0f);
    EXPECT_EQ(picture->gameObject().GetComponent<SpriteRenderer>()->GetSprite(),
              scene_.materials.productSprites[static_cast<size_t>(settings_.kinds[1])].sprites[2].get());
}

TEST_F(ChoosingPhase, GroupsSwitchThroughTheHubAndHiddenChoosersWorkOnceShown) {
    Start(Orders::array({Order(9, "Blue", "Ring")}));
    TypeOut();
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(2));
    EXPECT_EQ(ActionManager::ActiveProductsGroup.Invoke(), scene_.groups[0]);

    // Groups are chosen by the kind they offer, not by their index. Showing one hides the one
    // shown before.
    ActionManager::ChangeActiveGroup.Invoke(settings_.kinds[2]);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(2));
    EXPECT_EQ(ActionManager::ActiveProductsGroup.Invoke(), scene_.groups[2]);
    // No frame runs between the switch and this press, so a chooser that was hidden since the load
    // has to work as soon as its group shows.
    Press(2, 3);
    ASSERT_FALSE(picks_.empty());
    EXPECT_EQ(picks_.back(), (Pick{settings_.kinds[2], LevelOrderColorType::Yellow}));

    ActionManager::ChangeActiveGroup.Invoke(ProductType::Laptop);  // no group offers it
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Shown(0));
    ActionManager::ChangeActiveGroup.Invoke(settings_.kinds[2]);  // the shown group stays shown
    EXPECT_TRUE(Shown(2));
}

TEST_F(ChoosingPhase, ChoosingEndsExactlyOnTheLastPickAndChoosersThenGiveNothing) {
    // The orders add up to 2 + 1 = 3 pieces, so the third pick ends choosing whatever it is. None
    // of the three picks below matches an order.
    Start(Orders::array({Order(2, "Blue", "Lipstick"), Order(1, "Green", "Ring")}));
    TypeOut();
    Press(0, 3);
    Press(0, 3);
    EXPECT_EQ(completions_, 0);
    Press(0, 2);  // wrong, but the count decides without a tutorial
    EXPECT_EQ(completions_, 1);
    // Tries the choosers of all groups after the end. The number of picks stays at 3 and the
    // completion is not raised a second time.
    for (size_t group = 0; group < scene_.groups.size(); ++group) {
        scene_.groups[group]->GroupActive(true);
        for (size_t colour = 0; colour < 4; ++colour) Press(group, colour);
    }
    EXPECT_EQ(picks_.size(), 3u);
    EXPECT_EQ(completions_, 1);
}

TEST_F(ChoosingPhase, APickSquashesItsChooserWhichSpringsBack) {
    // Two pieces are ordered, so the first pick leaves choosing open and the second, further down,
    // is the last one.
    Start(Orders::array({Order(1, "Blue", "Lipstick"), Order(1, "Green", "Lipstick")}));
    TypeOut();
    Transform& button = Chooser(0, 1)->transform();
    const glm::vec3 rest = button.LocalScale();
    Press(0, 1);
    // Stops at the deepest point of the squash, where the button is over a tenth lower and over a
    // twentieth wider than at rest.
    RunSeconds(ProductChoiser::SQUASH_DOWN_SECONDS);
    EXPECT_LT(button.LocalScale().y, rest.y * 0.9f) << "lower";
    EXPECT_GT(button.LocalScale().x, rest.x * 1.05f) << "and wider";
    RunSeconds(ProductChoiser::SQUASH_SECONDS + 0.05f);
    // The comparison is exact: the tween has to end on the very scale it began with, or repeated
    // presses would slowly deform the button.
    EXPECT_EQ(button.LocalScale(), rest);
    EXPECT_EQ(Chooser(0, 2)->transform().LocalScale(), rest) << "only the pressed chooser squashes";

    // The last pick squashes its chooser too; after it, a press gives nothing and nothing moves.
    Press(0, 0);
    // Lets the squash of the last pick finish, so that the next comparison sees only what the
    // extra press does.
    RunSeconds(0.3f);
    Press(0, 0);
    EXPECT_EQ(Chooser(0, 0)->transform().LocalScale(), rest);
}

TEST_F(ChoosingPhase, UndoTakesBackTheEarliestMatchingPickAndCountsOnlyRealRemovals) {
    Start(Orders::array({Order(4, "Blue", "Ring")}));
    TypeOut();
    scene_.undoButton->undoButton->Click();  // before any pick: a blue headphone, of which there is none
    EXPECT_EQ(scene_.choosing->productChoisedCount, 0);

    Press(1, 0);  // blue ring
    Press(0, 1);  // green lipstick
    Press(1, 0);  // blue ring
    ASSERT_EQ(ProductsOnTable(), 3);
    // The pick remembered last is a blue ring, and undo removes the earliest product that matches
    // it. That is the first one on the table, not the one just added.
    GameProduct* firstRing = scene_.productManager->Products()[0].Get();
    scene_.undoButton->undoButton->Click();
    EXPECT_EQ(scene_.choosing->productChoisedCount, 2);
    ASSERT_EQ(ProductsOnTable(), 2);
    for (const auto& product : scene_.productManager->Products()) EXPECT_NE(product.Get(), firstRing);
    scene_.undoButton->undoButton->Click();  // the remembered pick stays: the other blue ring goes
    EXPECT_EQ(scene_.choosing->productChoisedCount, 1);
    ASSERT_EQ(ProductsOnTable(), 1);
    // The lipstick was second and is now first: the list closes up when a product is taken out.
    EXPECT_EQ(scene_.productManager->Products()[0]->ProductType(), ProductType::Lipstick);
    scene_.undoButton->undoButton->Click();  // none left
    EXPECT_EQ(scene_.choosing->productChoisedCount, 1);

    // No frame has run since the undo, so the ring still exists and the raw pointer can be turned
    // into a Ref. After the wait below that would be too late.
    Ref<GameProduct> gone(firstRing);
    RunSeconds(0.3f);  // shrinks away, then is destroyed
    EXPECT_FALSE(gone);
}

TEST_F(ChoosingPhase, WithATutorialTheTableIsCheckedATenthAfterTheLastPick) {
    // The same three pieces as in the case without a tutorial. Here reaching the count only starts
    // a check of the table, and choosing ends only if that check finds the orders filled.
    const Orders orders = Orders::array({Order(2, "Blue", "Lipstick"), Order(1, "Green", "Ring")});
    ChoosingSceneSettings withTutorial;
    withTutorial.withTutorial = true;

    Start(orders, withTutorial);
    TypeOut();
    Press(0, 0);
    Press(0, 0);
    scene_.groups[1]->GroupActive(true);
    Press(1, 0);  // a blue ring where a green one was ordered
    RunSeconds(0.2f);
    EXPECT_EQ(completions_, 0);
    // The check logs a line per order with the wanted and the found number. Two blue lipsticks
    // fill the first order; the blue ring counts nothing towards the green one, so choosing goes
    // on.
    EXPECT_EQ(Log::Count(LogLevel::Info, "levelOrder 2, Collected 2"), 1);
    EXPECT_EQ(Log::Count(LogLevel::Info, "levelOrder 1, Collected 0"), 1);

    // Takes back the blue ring, the last pick. The green ring then brings the table to three again
    // and starts a new check.
    scene_.undoButton->undoButton->Click();
    Press(1, 1);
    EXPECT_EQ(completions_, 0);
    // The delay of a tenth of a second runs out on the sixth frame: after five the completion must
    // still be missing.
    RunFrames(5);
    EXPECT_EQ(completions_, 0);
    RunFrames(1);
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(Log::Count(LogLevel::Info, "levelOrder 1, Collected 1"), 1);
}

TEST_F(ChoosingPhase, OrderListTypesItselfOutThenStartsTheLevel) {
    ChoosingSceneSettings slow;
    slow.typingDelay = 0.05f;
    Start(Orders::array({Order(3, "Orange", "NailPolish"), Order(1, "Blue", "Ring")}), slow);
    // The kind is written as separate words, and each line ends in a line break that takes a
    // typing step of its own.
    const std::string expected = "- 3x Orange Nail Polish\n- 1x Blue Ring\n";
    EXPECT_EQ(scene_.typewriter->fullText, expected);
    int starts = 0;
    GameManager::Instance()->GameStart += [&] { ++starts; };
    // (length + 1) steps of 0.05 s from the first frame.
    const float total = static_cast<float>(expected.size() + 1) * 0.05f;
    // The text has 39 characters, so typing takes 40 * 0.05 = 2.0 s. At 1.95 s it is complete but
    // the last step is still due; the 0.07 s after that carry it past the end.
    RunSeconds(total - 0.05f);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(scene_.typewriter->textComponent->Text(), expected);
    RunSeconds(0.07f);
    EXPECT_EQ(starts, 1);
}

TEST_F(ChoosingPhase, LongOrderListsGrowTheBackgroundByARowEach) {
    const struct {
        // Four orders fit the background of 600. From the fifth on each adds 170, so six orders
        // give 600 + 2 * 170 = 940.
        int orders;
        float growth;
    } cases[] = {{4, 0.0f}, {5, 170.0f}, {6, 340.0f}};
    const char* kinds[] = {"Ring", "Phone", "Lipstick", "Cream", "Laptop", "Necklace"};
    for (const auto& c : cases) {
        Orders orders = Orders::array();
        for (int i = 0; i < c.orders; ++i) orders.push_back(Order(1, "Blue", kinds[i]));
        // Loads the scene anew for each case. The background has its size after the first frame,
        // so nothing needs to be typed out.
        Start(orders);
        const RectTransform* background =
            scene_.typewriter->orderBackground->gameObject().GetComponent<RectTransform>();
        EXPECT_EQ(background->SizeDelta(), glm::vec2(800.0f, 600.0f + c.growth)) << c.orders;
    }
}

TEST_F(ChoosingPhase, ALineIsStruckWhileTheTableHoldsItsKindAndColourEnough) {
    // Two lipstick orders in different colours, a ring order, and a phone order that keeps the total
    // out of reach so that choosing goes on throughout.
    Start(Orders::array({Order(2, "Blue", "Lipstick"), Order(1, "Green", "Lipstick"),
                         Order(1, "Blue", "Ring"), Order(5, "Yellow", "Phone")}));
    TypeOut();
    const std::vector<std::string> lines{"- 2x Blue Lipstick", "- 1x Green Lipstick", "- 1x Blue Ring",
                                         "- 5x Yellow Phone"};
    enum class Act { Pick, Undo };
    // The steps build on each other, and struck holds the state of the four lines after the step.
    // An undo uses neither group nor colour: it goes by the last pick, here a blue lipstick, and
    // takes the blue ones from three to two to one.
    const struct {
        const char* what;
        Act act;
        size_t group, colour;
        std::vector<bool> struck;
    } steps[] = {
        {"a green ring is no blue ring", Act::Pick, 1, 1, {false, false, false, false}},
        {"a green lipstick fills the green order only", Act::Pick, 0, 1, {false, true, false, false}},
        {"one blue lipstick of two", Act::Pick, 0, 0, {false, true, false, false}},
        {"the second blue lipstick", Act::Pick, 0, 0, {true, true, false, false}},
        {"a third stays struck, tagged once", Act::Pick, 0, 0, {true, true, false, false}},
        {"undo leaves two blue ones", Act::Undo, 0, 0, {true, true, false, false}},
        {"undo below the count unstrikes", Act::Undo, 0, 0, {false, true, false, false}},
        {"the blue ring", Act::Pick, 1, 0, {false, true, true, false}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.act == Act::Pick) {
            Press(step.group, step.colour);
        } else {
            scene_.undoButton->undoButton->Click();
        }
        // Gives the list time to follow the change on the table before its text is read.
        RunSeconds(0.1f);
        std::string shown;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string expected = step.struck[i] ? "<s>" + lines[i] + "</s>" : lines[i];
            // The strike is kept in the stored line as well as in the shown text. The line break
            // stays outside the tags.
            EXPECT_EQ(scene_.typewriter->orders[i].order, expected);
            shown += expected + "\n";
        }
        EXPECT_EQ(scene_.typewriter->textComponent->Text(), shown);
    }
    EXPECT_EQ(completions_, 0);
}

TEST_F(ChoosingPhase, WithColourSymbolsEachLineShowsItsColoursShapeTypedAsOneLetter) {
    // Set before the load, so the lines are built with symbols and the typing time includes them.
    ColourSymbols::Store(true);
    ChoosingSceneSettings slow;
    slow.typingDelay = 0.05f;
    Start(Orders::array({Order(3, "Orange", "NailPolish"), Order(1, "Blue", "Ring"),
                         Order(2, "Green", "Phone"), Order(1, "Yellow", "Lipstick")}),
          slow);
    const std::string expected =
        "- 3x \u25A0 Orange Nail Polish\n- 1x \u25CF Blue Ring\n- 2x \u25B2 Green Phone\n"
        "- 1x \u25C6 Yellow Lipstick\n";
    EXPECT_EQ(scene_.typewriter->fullText, expected);
    int starts = 0;
    GameManager::Instance()->GameStart += [&] { ++starts; };
    // A symbol is one letter of the reveal however many bytes it takes: (letters + 1) steps.
    const size_t symbolBytes = 4 * (std::string("\u25A0").size() - 1);
    const float total = static_cast<float>(expected.size() - symbolBytes + 1) * 0.05f;
    RunSeconds(total - 0.05f);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(scene_.typewriter->textComponent->Text(), expected);
    RunSeconds(0.07f);
    EXPECT_EQ(starts, 1);
}

TEST_F(ChoosingPhase, TurningColourSymbolsOnOrOffRewritesTheLinesAtOnceKeepingTheirStrikes) {
    Start(Orders::array({Order(1, "Green", "Lipstick"), Order(5, "Yellow", "Phone")}));
    TypeOut();
    // Fills the first order, so its line is struck before the symbols are switched. The five
    // phones keep choosing open.
    Press(0, 1);
    RunSeconds(0.1f);
    const struct {
        bool on;
        const char* text;
    } steps[] = {
        {true, "<s>- 1x \u25B2 Green Lipstick</s>\n- 5x \u25C6 Yellow Phone\n"},
        {false, "<s>- 1x Green Lipstick</s>\n- 5x Yellow Phone\n"},
        {true, "<s>- 1x \u25B2 Green Lipstick</s>\n- 5x \u25C6 Yellow Phone\n"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.on);
        // Storing the setting is enough: the list picks it up within one frame. The symbol goes
        // inside the strike tags, and a line that was struck stays struck in both directions.
        ColourSymbols::Store(step.on);
        RunFrames(1);
        EXPECT_EQ(scene_.typewriter->textComponent->Text(), step.text);
    }
    // Strikes still follow the table: the undo unstrikes the line, symbol and all.
    scene_.undoButton->undoButton->Click();
    RunSeconds(0.1f);
    EXPECT_EQ(scene_.typewriter->textComponent->Text(),
              "- 1x \u25B2 Green Lipstick\n- 5x \u25C6 Yellow Phone\n");
}

TEST_F(ChoosingPhase, UndoTakesNothingBackOnceChoosingHasEnded) {
    Start(Orders::array({Order(1, "Blue", "Lipstick")}));
    TypeOut();
    Press(0, 0);
    ASSERT_EQ(completions_, 1);
    // The undo button is still folding away: a press on it must not take the packed product back.
    EXPECT_TRUE(scene_.undoButton->undoButton->Click());
    EXPECT_EQ(ProductsOnTable(), 1);
    EXPECT_EQ(scene_.choosing->productChoisedCount, 1);
}

TEST_F(ChoosingPhase, HudOpensThePanelOnStartAndFoldsItAwayWhenChoosingEnds) {
    Start(Orders::array({Order(1, "Blue", "Lipstick")}));
    CanvasManager& hud = *scene_.canvas;
    EXPECT_EQ(hud.levelText->Text(), "Level 1");
    EXPECT_EQ(hud.moneyText->Text(), "$0.0");
    EXPECT_FALSE(hud.productionPanel->ActiveSelf());
    EXPECT_FALSE(hud.undoButton->ActiveSelf());
    // The panel opens by unfolding in height, so it starts flat as well as inactive.
    EXPECT_EQ(hud.productionPanel->transform().LocalScale().y, 0.0f);

    TypeOut();
    EXPECT_TRUE(hud.productionPanel->ActiveSelf());
    EXPECT_TRUE(hud.undoButton->ActiveSelf());
    RunSeconds(0.4f);
    EXPECT_NEAR(hud.productionPanel->transform().LocalScale().y, 1.0f, 1e-5f);

    Press(0, 0);
    EXPECT_EQ(completions_, 1);
    // Choosing has ended, but the panel stays active while it folds away and is switched off only
    // at the end of that movement.
    EXPECT_TRUE(hud.productionPanel->ActiveSelf());
    RunSeconds(0.37f);
    EXPECT_FALSE(hud.productionPanel->ActiveSelf());
    EXPECT_FALSE(hud.undoButton->ActiveSelf());
    EXPECT_FALSE(hud.ordersPanel->ActiveSelf());
}

TEST_F(ChoosingPhase, FailShowsItsPanelAndDropsTheProductionPanelAtOnce) {
    Start(Orders::array({Order(1, "Blue", "Lipstick")}));
    // Raised by hand, since the order list is not typed out here.
    GameManager::Instance()->GameStart.Invoke();
    GameManager::Instance()->GameFail.Invoke();
    // No frame has run since the fail: the panel is dropped at once, without the folding seen when
    // choosing ends. The fail panel is active at once too, but grows to full size over the next
    // frames.
    EXPECT_FALSE(scene_.canvas->productionPanel->ActiveSelf());
    EXPECT_TRUE(scene_.canvas->gameFailPanel->ActiveSelf());
    RunSeconds(0.4f);
    EXPECT_NEAR(scene_.canvas->gameFailPanel->transform().LocalScale().x, 1.0f, 1e-5f);
}

TEST_F(ChoosingPhase, MoneyIsStoredAtOnceAndTheCounterCountsThroughWholeAmountsInTheMoneyText) {
    Start(Orders::array({Order(1, "Blue", "Lipstick")}));
    const struct {
        float stored;  // the balance before the change
        float change;
        // Left empty, a case is held only to the general rules further down: whole amounts, one
        // direction, within the two balances.
        std::vector<std::string> exactly;  // when set: every text the counter shows, in order
    } cases[] = {
        {18.0f, 2.0f, {"$18.0", "$19.0", "$20.0"}},
        {0.0f, 35.0f, {}},
        {18.0f, 2.5f, {"$18.0", "$19.0", "$20.0", "$20.5"}},  // never past the balance, then its cents
        {100.0f, -40.0f, {}},                                 // a purchase counts down the same way
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.stored) + " by " + std::to_string(c.change));
        // Writing the balance directly does not go through the counter, so the shown text is set
        // to the same amount by hand. The count then starts from there.
        PrefManager::SetMoney(c.stored);
        scene_.canvas->moneyText->SetText(EnumExtension::ToMoney(c.stored));
        ActionManager::SetMoney.Invoke(c.change);
        const float balance = c.stored + c.change;
        // Checked before any frame runs: the balance is stored in full while the counter has yet
        // to move.
        EXPECT_FLOAT_EQ(PrefManager::GetMoney(), balance);
        std::vector<std::string> shown{scene_.canvas->moneyText->Text()};
        for (int frame = 0; frame < 50; ++frame) {  // the count takes 0.7 s
            Engine::Frame(FRAME);
            // Keeps a text only when it differs from the one before, so frames without a change
            // add nothing and the list can be compared with the expected order.
            if (scene_.canvas->moneyText->Text() != shown.back())
                shown.push_back(scene_.canvas->moneyText->Text());
        }
        ASSERT_EQ(shown.back(), EnumExtension::ToMoney(PrefManager::GetMoney()));
        if (!c.exactly.empty()) {
            EXPECT_EQ(shown, c.exactly);
        }
        // On the way: whole amounts in the money text, one way only, between the two balances.
        EXPECT_GT(shown.size(), 2u);
        const float direction = c.change > 0.0f ? 1.0f : -1.0f;
        // Starts one step before the balance, so the first text, the old balance itself, passes
        // the strict comparison: 17 before 18 when counting up, 101 before 100 when counting down.
        float previous = c.stored - direction;
        // Leaves out the last text. It is the final balance, checked above, and may have cents, as
        // with $20.5.
        for (size_t i = 0; i + 1 < shown.size(); ++i) {
            // Drops the dollar sign, so "$19.0" reads as 19.
            const float value = std::stof(shown[i].substr(1));
            EXPECT_EQ(value, std::round(value)) << shown[i];
            EXPECT_EQ(shown[i], EnumExtension::ToMoney(value));
            EXPECT_GT((value - previous) * direction, 0.0f) << shown[i] << " after " << previous;
            // A purchase ends lower than it starts, so the limits are sorted first: 100 less 40
            // must stay between 60 and 100.
            EXPECT_GE(value, std::min(c.stored, balance));
            EXPECT_LE(value, std::max(c.stored, balance));
            previous = value;
        }
    }
}
