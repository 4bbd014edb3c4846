/*
 * Runs the countdown ring and the progress bar frame by frame and checks what they show against
 * game time. Completing an order shows the countdown, its ring fills over the set seconds, and the
 * money action fires once at full. The bar follows the values it is given, clamped at full, but
 * only when a level is there to measure against. Both builders use scales other than 1, so a wrong
 * reset to 1 or an unwanted change shows up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/frame/ActionManager.h"
#include "game/frame/LevelManager.h"
#include "game/frame/Managers.h"
#include "game/table/CountdownController.h"
#include "game/table/ProgressBar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "tests/support/GameTest.h"

namespace {
class CountdownTest : public GameTest {
protected:
    // The controller's object holds the display, which holds the ring.
    CountdownController* Build(float seconds) {
        Scene::BuildScope build(SceneManager::ActiveScene());
        GameObject* root = GameObject::Create("Countdown");
        GameObject* display = GameObject::Create("Display", &root->transform());
        display->transform().SetLocalScale(glm::vec3(0.8f));
        GameObject* ring = GameObject::Create("Ring", &display->transform());
        auto* countdown = root->AddComponent<CountdownController>();
        countdown->filledImage = ring->AddComponent<Image>();
        countdown->filledImage->SetFillMethod(FillMethod::Radial360);
        countdown->filledImage->SetFillAmount(0.0f);
        countdown->countDownTime = seconds;
        countdown->parent = &display->transform();
        return countdown;
    }
};
}  // namespace

TEST_F(CountdownTest, TheRingFillsLinearlyAndTheMoneyIsGivenOnceWhenItIsFull) {
    for (const float seconds : {0.5f, 1.5f}) {
        SCOPED_TRACE(seconds);
        Engine::Reset();
        // The listener added below captures this pass's locals by reference, so it must be gone
        // before the next pass invokes anything.
        ActionManager::ClearActionManagerData();
        CountdownController* countdown = Build(seconds);
        Image* ring = countdown->filledImage.Get();
        Transform* display = countdown->parent.Get();
        std::vector<float> givenAt;
        std::vector<float> fillWhenGiven;
        // Records the fill at the moment of payment, since reading it after the frame could miss a
        // payment made just before the ring was full.
        ActionManager::GiveTheMoney += [&] {
            givenAt.push_back(Time::time());
            fillWhenGiven.push_back(ring->FillAmount());
        };
        RunFrames(3);
        EXPECT_FALSE(display->gameObject().ActiveSelf()) << "the display shows before the order is complete";

        const float start = Time::time();
        ActionManager::OrderComplated.Invoke();
        EXPECT_TRUE(display->gameObject().ActiveSelf());
        float lastFill = 0.0f;
        // Runs a second past the end, so that a second payment would be caught and the closing
        // scale changes have time to finish.
        while (Time::time() < start + seconds + 1.0f) {
            Engine::Frame(FRAME);
            const float elapsed = Time::time() - start;
            EXPECT_GE(ring->FillAmount(), lastFill);
            // Checked only until the payment, because the expected share keeps growing past 1
            // afterwards. With 1.5 seconds, 0.75 elapsed means a fill of 0.5; the tolerance is one
            // and a half frames, turned into fill.
            if (givenAt.empty()) {
                EXPECT_NEAR(ring->FillAmount(), elapsed / seconds, 1.5f * FRAME / seconds);
            }
            lastFill = ring->FillAmount();
        }
        ASSERT_EQ(givenAt.size(), 1u);
        EXPECT_NEAR(givenAt[0] - start, seconds, 1.5f * FRAME);
        EXPECT_EQ(fillWhenGiven[0], 1.0f);
        EXPECT_EQ(display->LocalScale(), glm::vec3(0.8f)) << "the display pops back to its own scale";
        EXPECT_EQ(countdown->transform().LocalScale(), glm::vec3(0.0f))
            << "the countdown shrinks away after paying";
    }
}

namespace {
class ProgressBarTest : public GameTest {
protected:
    ProgressBar* Build(bool withManagers) {
        Scene::BuildScope build(SceneManager::ActiveScene());
        if (withManagers) {
            GameObject* services = GameObject::Create("Managers");
            // Managers gets a pointer to the fixture's own member, which lives as long as the
            // test.
            services->AddComponent<Managers>()->levelManager = &levels_;
        }
        GameObject* root = GameObject::Create("Progress");
        GameObject* image = GameObject::Create("Bar", &root->transform());
        image->transform().SetLocalScale({0.7f, 1.0f, 1.0f});
        auto* bar = root->AddComponent<ProgressBar>();
        bar->progressBar = image->AddComponent<Image>();
        return bar;
    }
    float BarX(ProgressBar& bar) const { return bar.progressBar->transform().LocalScale().x; }

    LevelManager levels_;
};
}  // namespace

TEST_F(ProgressBarTest, StartsEmptyAndNeverGrowsPastFull) {
    WriteLevel(1,
               nlohmann::json::array({{{"colorType", "Blue"}, {"productType", "Ring"}, {"orderCount", 1}}}));
    ProgressBar* bar = Build(true);
    // A leftover count set before the first frame, to show that starting up resets it to 0.
    bar->collectedObjects = 4;
    RunSeconds(0.6f);
    EXPECT_EQ(bar->collectedObjects, 0);
    EXPECT_FLOAT_EQ(BarX(*bar), 0.0f);

    struct Row {
        float value;
        float shown;
    };
    // The order matters: 1.5 comes after a full bar and must leave it at 1, 0.25 shows that the
    // bar can shrink again, and 7 that a big jump from a low value is clamped as well.
    for (const Row& row :
         {Row{0.4f, 0.4f}, Row{1.0f, 1.0f}, Row{1.5f, 1.0f}, Row{0.25f, 0.25f}, Row{7.0f, 1.0f}}) {
        bar->SetProgress(row.value);
        // Gives the bar time to reach the new value before it is compared.
        RunSeconds(0.6f);
        EXPECT_FLOAT_EQ(BarX(*bar), row.shown) << "SetProgress(" << row.value << ")";
    }
}

TEST_F(ProgressBarTest, WithoutALevelControllerTheBarIsLeftAlone) {
    // Covers both ways to have no level: no Managers at all, and Managers whose LevelManager has
    // loaded nothing.
    for (const bool withManagers : {false, true}) {
        SCOPED_TRACE(withManagers ? "Managers without a level" : "no Managers");
        Engine::Reset();
        ProgressBar* bar = Build(withManagers);  // no level file: nothing is loaded
        bar->collectedObjects = 4;
        RunSeconds(0.6f);
        // The built scale of 0.7 and the count of 4 both survive, so the start-up reset seen in
        // the test above was skipped entirely.
        EXPECT_FLOAT_EQ(BarX(*bar), 0.7f);
        EXPECT_EQ(bar->collectedObjects, 4);
    }
}
