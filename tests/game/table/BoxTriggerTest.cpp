// What the real box counts: every product that comes to rest inside it, and nothing that lies outside.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/PackingScene.h"

namespace {
using BoxTriggerTest = PackingScene;

// The place in the middle of the box's floor, as the player aims at it.
constexpr glm::vec3 BOX_MIDDLE{0.0f, 0.0f, 0.0f};
}  // namespace

TEST_F(BoxTriggerTest, ProductsRestingOnOtherProductsCount) {
    StartLevel({Order("Yellow", "Laptop", 1), Order("Orange", "Ring", 1), Order("Blue", "Phone", 1)});
    // The laptop, the thickest product, goes in first: whatever lands on it lies well off the floor.
    std::vector<GameProduct*> picked{Pick(ProductType::Laptop, LevelOrderColorType::Yellow),
                                     Pick(ProductType::Ring, LevelOrderColorType::Orange),
                                     Pick(ProductType::Phone, LevelOrderColorType::Blue)};
    WaitForThePackingView();
    const float apart[] = {-1.3f, 0.0f, 1.3f};
    for (size_t i = 0; i < picked.size(); ++i) PutOnTable(*picked[i], apart[i], -0.2f);

    // All three dropped on the same spot: they pile up.
    for (GameProduct* product : picked) ASSERT_TRUE(DragTo(*product, ScreenOf(InBox(BOX_MIDDLE))));
    float lowest = 1e9f;
    float highest = -1e9f;
    for (GameProduct* product : picked) {
        lowest = std::min(lowest, product->transform().Position().y);
        highest = std::max(highest, product->transform().Position().y);
        EXPECT_TRUE(LiesInTheBox(*product));
    }
    ASSERT_GT(highest - lowest, 0.08f) << "the products did not pile up; the test shows nothing";

    for (GameProduct* product : picked) EXPECT_TRUE(product->InBox()) << product->gameObject().Name();
    EXPECT_EQ(manager->inBoxProductCount, 3);
    EXPECT_TRUE(BoxIsClosing());
}

TEST_F(BoxTriggerTest, ACountedProductCannotBeTakenOutSoTheBoxClosesOnlyWithEverythingInside) {
    StartLevel({Order("Orange", "Notebook", 1), Order("Blue", "Phone", 1)});
    GameProduct* first = Pick(ProductType::Notebook, LevelOrderColorType::Orange);
    GameProduct* second = Pick(ProductType::Phone, LevelOrderColorType::Blue);
    WaitForThePackingView();
    PutOnTable(*first, -1.2f, -0.2f);
    PutOnTable(*second, 1.2f, -0.2f);

    ASSERT_TRUE(DragTo(*first, ScreenOf(InBox({-0.3f, 0.0f, 0.0f}))));
    ASSERT_TRUE(first->InBox());

    // Taken back out onto the table in front of the box: it stays where it was counted.
    const glm::vec3 counted = first->transform().Position();
    EXPECT_FALSE(DragTo(*first, ScreenOf({0.0f, 0.0f, -0.4f}))) << "a counted product was picked up again";
    EXPECT_TRUE(LiesInTheBox(*first));
    EXPECT_LT(glm::distance(first->transform().Position(), counted), 0.01f);

    ASSERT_TRUE(DragTo(*second, ScreenOf(InBox({0.3f, 0.0f, 0.0f}))));
    ASSERT_TRUE(BoxIsClosing());
    for (GameProduct* product : {first, second})
        EXPECT_TRUE(LiesInTheBox(*product)) << product->gameObject().Name();
}
