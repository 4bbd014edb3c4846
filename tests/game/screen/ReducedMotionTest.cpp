// Reduced motion on the real scene: with the setting on, the production panel opens without
// overshooting, a chooser does not squash when tapped, the tutorial hand rests instead of pulsing,
// the fail panel does not shake, and the confetti of a win is over sooner; with it off, all of them
// move as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/bot/SceneQueries.h"
#include "content/look/ConfettiShower.h"
#include "game/frame/GameManager.h"
#include "game/persistence/PrefManager.h"
#include "game/persistence/StringUtil.h"
#include "game/production/ProductChoiser.h"
#include "game/production/ProductsGroup.h"
#include "game/screen/CanvasManager.h"
#include "game/screen/TutorialController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "tests/support/GameTest.h"

namespace {
struct Movements {
    float panelPeak = 0.0f;        // the production panel's largest height scale while it opens
    float chooserSquash = 0.0f;    // how far the tapped chooser's shape goes from its resting one
    float handSpread = 0.0f;       // how much the tutorial hand's size changes while it waits
    float failShake = 0.0f;        // the fail panel's largest move aside, canvas units
    float confettiSeconds = 0.0f;  // how long the win's confetti falls
};

class ReducedMotionScene : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        WriteLevel(1, nlohmann::json::array(
                          {{{"colorType", "Blue"}, {"productType", "HeadPhone"}, {"orderCount", 3}}}));
    }
    // Runs frames for `seconds`, calling `watch` after each.
    void Watch(float seconds, const std::function<void()>& watch) {
        for (int frame = 0; frame < static_cast<int>(seconds / FRAME); ++frame) {
            RunFrames(1);
            watch();
        }
    }
    Movements Measure(bool reduced) {
        PrefManager::SetOn(PrefManager::REDUCED_MOTION, reduced);
        Movements seen;
        // The guide of a first start: its hand waits on the chooser to tap.
        PlayerPrefs::DeleteKey(StringUtil::PREF_TUTORIALINDEX);
        LoadMain();
        CanvasManager* hud = CanvasManager::Instance();
        TutorialController* guide = SceneManager::ActiveScene().FindObjectOfType<TutorialController>(true);
        if (hud == nullptr || guide == nullptr) {
            ADD_FAILURE() << "the scene has no HUD or no guide";
            return seen;
        }
        Watch(4.5f, [&] {
            seen.panelPeak = std::max(seen.panelPeak, hud->productionPanel->transform().LocalScale().y);
        });
        float smallest = 1e9f;
        float largest = 0.0f;
        Watch(1.5f, [&] {
            const float size = guide->tutorialHand->LocalScale().x;
            smallest = std::min(smallest, size);
            largest = std::max(largest, size);
        });
        seen.handSpread = largest - smallest;

        TutorialController::StoreStep(TutorialStep::Finished);
        LoadMain();
        RunSeconds(4.5f);
        ProductsGroup* group = SceneQueries::GroupOf(ProductType::HeadPhone);
        ProductChoiser* chooser =
            group->productsChoiserList[static_cast<size_t>(LevelOrderColorType::Blue)].Get();
        const glm::vec3 rest = chooser->transform().LocalScale();
        const std::optional<glm::vec2> centre =
            SceneQueries::ScreenCentre(chooser->productChoiserButton.Get());
        pointer_.Tap(*centre);
        Watch(0.6f, [&] {
            const glm::vec3 away = glm::abs(chooser->transform().LocalScale() / rest - glm::vec3(1.0f));
            seen.chooserSquash = std::max({seen.chooserSquash, away.x, away.y});
        });

        Transform& failPanel = CanvasManager::Instance()->gameFailPanel->transform();
        const float restX = failPanel.LocalPosition().x;
        GameManager::Instance()->GameFail.Invoke();
        Watch(1.0f, [&] {
            seen.failShake = std::max(seen.failShake, std::abs(failPanel.LocalPosition().x - restX));
        });

        LoadMain();
        RunSeconds(4.5f);
        GameManager::Instance()->GameWin.Invoke();
        RunFrames(2);
        const ConfettiShower* confetti = SceneManager::ActiveScene().FindObjectOfType<ConfettiShower>();
        if (confetti == nullptr) {
            ADD_FAILURE() << "a win shows no confetti";
            return seen;
        }
        int frames = 0;
        for (; frames < 60 * 20 && confetti->Falling(); ++frames) RunFrames(1);
        seen.confettiSeconds = static_cast<float>(frames) * FRAME;
        return seen;
    }

    ScriptedPointer pointer_;
};
}  // namespace

TEST_F(ReducedMotionScene, TheInterfaceCalmsDownAndOnlyWithTheSetting) {
    const Movements full = Measure(false);
    const Movements calm = Measure(true);

    EXPECT_GT(full.panelPeak, 1.02f) << "the panel no longer springs open";
    EXPECT_LE(calm.panelPeak, 1.0f) << "the panel overshoots with reduced motion";
    EXPECT_GT(full.chooserSquash, 0.05f);
    EXPECT_LT(calm.chooserSquash, 1e-4f) << "the chooser squashes with reduced motion";
    EXPECT_GT(full.handSpread, 0.05f);
    EXPECT_LT(calm.handSpread, 1e-4f) << "the hand pulses with reduced motion";
    EXPECT_GT(full.failShake, 10.0f);
    EXPECT_LT(calm.failShake, 1e-3f) << "the fail panel shakes with reduced motion";
    EXPECT_LT(calm.confettiSeconds, 0.75f * full.confettiSeconds) << "the confetti falls as long";
}
