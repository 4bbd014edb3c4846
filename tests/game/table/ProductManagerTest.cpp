/*
 * Drives the product manager frame by frame from picking to payout. A parameterised suite drops
 * three picks into the box and checks the verdict, the marked products and the timing; two further
 * tests cover undo and the collecting of money. Each test builds a table from orders, picks, runs
 * time, then reads the manager and the lists fails, payouts and wins, whose entries carry their
 * time. Time advances in steps of FRAME, so delays are compared with a tolerance of one and a half
 * or two frames.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/persistence/PrefManager.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/tween/Tweens.h"
#include "tests/support/TableScene.h"

namespace {
using Choice = std::pair<ProductType, LevelOrderColorType>;
constexpr ProductType NAIL_POLISH = ProductType::NailPolish;
constexpr ProductType RING = ProductType::Ring;
constexpr LevelOrderColorType ORANGE = LevelOrderColorType::Orange;
constexpr LevelOrderColorType BLUE = LevelOrderColorType::Blue;
constexpr LevelOrderColorType GREEN = LevelOrderColorType::Green;

// One row of the box suite. The indices in `wrong` point into `picks` and must ascend, because the
// marks are compared as a sequence. A row can hold at most three picks, as the test has three drop
// offsets.
struct BoxCase {
    const char* name;
    std::vector<Choice> picks;  // also the order in which they go into the box
    bool matches;
    std::vector<size_t> wrong;  // the picks a wrong box marks
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BoxCase;
// without it a failure would print the row's raw bytes.
void PrintTo(const BoxCase& row, std::ostream* out) {
    *out << row.name;
}

// The level orders two orange nail polishes and one blue ring.
const std::vector<BoxCase> BOX_CASES = {
    {"ExactOrder", {{NAIL_POLISH, ORANGE}, {RING, BLUE}, {NAIL_POLISH, ORANGE}}, true, {}},
    {"ExactInAnotherOrder", {{RING, BLUE}, {NAIL_POLISH, ORANGE}, {NAIL_POLISH, ORANGE}}, true, {}},
    // The one that came after the order was full is the wrong one.
    {"OneTooManyOfAnOrderedPair",
     {{NAIL_POLISH, ORANGE}, {NAIL_POLISH, ORANGE}, {NAIL_POLISH, ORANGE}},
     false,
     {2}},
    {"OneTooFewOfAnOrderedPair", {{NAIL_POLISH, ORANGE}, {RING, BLUE}, {RING, BLUE}}, false, {2}},
    {"AnUnorderedColour", {{NAIL_POLISH, ORANGE}, {NAIL_POLISH, ORANGE}, {RING, GREEN}}, false, {2}},
    {"AnUnorderedProductFirst", {{RING, GREEN}, {NAIL_POLISH, ORANGE}, {RING, BLUE}}, false, {0}},
    {"TwoUnorderedProducts", {{RING, GREEN}, {NAIL_POLISH, ORANGE}, {NAIL_POLISH, GREEN}}, false, {0, 2}},
};

class BoxCheck : public TableScene, public ::testing::WithParamInterface<BoxCase> {};
}  // namespace

TEST_P(BoxCheck, ComparesWhenTheLastPickedProductIsInAndMarksTheWrongOnesBeforeFailing) {
    const BoxCase& row = GetParam();
    BuildTable({Order("Orange", "NailPolish", 2), Order("Blue", "Ring", 1)});
    std::vector<GameProduct*> picked;
    // Stays parallel to row.picks, so an index from row.wrong fits both.
    for (const Choice& pick : row.picks) picked.push_back(Pick(pick.first, pick.second));
    RunSeconds(0.5f);
    OpenBox();

    // One place per pick, so that they do not land on top of each other.
    const float offsets[] = {-0.35f, 0.0f, 0.35f};
    // Handles all but the last pick. Written as i + 1 < size because size() - 1 would wrap around
    // for an empty list.
    for (size_t i = 0; i + 1 < picked.size(); ++i) {
        DropIntoBox(*picked[i], offsets[i]);
        ASSERT_EQ(manager->inBoxProductCount, static_cast<int>(i + 1))
            << "product " << i << " did not land in the box";
        EXPECT_TRUE(fails.empty()) << "compared before the last product was in";
        EXPECT_FALSE(BoxIsClosing()) << "closed before the last product was in";
    }
    // The last one: the frame it is counted in decides the box.
    picked.back()->transform().SetPosition(BOX_POSITION + glm::vec3(0.0f, 1.6f, offsets[picked.size() - 1]));
    // Stops in the very frame the count is reached, so decidedAt is the moment of the verdict and
    // the marks are read before the fail delay has run. After 120 frames it gives up and the
    // assertion below reports it.
    for (int frame = 0; frame < 120 && manager->inBoxProductCount < static_cast<int>(picked.size()); ++frame)
        Engine::Frame(FRAME);
    ASSERT_EQ(manager->inBoxProductCount, static_cast<int>(picked.size()));
    const float decidedAt = Time::time();

    // A wrong box shows exactly its wrong products before the level fails.
    std::vector<GameProduct*> marked;
    for (const Ref<GameProduct>& product : manager->WrongMarked()) marked.push_back(product.Get());
    std::vector<GameProduct*> expected;
    // For the row with {0, 2} this expects the first and third pick, in that order.
    for (const size_t index : row.wrong) expected.push_back(picked[index]);
    EXPECT_EQ(marked, expected);
    EXPECT_TRUE(fails.empty()) << "the fail must wait for the marks to be seen";
    // Has to be long enough for either outcome: the close clip with its tape, or the delay before
    // the fail.
    RunSeconds(1.0f);
    if (row.matches) {
        EXPECT_TRUE(fails.empty());
        EXPECT_TRUE(BoxIsClosing());
        EXPECT_TRUE(box->tape->gameObject().ActiveSelf()) << "the close clip did not end in BoxClosed";
    } else {
        ASSERT_EQ(fails.size(), 1u);
        // Measured from the counting frame; a delay can only end on a frame, hence the tolerance.
        EXPECT_NEAR(fails[0].time - decidedAt, ProductManager::FAIL_PANEL_DELAY_SECONDS, 1.5f * FRAME);
        EXPECT_FALSE(BoxIsClosing());
        EXPECT_FALSE(box->tape->gameObject().ActiveSelf());
    }
    EXPECT_EQ(box->products.size(), picked.size());
}

INSTANTIATE_TEST_SUITE_P(ProductManager, BoxCheck, ::testing::ValuesIn(BOX_CASES),
                         [](const ::testing::TestParamInfo<BoxCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique, which binds the names in BOX_CASES.
                             return std::string(info.param.name);
                         });

using ProductManagerTest = TableScene;

TEST_F(ProductManagerTest, UndoTakesBackTheEarliestMatchingPickAndShrinksItAway) {
    BuildTable({Order("Orange", "NailPolish", 2), Order("Blue", "Ring", 1)});
    // Held as Ref because the test later asks whether each object still exists.
    Ref<GameProduct> first = Pick(NAIL_POLISH, ORANGE);
    Ref<GameProduct> ring = Pick(RING, BLUE);
    Ref<GameProduct> second = Pick(NAIL_POLISH, ORANGE);
    RunSeconds(0.5f);

    EXPECT_FALSE(manager->RemoveProduct(ProductType::Lipstick, LevelOrderColorType::Yellow));
    // A ring was picked and something orange was picked, but no orange ring: type and colour must
    // match on the same product.
    EXPECT_FALSE(manager->RemoveProduct(RING, ORANGE));
    ASSERT_EQ(manager->Products().size(), 3u);

    ASSERT_TRUE(manager->RemoveProduct(NAIL_POLISH, ORANGE));
    ASSERT_EQ(manager->Products().size(), 2u);
    // From polish, ring, polish the undo takes index 0; the other two keep their order.
    EXPECT_EQ(manager->Products()[0], ring);
    EXPECT_EQ(manager->Products()[1], second);
    // The product leaves the list at once, while its object lives on for the shrink.
    ASSERT_TRUE(first);

    // Brackets the end of the shrink: still there but below 80 % of its size after 0.2 s, gone by
    // 0.3 s.
    RunSeconds(0.2f);
    ASSERT_TRUE(first) << "destroyed before its shrink ended";
    EXPECT_LT(first->transform().LocalScale().x, 0.8f * PRODUCT_SIZE);
    RunSeconds(0.1f);
    EXPECT_FALSE(first);
    EXPECT_TRUE(ring);
    ASSERT_TRUE(second);
    EXPECT_FLOAT_EQ(second->transform().LocalScale().x, PRODUCT_SIZE);
}

TEST_F(ProductManagerTest, MoneyFliesOneByOneAndThePayoutIsThePickedPricesOnce) {
    BuildTable({Order("Orange", "NailPolish", 1), Order("Blue", "Ring", 1), Order("Green", "Lipstick", 1)});
    Pick(NAIL_POLISH, ORANGE);
    Pick(RING, BLUE);
    Pick(ProductType::Lipstick, GREEN);
    Pick(ProductType::Lipstick, GREEN);
    RunSeconds(0.5f);
    ASSERT_TRUE(manager->RemoveProduct(ProductType::Lipstick, GREEN));  // an undone pick is not paid
    RunSeconds(0.5f);

    ActionManager::GiveTheMoney.Invoke();
    ASSERT_EQ(manager->Monies().size(), 20u);
    for (const Ref<Money>& money : manager->Monies()) {
        ASSERT_TRUE(money);
        const glm::vec3 offset = money->transform().Position() - spawnPoint->Position();
        EXPECT_GE(offset.x, -1.0f);
        EXPECT_LE(offset.x, 1.0f);
        EXPECT_GE(offset.z, 0.3f);
        EXPECT_LE(offset.z, 1.0f);
        EXPECT_FLOAT_EQ(offset.y, 0.0f);
    }
    RunSeconds(1.0f);  // the money settles on the table

    std::vector<float> collections;
    ActionManager::CollectAllMonies += [&] { collections.push_back(Time::time()); };
    Money* last = manager->Monies().back().Get();
    // Other tests may have left a balance, so the payout is checked as a difference.
    const float before = PrefManager::GetMoney();
    ScriptedPointer pointer;
    // Screen points are fixed when the taps are queued, and the taps play out in the frames below.
    // That is why the money had to settle first.
    pointer.Tap(ScreenOf(manager->Monies()[3]->transform().Position()));
    // Later taps, on money still lying on the table, must not pay again.
    pointer.Wait(10).Tap(ScreenOf(last->transform().Position()));
    pointer.Wait(20).Tap(ScreenOf(last->transform().Position()));

    const int uiLayer = Layers::UI;
    // -1 means not yet taken off; the change to the UI layer is taken as the start of the flight,
    // and only its first frame is kept.
    std::vector<float> tookOff(manager->Monies().size(), -1.0f);
    // Must outlast the whole sequence: the last of 20 pieces leaves at 19 * 0.05 = 0.95 s, the
    // payout comes at 1 s and the win a second later.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Engine::Frame(FRAME);
        for (size_t i = 0; i < tookOff.size(); ++i) {
            if (tookOff[i] < 0.0f && manager->Monies()[i]->gameObject().Layer() == uiLayer)
                tookOff[i] = Time::time();
        }
    }
    // Needs the first tap and at least one more, or the single payout below would prove nothing
    // about repeated taps.
    ASSERT_GE(collections.size(), 2u) << "the later taps did not reach the money";
    const float start = collections.front();

    for (size_t i = 0; i < tookOff.size(); ++i) {
        ASSERT_GE(tookOff[i], 0.0f) << "money " << i << " never flew";
        // Piece 0 leaves at once, piece 3 after 0.15 s: the order is that of the list, not of the
        // piece tapped.
        EXPECT_NEAR(tookOff[i] - start, 0.05f * static_cast<float>(i), 1.5f * FRAME) << "money " << i;
        EXPECT_TRUE(manager->Monies()[i]->moneyBody->IsKinematic());
    }

    ASSERT_EQ(payouts.size(), 1u);
    // Four picks less the undone lipstick leave one of each.
    EXPECT_FLOAT_EQ(payouts[0].amount, PRICE_NAIL_POLISH + PRICE_RING + PRICE_LIPSTICK);
    EXPECT_NEAR(payouts[0].time - start, 1.0f, 2.0f * FRAME);
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_NEAR(wins[0].time - payouts[0].time, 1.0f, 1.5f * FRAME);
    EXPECT_FLOAT_EQ(PrefManager::GetMoney(), before + payouts[0].amount);
}
