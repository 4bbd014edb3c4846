// Whole levels of the real scene "Main", played through the real input path.
#include <gtest/gtest.h>

#include <array>

#include "app/bot/AutoplayBot.h"
#include "app/bot/SceneQueries.h"
#include "content/BoxStyleRows.h"
#include "content/ProductKinds.h"
#include "content/look/BoxStyleLooks.h"
#include "game/persistence/PrefManager.h"
#include "game/production/ProductChoiser.h"
#include "game/production/ProductsActiveButton.h"
#include "game/production/ProductsGroup.h"
#include "game/production/UndoButton.h"
#include "game/screen/CanvasManager.h"
#include "game/screen/StyleShop.h"
#include "game/screen/TutorialController.h"
#include "game/table/Box.h"
#include "game/table/BoxLook.h"
#include "game/table/GameProduct.h"
#include "game/table/Money.h"
#include "game/table/ProductManager.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/support/GameTest.h"
#include "tests/support/LevelEconomy.h"

namespace {
// Plays levels of Main from the first pick to the win panel, partly by an autoplay bot and partly
// by a scripted pointer that taps and drags as a player would. Tests that need a particular start
// store the tutorial step, level, money or box style before LoadMain, so that the scene comes up
// with them. Play and RunUntil then advance frames up to a limit in game time, and the outcome is
// read from the bot's records, the stored progress and the live scene. PackSealAndCollect covers
// the packing phase by hand and expects the ordered products to be on the table already.
class WholeGame : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Assets::SetRoot(PACKLINE_ASSETS_DIR);
    }
    // Plays until the bot is done; at most `seconds` of game time.
    void Play(AutoplayBot& bot, float seconds) {
        // The limit is counted in frames at 60 a second, so 60 seconds allow 3600. BeforeFrame
        // comes first so that the bot acts ahead of the frame that answers it.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && !bot.Done(); ++frame) {
            bot.BeforeFrame();
            Engine::Frame(FRAME);
        }
        ASSERT_TRUE(bot.Done()) << "the bot had not finished";
        ASSERT_EQ(bot.Failure(), "");
    }
    static glm::vec2 CentreOf(const Button& button) {
        std::array<glm::vec2, 4> corners{};
        EXPECT_TRUE(InputSystem::ScreenCorners(button, corners));
        return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    }
    // The argument true brings in inactive buttons as well, so callers that care only about
    // visible ones must filter the list.
    static std::vector<Button*> PanelButtons() {
        return CanvasManager::Instance()->productionPanel->GetComponentsInChildren<Button>(true);
    }
    // Taps a button and lets the game answer.
    void TapAndWait(ScriptedPointer& pointer, const Button* button, float seconds = 1.0f) {
        // ASSERT leaves only this helper, not the calling test; it keeps a null button from being
        // dereferenced in the next line.
        ASSERT_NE(button, nullptr);
        pointer.Tap(CentreOf(*button));
        RunSeconds(seconds);
    }
    // Runs frames until `condition` holds, at most `seconds` of game time.
    template <class Condition>
    bool RunUntil(Condition condition, float seconds) {
        // The loop stops as soon as the condition holds, and the return tests it again, so success
        // in the very last frame is not reported as a timeout.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && !condition(); ++frame)
            Engine::Frame(FRAME);
        return condition();
    }
    // The packing phase by hand, as the bot plays it: every product dragged into the box, the tape
    // swiped across, the money tapped, and the win panel's button pressed.
    void PackSealAndCollect(ScriptedPointer& pointer) {
        ProductManager& table = *ProductManager::Instance();
        Box& box = *table.box;
        // The box grows to its default scale; 99 percent is accepted because an animated scale
        // need not land exactly on the final value. Dragging starts only after that, when the drop
        // places no longer shift with the growing box.
        ASSERT_TRUE(
            RunUntil([&] { return box.transform().LocalScale().x > 0.99f * box.defaultScale.x; }, 3.0f));
        RunSeconds(0.5f);
        // A product that missed the box is picked up again in the next pass. Once all of them are
        // in, the remaining passes skip every product and run no frames.
        for (int attempt = 0; attempt < 6; ++attempt) {
            for (const Ref<GameProduct>& product : table.Products()) {
                if (!product || product->InBox()) continue;
                // Both points are worked out anew for each product, because the camera projection
                // needs current positions and an earlier drop may have taken a place in the box.
                const glm::vec3 from = Camera::Main()->WorldToScreenPoint(product->transform().Position());
                const glm::vec3 to =
                    Camera::Main()->WorldToScreenPoint(SceneQueries::FreeDropPlace(box, table));
                const glm::vec2 start{from.x, from.y};
                const glm::vec2 end{to.x, to.y};
                pointer.Press(start);
                // Twenty-five even moves along a straight line: from (100,100) to (300,600), step
                // 5 is at (140,200) and step 25 at the end point.
                for (int step = 1; step <= 25; ++step)
                    pointer.MoveTo(start + (end - start) * (static_cast<float>(step) / 25.0f));
                for (int hold = 0; hold < 35; ++hold) pointer.MoveTo(end);  // the product catches up
                pointer.Release();
                // The whole gesture has to be played before the next product is handled; the 45
                // frames after it let the dropped product settle.
                RunUntil([&] { return pointer.Done(); }, 5.0f);
                RunFrames(45);
            }
        }
        // The same flag is read twice: it turns true when the box is ready for the tape and false
        // again once the tape has sealed it.
        ASSERT_TRUE(RunUntil([&] { return box.canTouch; }, 4.0f)) << "the box never closed";
        const glm::vec2 swipeStart{static_cast<float>(Screen::Width()) * 0.2f,
                                   static_cast<float>(Screen::Height()) * 0.5f};
        pointer.Press(swipeStart);
        // Forty moves of 14 pixels carry the swipe 560 pixels to the right. On a screen 1000
        // pixels wide it would go from 200 to 760.
        for (int step = 1; step <= 40; ++step)
            pointer.MoveTo(swipeStart + glm::vec2(14.0f * static_cast<float>(step), 0.0f));
        pointer.Release();
        ASSERT_TRUE(RunUntil([&] { return !box.canTouch; }, 3.0f)) << "the tape would not seal";
        // An empty list has no front, so the money must exist before its position is read. The
        // position is taken after the half second, so that the tap lands where the money is by
        // then.
        ASSERT_TRUE(RunUntil([&] { return !table.Monies().empty(); }, 6.0f)) << "no money came";
        RunSeconds(0.5f);
        const glm::vec3 money =
            Camera::Main()->WorldToScreenPoint(table.Monies().front()->transform().Position());
        pointer.Tap({money.x, money.y});
        CanvasManager& hud = *CanvasManager::Instance();
        ASSERT_TRUE(RunUntil([&] { return SceneQueries::PanelOpen(hud.gameWinPanel); }, 6.0f))
            << "the level was never won";
    }
};
}  // namespace

TEST_F(WholeGame, FirstLevelFollowsTheTutorialAndAWrongPickIsSteeredToUndo) {
    LoadMain();
    ASSERT_NE(TutorialController::Instance(), nullptr);
    for (int frame = 0;
         frame < 600 && CanvasManager::Instance()->productionPanel->transform().LocalScale().y < 0.99f;
         ++frame) {
        Engine::Frame(FRAME);
    }
    RunSeconds(2.0f);  // the hand has reached the first chooser and pulses there
    {
        // The block ends this pointer's life before the bot starts to play, so the two do not
        // drive the input together.
        ScriptedPointer pointer;
        // The tutorial asks for the blue headphone; the player taps the green one.
        ProductsGroup* headphones = SceneManager::ActiveScene().FindObjectsOfType<ProductsGroup>().front();
        pointer.Tap(CentreOf(*headphones->productsChoiserList[1]->productChoiserButton));
        RunFrames(3);
        // A wrong pick must not move the tutorial on, neither in the stored step nor in the
        // running controller.
        EXPECT_EQ(TutorialController::StoredStep(), TutorialStep::PickFirst);
        EXPECT_EQ(TutorialController::Instance()->lastStepIndex, 0);
        for (Button* button : PanelButtons()) {
            // Only buttons the player can see have to be disabled while the tutorial waits for
            // Undo.
            if (button->gameObject().ActiveInHierarchy()) {
                EXPECT_FALSE(button->Enabled()) << button->gameObject().Name();
            }
        }
        RunSeconds(1.5f);
        const Transform& hand = *TutorialController::Instance()->tutorialHand;
        const Transform& undo = CanvasManager::Instance()->undoButton->transform();
        // The hand had 1.5 seconds to travel from the chooser to the Undo button.
        EXPECT_LT(glm::distance(hand.Position(), undo.Position()), 0.05f);

        pointer.Tap(CentreOf(*CanvasManager::Instance()->undoButton->GetComponent<Button>()));
        RunSeconds(0.5f);
        // After Undo the whole panel answers again, hidden buttons included, and the step is still
        // the first pick.
        for (Button* button : PanelButtons()) EXPECT_TRUE(button->Enabled()) << button->gameObject().Name();
        EXPECT_EQ(TutorialController::StoredStep(), TutorialStep::PickFirst);
    }
    AutoplayBot bot(1);
    Play(bot, 60.0f);
    ASSERT_EQ(bot.Played().size(), 1u);
    EXPECT_EQ(bot.Played()[0].result, "win");
    EXPECT_EQ(PrefManager::GetTutorialIndex(), 7);  // Finished, as the store keeps it
    // The balance is exactly one payout, so the wrong pick and its Undo cost nothing.
    EXPECT_FLOAT_EQ(PrefManager::GetMoney(), economy::Payout(1));
    RunFrames(2);
    EXPECT_EQ(TutorialController::Instance(), nullptr);  // never shown again
    EXPECT_EQ(PrefManager::GetLevel(), 2);
}

TEST_F(WholeGame, TheTutorialSlipOnTheFirstLevelStillEndsTheTutorialAndTheNextLevelPlays) {
    LoadMain();
    ASSERT_NE(TutorialController::Instance(), nullptr);
    CanvasManager& hud = *CanvasManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return hud.productionPanel->transform().LocalScale().y > 0.99f; }, 10.0f));
    RunSeconds(1.0f);
    {
        ScriptedPointer pointer;
        const std::vector<ProductsGroup*> groups =
            SceneManager::ActiveScene().FindObjectsOfType<ProductsGroup>();
        // The groups are taken by position in the list; the assertion on the type below guards the
        // second one.
        const ProductsGroup* headphones = groups[0];
        const ProductsGroup* nailPolish = groups[1];
        ASSERT_EQ(nailPolish->productGroupType, ProductType::NailPolish);
        const Button* blueHeadphone = headphones->productsChoiserList[0]->productChoiserButton.Get();
        // Two blue headphones are picked and one is undone, which leaves one. With the orange nail
        // polish the table then holds the two products of the order.
        TapAndWait(pointer, blueHeadphone);
        TapAndWait(pointer, blueHeadphone);
        TapAndWait(pointer, hud.undoButton->GetComponent<Button>());
        TapAndWait(pointer, SceneQueries::TabOf(ProductType::NailPolish)->groupButton.Get());
        TapAndWait(pointer, nailPolish->productsChoiserList[2]->productChoiserButton.Get());  // orange
        // Both ordered products are on the table.
        EXPECT_EQ(TutorialController::StoredStep(), TutorialStep::DragFirst);
        PackSealAndCollect(pointer);
        // The tutorial has to be finished by the time the level is won, before the button that
        // leads to the next level is tapped.
        EXPECT_EQ(TutorialController::StoredStep(), TutorialStep::Finished);
        TapAndWait(pointer, SceneQueries::EndButton(hud.gameWinPanel));
    }
    EXPECT_EQ(PrefManager::GetLevel(), 2);
    EXPECT_EQ(TutorialController::Instance(), nullptr);
    AutoplayBot bot(1);
    Play(bot, 60.0f);
    ASSERT_EQ(bot.Played().size(), 1u);
    EXPECT_EQ(bot.Played()[0].level, 2);
    EXPECT_EQ(bot.Played()[0].result, "win");
    EXPECT_EQ(TutorialController::StoredStep(), TutorialStep::Finished);
}

TEST_F(WholeGame, WrongBoxFailsAndRetryPlaysTheSameLevelAgain) {
    TutorialController::StoreStep(TutorialStep::Finished);
    PrefManager::SetLevel(2);
    LoadMain();
    // Two levels are played, the first of them packed wrong. The failed one does not advance the
    // level, so the second record shows level 2 again.
    AutoplayBot bot(2, 1);
    Play(bot, 120.0f);
    ASSERT_EQ(bot.Played().size(), 2u);
    EXPECT_EQ(bot.Played()[0].result, "fail");
    EXPECT_EQ(bot.Played()[0].balance, 0.0f);
    EXPECT_EQ(bot.Played()[1].level, 2);
    EXPECT_EQ(bot.Played()[1].asset, 2);
    EXPECT_EQ(bot.Played()[1].result, "win");
    // One payout for two plays: the failed box earned nothing.
    EXPECT_FLOAT_EQ(PrefManager::GetMoney(), economy::Payout(2));
    EXPECT_EQ(PrefManager::GetLevel(), 3);
}

TEST_F(WholeGame, ProgressSurvivesARelaunch) {
    TutorialController::StoreStep(TutorialStep::Finished);
    PrefManager::SetLevel(4);
    PrefManager::SetMoney(100.0f);
    LoadMain();
    AutoplayBot first(1);
    Play(first, 60.0f);  // level 4 needs the first locked group: it is bought
    // The tab price is taken off once. With a payout of 60 and a price of 90, for example, 100
    // would become 70.
    const float balance = 100.0f + economy::Payout(4) - ProductKinds::Of(ProductType::Necklace).tabPrice;
    EXPECT_FLOAT_EQ(PrefManager::GetMoney(), balance);

    // A relaunch: everything in memory is gone; only the data folder is left.
    Engine::Reset();
    ActionManager::ClearActionManagerData();
    // Reloading the preferences makes the checks below read what was saved to the data folder, not
    // values still held in memory.
    PlayerPrefs::Reload();
    LoadMain();
    EXPECT_EQ(PrefManager::GetLevel(), 5);
    EXPECT_EQ(CanvasManager::Instance()->levelText->Text(), "Level 5");
    AutoplayBot second(1);
    Play(second, 60.0f);  // level 5 needs the same group again: no second purchase
    // If the purchase had not been saved, the tab price would be taken off a second time here.
    EXPECT_FLOAT_EQ(PrefManager::GetMoney(), balance + economy::Payout(5));
}

TEST_F(WholeGame, OnceEveryTabIsBoughtTheWinPanelOffersStylesWhichTheBotNeverBuys) {
    TutorialController::StoreStep(TutorialStep::Finished);
    PrefManager::SetLevel(4);
    // Unlocking each tab up front leaves nothing to buy but styles, which is when the win panel
    // offers them.
    for (int32_t tab = 0; tab < static_cast<int32_t>(ProductKinds::COUNT); ++tab)
        PrefManager::SetTabUnlocked(tab);
    constexpr float RICH = 100000.0f;
    PrefManager::SetMoney(RICH);
    LoadMain();
    AutoplayBot bot(2);
    // The offer is visible only for part of the run, so one sighting in any frame is remembered.
    // This is why the loop is written out here instead of calling Play.
    bool offered = false;
    for (int frame = 0; frame < 120 * 60 && !bot.Done(); ++frame) {
        bot.BeforeFrame();
        Engine::Frame(FRAME);
        // Looked up again in each frame, because a pointer kept from one level could outlive its
        // scene when the next is loaded.
        const StyleShop* shop = SceneManager::ActiveScene().FindObjectOfType<StyleShop>(true);
        offered = offered || (shop != nullptr && shop->row && shop->row->ActiveInHierarchy());
    }
    ASSERT_TRUE(bot.Done());
    ASSERT_EQ(bot.Failure(), "");
    EXPECT_TRUE(offered);
    // The balance holds the starting money and two payouts and nothing less, so no style was paid
    // for.
    EXPECT_FLOAT_EQ(PrefManager::GetMoney(), RICH + economy::Payout(4) + economy::Payout(5));
    for (int32_t style = 0; style < static_cast<int32_t>(BoxStyleRows::COUNT); ++style)
        EXPECT_FALSE(PrefManager::IsBoxStyleOwned(style)) << style;
}

TEST_F(WholeGame, TheBoxWearsTheStyleOfTheGameDataFile) {
    TutorialController::StoreStep(TutorialStep::Finished);
    PrefManager::SetBoxStyleOwned(3);
    // The two raw strings join into one JSON text. It is written before LoadMain because the style
    // is expected on the box as soon as the scene is up.
    storagetest::WriteText(
        DataFolder::Path() / "GameData.json",
        R"({"playerData": {}, "purchasedProductsIndex": [0, 1, 2], "ownedBoxStyles": [3], )"
        R"("boxStyle": 3})");
    LoadMain();
    const BoxLook* look = ProductManager::Instance()->box->gameObject().GetComponent<BoxLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->WornStyle(), 3);
    // A loop over an empty list would pass without checking a single part, hence this assertion
    // and the one for the tape.
    ASSERT_FALSE(look->cardParts.empty());
    for (const Ref<MeshRenderer>& part : look->cardParts)
        EXPECT_EQ(part->GetMaterial(), StyleMaterials(3).card);
    // The mesh check below makes sense only for a style with striped tape, so the row is checked
    // first.
    ASSERT_TRUE(BoxStyleRows::ROWS[3].stripedTape);
    ASSERT_FALSE(look->tapeParts.empty());
    for (const Ref<MeshRenderer>& part : look->tapeParts) EXPECT_EQ(part->GetMesh(), StripedTapeMesh());
    ASSERT_FALSE(look->styles[3].pattern.empty());  // built once worn
    for (const Ref<GameObject>& piece : look->styles[3].pattern) EXPECT_TRUE(piece->ActiveSelf());
    EXPECT_TRUE(look->styles[2].pattern.empty());  // never worn, never built
}
