// The autoplay bot playing carelessly, as the monkey hands it levels: it makes each of its mistakes,
// and its wrong picks and the extra picks of its double taps are taken back with Undo, so the box it
// packs is the one ordered.
#include <gtest/gtest.h>

#include "app/bot/AutoplayBot.h"
#include "game/screen/TutorialController.h"
#include "tests/support/GameTest.h"

namespace {
class CarelessBot : public GameTest {};
}  // namespace

TEST_F(CarelessBot, MakesEveryMistakeAndStillPacksTheOrders) {
    // Three free groups, two of each: room for every mistake on every level.
    WriteLevel(
        1, nlohmann::json::array({{{"colorType", "Blue"}, {"productType", "HeadPhone"}, {"orderCount", 2}},
                                  {{"colorType", "Orange"}, {"productType", "NailPolish"}, {"orderCount", 2}},
                                  {{"colorType", "Green"}, {"productType", "Lipstick"}, {"orderCount", 2}}}));
    TutorialController::StoreStep(TutorialStep::Finished);
    AutoplayBot bot(4, 0, AutoplayBot::Style::Careless, 5);
    SceneManager::LoadScene("Main");
    for (int frame = 0; frame < 60 * 60 * 4 && !bot.Done(); ++frame) {
        bot.BeforeFrame();
        Engine::Frame(FRAME);
    }
    const CarelessMoves& mistakes = bot.Mistakes();
    EXPECT_GT(mistakes.wrongPicks, 0);
    EXPECT_GT(mistakes.doubleTaps, 0);
    EXPECT_GT(mistakes.flapDrops, 0);
    EXPECT_GT(mistakes.stackDrops, 0);
    ASSERT_FALSE(bot.Played().empty()) << bot.Failure();
    for (const PlayedLevel& level : bot.Played())
        EXPECT_EQ(level.result, "win") << "a careless pick was not undone";
}
