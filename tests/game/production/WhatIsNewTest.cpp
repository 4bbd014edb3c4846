// What the tabs show of what is new: the badge on a locked tab the level needs, the unlock moment of a
// purchase, and the answer to a press without the money.
#include <gtest/gtest.h>

#include "game/persistence/PrefManager.h"
#include "tests/support/ChoosingScene.h"

namespace {
// The scene's tabs, in order: Lipstick and Ring free, Phone locked at 100.
constexpr size_t RING = 1;
constexpr size_t PHONE = 2;

class WhatIsNew : public GameTest {
protected:
    // Plays a level that orders one product of each kind.
    void Start(float balance, const std::vector<const char*>& orderedKinds = {"Phone"}) {
        nlohmann::json orders = nlohmann::json::array();
        for (const char* kind : orderedKinds)
            orders.push_back({{"colorType", "Blue"}, {"productType", kind}, {"orderCount", 1}});
        Assets::ClearCache();  // the level is written again between loads
        WriteLevel(1, orders);
        PrefManager::SetMoney(balance);
        ChoosingSceneSettings settings;
        settings.whatIsNew = true;
        scene_.Load(settings);
        ActionManager::SetMoney += [this](float amount) { moneyChanges_.push_back(amount); };
        scene_.WaitForThePanel();
    }
    ProductsActiveButton& Tab(size_t index) { return *scene_.tabs[index]; }
    bool Badged(size_t index) { return Tab(index).newBadge->ActiveSelf(); }
    // The largest scale the tab reaches over a second.
    float LargestScale(size_t index) {
        float largest = 0.0f;
        for (int frame = 0; frame < 60; ++frame) {
            Engine::Frame(FRAME);
            largest = std::max(largest, Tab(index).transform().LocalScale().x);
        }
        return largest;
    }
    bool AnySparkleShown(size_t index) {
        for (const Ref<Transform>& sparkle : Tab(index).sparkles)
            if (sparkle->gameObject().ActiveSelf()) return true;
        return false;
    }

    ChoosingScene scene_;
    std::vector<float> moneyChanges_;
};
}  // namespace

TEST_F(WhatIsNew, BadgeAndPulseOnlyOnALockedTabTheLevelNeeds) {
    const struct {
        const char* what;
        std::vector<const char*> ordered;
        bool phoneBought;
        bool phoneBadged;
    } cases[] = {
        {"the level orders phones", {"Ring", "Phone"}, false, true},
        {"the level orders no phone", {"Ring"}, false, false},
        {"the phone tab is bought", {"Phone"}, true, false},
    };
    for (const auto& c : cases) {
        PlayerPrefs::DeleteAll();
        std::filesystem::remove(DataFolder::Path() / "GameData.json");
        if (c.phoneBought) PrefManager::SetTabUnlocked(static_cast<int32_t>(PHONE));
        Start(0.0f, c.ordered);
        EXPECT_EQ(Badged(PHONE), c.phoneBadged) << c.what;
        // A free tab wears no badge even when its kind is ordered.
        EXPECT_FALSE(Badged(RING)) << c.what;
        EXPECT_FALSE(Badged(0)) << c.what;
        EXPECT_EQ(LargestScale(PHONE) > 1.03f, c.phoneBadged) << c.what;
        EXPECT_FLOAT_EQ(LargestScale(RING), 1.0f) << c.what;
    }
}

TEST_F(WhatIsNew, APurchasePlaysTheUnlockMomentAndEndsTheBadge) {
    Start(100.0f);
    Tab(PHONE).groupButton->Click();
    ASSERT_TRUE(Tab(PHONE).purchasedProduct);
    EXPECT_FALSE(Badged(PHONE));
    EXPECT_TRUE(Tab(PHONE).Unlocking());
    Engine::Frame(FRAME);
    Engine::Frame(FRAME);
    // Under way: the lock is still there to jump off, the colour picture sweeps in over the grey one.
    EXPECT_TRUE(Tab(PHONE).lockSprite->ActiveSelf());
    EXPECT_TRUE(Tab(PHONE).colourPicture->gameObject().ActiveSelf());
    EXPECT_GT(Tab(PHONE).colourPicture->FillAmount(), 0.0f);
    EXPECT_LT(Tab(PHONE).colourPicture->FillAmount(), 1.0f);
    EXPECT_EQ(Tab(PHONE).groupImage->GetSprite(), Tab(PHONE).closeSprite);
    EXPECT_TRUE(AnySparkleShown(PHONE));
    const glm::vec3 lockRest = scene_.tabs[0]->lockSprite->transform().LocalPosition();

    RunSeconds(0.7f);
    EXPECT_FALSE(Tab(PHONE).Unlocking());
    EXPECT_FALSE(Tab(PHONE).lockSprite->ActiveSelf());
    // Back in its own place, hidden, had the tab to be shown locked again.
    EXPECT_EQ(Tab(PHONE).lockSprite->transform().LocalPosition(), lockRest);
    EXPECT_EQ(Tab(PHONE).lockSprite->transform().LocalScale(), glm::vec3(1.0f));
    EXPECT_FALSE(Tab(PHONE).colourPicture->gameObject().ActiveSelf());
    EXPECT_EQ(Tab(PHONE).groupImage->GetSprite(), Tab(PHONE).openSprite);
    EXPECT_FALSE(AnySparkleShown(PHONE));
    EXPECT_FLOAT_EQ(Tab(PHONE).transform().LocalScale().x, 1.0f);  // the pulse is over
}

TEST_F(WhatIsNew, ATabUnlockedBySavedDataPlaysNoMoment) {
    PrefManager::SetTabUnlocked(static_cast<int32_t>(PHONE));
    Start(0.0f);
    EXPECT_TRUE(Tab(PHONE).purchasedProduct);
    EXPECT_FALSE(Tab(PHONE).Unlocking());
    EXPECT_FALSE(AnySparkleShown(PHONE));
    EXPECT_EQ(Tab(PHONE).groupImage->GetSprite(), Tab(PHONE).openSprite);
}

TEST_F(WhatIsNew, APressWithoutTheMoneyShakesAndSaysHowMuchIsMissing) {
    Start(30.0f);
    const float restX = Tab(PHONE).transform().LocalPosition().x;
    Tab(PHONE).groupButton->Click();
    EXPECT_FALSE(Tab(PHONE).purchasedProduct);
    EXPECT_TRUE(moneyChanges_.empty());
    EXPECT_FLOAT_EQ(PrefManager::GetMoney(), 30.0f);
    ASSERT_TRUE(Tab(PHONE).moreMoneyNote->ActiveSelf());
    EXPECT_EQ(Tab(PHONE).moreMoneyText->Text(), "$70.0 more");
    float widest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        Engine::Frame(FRAME);
        widest = std::max(widest, std::abs(Tab(PHONE).transform().LocalPosition().x - restX));
    }
    EXPECT_GT(widest, 5.0f);
    EXPECT_FLOAT_EQ(Tab(PHONE).transform().LocalPosition().x, restX);
    EXPECT_TRUE(Tab(PHONE).moreMoneyNote->ActiveSelf());  // half a second in
    RunSeconds(0.6f);
    EXPECT_FALSE(Tab(PHONE).moreMoneyNote->ActiveSelf());
    EXPECT_FALSE(Tab(PHONE).Unlocking());
}
