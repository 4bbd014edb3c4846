#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/table/BoxTrigger.h"
#include "game/table/TableMarks.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/PackingScene.h"

namespace {
// The game's own table: what a product counted into the box, a wrong box and the closed box show.
class TableFeedback : public PackingScene {
protected:
    // Marks of that name in the scene (each a root with a sprite on its child "Picture").
    static std::vector<GameObject*> Marks(const std::string& name) {
        std::vector<GameObject*> found;
        for (SpriteRenderer* sprite : SceneManager::ActiveScene().FindObjectsOfType<SpriteRenderer>()) {
            Transform* root = sprite->transform().Parent();
            if (root != nullptr && root->gameObject().Name() == name) found.push_back(&root->gameObject());
        }
        return found;
    }

    // Lets the product fall into the middle of the box (`x` along it, in its units) and runs until it
    // is counted; false if it never is.
    bool DropIn(GameProduct& product, float x = 0.0f) {
        product.transform().SetPosition(InBox({x, 1.0f, 0.0f}));
        for (int frame = 0; frame < 180 && !product.InBox(); ++frame) Engine::Frame(FRAME);
        return product.InBox();
    }

    BoxTrigger* Trigger() const { return box->gameObject().GetComponentInChildren<BoxTrigger>(); }

    // Picks one blue ring, drops it in and waits until the closed box takes the swipe.
    void ReadyToSeal() {
        GameProduct* ring = Pick(ProductType::Ring, LevelOrderColorType::Blue);
        WaitForThePackingView();
        ASSERT_TRUE(DropIn(*ring));
        for (int frame = 0; frame < 180 && !box->canTouch; ++frame) Engine::Frame(FRAME);
        ASSERT_TRUE(box->canTouch) << "the box never closed";
    }
    bool ArrowShown() const { return box->swipeArrow->gameObject().ActiveInHierarchy(); }
};
}  // namespace

TEST_F(TableFeedback, EveryCountedProductPopsOnceWithATickOverTheBox) {
    StartLevel({Order("Blue", "Ring", 2), Order("Green", "Lipstick", 1)});
    std::vector<GameProduct*> picked = {Pick(ProductType::Ring, LevelOrderColorType::Blue),
                                        Pick(ProductType::Lipstick, LevelOrderColorType::Green),
                                        Pick(ProductType::Ring, LevelOrderColorType::Blue)};
    WaitForThePackingView();
    const float boxTop = InBox({0.0f, BoxGeometry::SIZE.y, 0.0f}).y;
    const float xs[] = {-0.35f, 0.0f, 0.35f};
    for (size_t i = 0; i < picked.size(); ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 own = picked[i]->transform().LocalScale();
        ASSERT_TRUE(DropIn(*picked[i], xs[i]));
        EXPECT_EQ(Trigger()->dropsAnswered, static_cast<int>(i + 1));
        EXPECT_GT(picked[i]->transform().LocalScale().y, own.y * 1.1f) << "no pop";
        const std::vector<GameObject*> ticks = Marks("Tick Mark");
        ASSERT_EQ(ticks.size(), 1u) << "one tick for the product just counted";
        EXPECT_GT(ticks[0]->transform().Position().y, boxTop) << "the tick shows over the box";
        // The pop springs back and the tick goes before the next drop.
        RunSeconds(TableMarks::POP_SECONDS + BoxTrigger::TICK_HOLD_SECONDS + TableMarks::FADE_SECONDS + 0.1f);
        EXPECT_EQ(picked[i]->transform().LocalScale(), own);
        EXPECT_TRUE(Marks("Tick Mark").empty());
    }
    // Lying on in the box counts and answers nothing more.
    RunSeconds(1.0f);
    EXPECT_EQ(Trigger()->dropsAnswered, 3);
    EXPECT_EQ(manager->inBoxProductCount, 3);
}

TEST_F(TableFeedback, AWrongBoxMarksItsWrongProductsBeforeTheLevelFails) {
    StartLevel({Order("Blue", "Ring", 1), Order("Green", "Ring", 1)});
    GameProduct* right = Pick(ProductType::Ring, LevelOrderColorType::Blue);
    GameProduct* wrong = Pick(ProductType::Ring, LevelOrderColorType::Yellow);
    int failed = 0;
    GameManager::Instance()->GameFail += [&failed] { ++failed; };
    WaitForThePackingView();
    ASSERT_TRUE(DropIn(*right, -0.3f));
    RunSeconds(1.2f);  // its tick has gone
    ASSERT_TRUE(DropIn(*wrong, 0.3f));
    EXPECT_EQ(Trigger()->dropsAnswered, 2) << "the deciding product pops too";
    EXPECT_TRUE(Marks("Tick Mark").empty()) << "a wrong box shows no tick for its last product";

    RunSeconds(0.5f);  // the marks have popped in; the fail panel is not open yet
    EXPECT_EQ(failed, 0);
    const std::vector<GameObject*> marks = Marks("Wrong Mark");
    ASSERT_EQ(marks.size(), 1u);
    const glm::vec3 at = marks[0]->transform().Position();
    const glm::vec3 product = wrong->transform().Position();
    EXPECT_NEAR(at.x, product.x, 1e-3f);
    EXPECT_NEAR(at.z, product.z, 1e-3f);
    EXPECT_GT(at.y, product.y);
    EXPECT_GT(marks[0]->transform().LocalScale().x, 0.9f) << "the mark has popped in";

    RunSeconds(ProductManager::FAIL_PANEL_DELAY_SECONDS);
    EXPECT_EQ(failed, 1);
}

TEST_F(TableFeedback, TheSwipeArrowShowsUntilTheSealOfEachLevel) {
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE(level);
        if (level == 0) {
            StartLevel(nlohmann::json::array({Order("Blue", "Ring", 1)}));
        } else {
            // The next level is the same scene loaded again.
            LoadMain();
            for (int frame = 0; frame < 60 * 20 && !GameManager::Instance()->ExecuteGame(); ++frame)
                Engine::Frame(FRAME);
            manager = ProductManager::Instance();
            box = manager->box.Get();
        }
        ASSERT_TRUE(box->swipeArrow);
        EXPECT_FALSE(ArrowShown()) << "no arrow while choosing";
        ReadyToSeal();
        RunFrames(1);
        EXPECT_TRUE(ArrowShown());
        const float x0 = box->swipeArrow->LocalPosition().x;
        RunSeconds(0.3f);
        EXPECT_NE(box->swipeArrow->LocalPosition().x, x0) << "the arrow slides";

        // Hidden under the finger, back when a short swipe springs back, gone with the seal.
        ScriptedPointer pointer;
        const glm::vec2 start{100.0f, 480.0f};
        pointer.Press(start).Wait(5);
        while (!pointer.Done()) Engine::Frame(FRAME);
        EXPECT_FALSE(ArrowShown());
        pointer.Release().Wait(30);
        while (!pointer.Done()) Engine::Frame(FRAME);
        EXPECT_TRUE(ArrowShown());
        pointer.Drag(start, start + glm::vec2(400.0f, 0.0f), 10);
        while (!pointer.Done()) Engine::Frame(FRAME);
        RunSeconds(0.5f);
        ASSERT_FALSE(box->canTouch) << "the tape is not on";
        EXPECT_FALSE(ArrowShown());
        RunSeconds(1.5f);
        EXPECT_FALSE(ArrowShown()) << "the arrow never comes back in a sealed level";
    }
}
