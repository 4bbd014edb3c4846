// The settings panel on the real scene, used through the pointer as a player would: the game stands
// still behind it, each switch is stored and outlives a relaunch, and Reset progress resets only
// once confirmed, to a fresh start without a relaunch.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/bot/SceneQueries.h"
#include "game/frame/ActionManager.h"
#include "game/frame/RestartButton.h"
#include "game/persistence/GameData.h"
#include "game/persistence/PrefManager.h"
#include "game/persistence/StringUtil.h"
#include "game/production/ProductChoiser.h"
#include "game/production/ProductsGroup.h"
#include "game/screen/CanvasManager.h"
#include "game/screen/SettingSwitch.h"
#include "game/screen/SettingsPanel.h"
#include "game/screen/TutorialController.h"
#include "game/table/GameProduct.h"
#include "game/table/ProductManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/render/Screen.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/GameTest.h"

namespace {
class SettingsFlow : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (int level = 1; level <= 3; ++level) {
            WriteLevel(level,
                       nlohmann::json::array(
                           {{{"colorType", "Blue"}, {"productType", "HeadPhone"}, {"orderCount", 3}}}));
        }
        TutorialController::StoreStep(TutorialStep::Finished);  // no tutorial hand in the way
    }
    void TearDown() override {
        Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
        GameTest::TearDown();
    }
    // Loads "Main" and waits until the production panel is open.
    void StartLevel() {
        LoadMain();
        RunSeconds(4.0f);
        settings_ = SettingsPanel::Instance();
        ASSERT_NE(settings_, nullptr) << "the HUD has no settings";
    }
    void Relaunch() {
        Engine::Reset();
        ActionManager::ClearActionManagerData();
        PlayerPrefs::Reload();
        StartLevel();
    }
    void Tap(const Button* button) {
        const std::optional<glm::vec2> centre = SceneQueries::ScreenCentre(button);
        ASSERT_TRUE(centre.has_value()) << "the button is not on the screen";
        pointer_.Tap(*centre);
        RunFrames(3);
    }
    void OpenByTap() {
        Tap(settings_->gameObject().GetComponent<Button>());
        ASSERT_TRUE(settings_->IsOpen());
    }
    SettingSwitch* Switch(const char* key) const {
        for (const Ref<SettingSwitch>& row : settings_->switches) {
            if (row && std::string(row->setting.key) == key) return row.Get();
        }
        ADD_FAILURE() << "the panel has no switch for " << key;
        return nullptr;
    }
    static size_t ProductsOnTable() {
        size_t count = 0;
        for (const Ref<GameProduct>& product : ProductManager::Instance()->Products())
            count += product ? 1 : 0;
        return count;
    }
    void PickBlueHeadphone() {
        ProductsGroup* group = SceneQueries::GroupOf(ProductType::HeadPhone);
        ASSERT_TRUE(SceneQueries::GroupShown(group));
        Tap(group->productsChoiserList[static_cast<size_t>(LevelOrderColorType::Blue)]
                ->productChoiserButton.Get());
    }

    ScriptedPointer pointer_;
    SettingsPanel* settings_ = nullptr;
};

// The rectangle of an object of the canvas, world units: min and max corner.
std::array<glm::vec2, 2> Extent(const Transform& object) {
    const std::array<glm::vec3, 4> corners =
        object.gameObject().GetComponent<RectTransform>()->GetWorldCorners();
    glm::vec2 low(corners[0]);
    glm::vec2 high(corners[0]);
    for (const glm::vec3& corner : corners) {
        low = glm::min(low, glm::vec2(corner));
        high = glm::max(high, glm::vec2(corner));
    }
    return {low, high};
}
}  // namespace

TEST_F(SettingsFlow, TheGameStandsStillBehindTheOpenPanel) {
    StartLevel();
    if (HasFatalFailure()) return;
    PickBlueHeadphone();
    ASSERT_EQ(ProductsOnTable(), 1u);
    const GameProduct* product = ProductManager::Instance()->Products()[0].Get();
    OpenByTap();
    const float gameTime = Time::time();
    const glm::vec3 productAt = product->transform().Position();

    RunSeconds(2.0f);
    EXPECT_EQ(Time::time(), gameTime) << "game time went on behind the panel";
    EXPECT_EQ(product->transform().Position(), productAt) << "the product moved behind the panel";
    // A tap on a chooser under the panel, between its rows, is the panel's: nothing is picked and the
    // panel stays open.
    PickBlueHeadphone();
    EXPECT_TRUE(settings_->IsOpen()) << "a tap on the panel itself closed it";
    EXPECT_EQ(ProductsOnTable(), 1u) << "a pick went through the settings";
    // A tap beside the panel, on the restart button under the dimmed screen, only closes the panel.
    RestartButton* restart = SceneQueries::Restart();
    ASSERT_NE(restart, nullptr);
    Tap(restart->gameObject().GetComponent<Button>());
    EXPECT_FALSE(settings_->IsOpen());
    EXPECT_FALSE(restart->Confirming()) << "a tap went through the settings";

    RunSeconds(1.0f);
    EXPECT_GT(Time::time(), gameTime + 0.9f) << "the game did not go on after the panel closed";
    PickBlueHeadphone();
    EXPECT_EQ(ProductsOnTable(), 2u);

    // Closed with its own button too, and the time scale comes back as it was.
    OpenByTap();
    Tap(settings_->closeButton.Get());
    EXPECT_FALSE(settings_->IsOpen());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SettingsFlow, TheGuidesHandWaitsHiddenBehindThePanel) {
    PlayerPrefs::DeleteKey(StringUtil::PREF_TUTORIALINDEX);  // a first start: the guide shows its hand
    StartLevel();
    if (HasFatalFailure()) return;
    const GameObject& hand = TutorialController::Instance()->tutorialHand->gameObject();
    ASSERT_TRUE(hand.ActiveInHierarchy());
    OpenByTap();
    EXPECT_FALSE(hand.ActiveInHierarchy()) << "the hand is drawn over the panel";
    Tap(settings_->closeButton.Get());
    EXPECT_TRUE(hand.ActiveInHierarchy()) << "the hand did not come back";
}

TEST_F(SettingsFlow, EachSwitchIsStoredAtATapAndOutlivesARelaunch) {
    for (const PrefManager::Switch& setting : PrefManager::SETTINGS) {
        SCOPED_TRACE(setting.key);
        StartLevel();
        if (HasFatalFailure()) return;
        OpenByTap();
        SettingSwitch* row = Switch(setting.key);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->On(), setting.defaultOn);
        Tap(row->gameObject().GetComponent<Button>());
        if (!row->available) {
            // Vibration outside the browser on a phone: shown greyed out, and a tap stores nothing.
            EXPECT_FALSE(PlayerPrefs::HasKey(setting.key));
            continue;
        }
        EXPECT_EQ(PrefManager::IsOn(setting), !setting.defaultOn);

        Relaunch();
        if (HasFatalFailure()) return;
        EXPECT_EQ(PrefManager::IsOn(setting), !setting.defaultOn) << "the choice was not restored";
        OpenByTap();
        EXPECT_EQ(Switch(setting.key)->On(), !setting.defaultOn) << "the panel shows another state";
        // The knob shows the state: right of the track's middle when on.
        EXPECT_EQ(Switch(setting.key)->knob->LocalPosition().x > 0.0f, !setting.defaultOn);
        Tap(Switch(setting.key)->gameObject().GetComponent<Button>());
        EXPECT_EQ(PrefManager::IsOn(setting), setting.defaultOn) << "a second tap did not turn it back";
        Tap(settings_->closeButton.Get());
    }
}

TEST_F(SettingsFlow, ResetProgressOnlyWhenConfirmedAndThenAsAFreshStart) {
    const std::filesystem::path gameData = DataFolder::Path() / "GameData.json";
    const std::filesystem::path prefs = DataFolder::Path() / "preferences.json";
    const auto keepSettings = [] {
        PrefManager::SetOn(PrefManager::REDUCED_MOTION, true);
        PrefManager::SetOn(PrefManager::SOUND, false);
    };
    // What a first start with these settings leaves in the two files, a few seconds in.
    PlayerPrefs::DeleteKey(StringUtil::PREF_TUTORIALINDEX);
    keepSettings();
    LoadMain();
    RunSeconds(4.0f);
    const std::string freshPrefs = storagetest::ReadText(prefs);
    const std::string freshData = storagetest::ReadText(gameData);

    // Progress of every kind: the level, the money, the guide, a tab bought in each file.
    PrefManager::SetLevel(3);
    PrefManager::SetMoney(125.5f);
    PrefManager::SetTabUnlocked(3);
    TutorialController::StoreStep(TutorialStep::Finished);
    storagetest::WriteText(gameData, R"({"playerData": {}, "purchasedProductsIndex": [0, 1, 2, 3, 4]})");

    enum class Answer { Cancel, TapBeside, Reset };
    for (const Answer answer : {Answer::Cancel, Answer::TapBeside, Answer::Reset}) {
        SCOPED_TRACE(static_cast<int>(answer));
        StartLevel();
        if (HasFatalFailure()) return;
        OpenByTap();
        Tap(settings_->resetButton.Get());
        ASSERT_TRUE(settings_->AskingReset());
        // It names what is lost: the level, the money and the two tabs bought (0 to 2 are free).
        const std::string question = settings_->resetText->Text();
        EXPECT_NE(question.find("Level 3"), std::string::npos) << question;
        EXPECT_NE(question.find("$125.5"), std::string::npos) << question;
        EXPECT_NE(question.find("2 bought tabs"), std::string::npos) << question;

        const int loads = SceneManager::LoadCount();
        const std::string prefsBefore = storagetest::ReadText(prefs);
        const std::string dataBefore = storagetest::ReadText(gameData);
        if (answer == Answer::Cancel) Tap(settings_->cancelResetButton.Get());
        if (answer == Answer::TapBeside) {
            pointer_.Tap({5.0f, 5.0f});  // the dimmed corner of the screen, beside the question
            RunFrames(3);
        }
        if (answer != Answer::Reset) {
            EXPECT_FALSE(settings_->AskingReset());
            EXPECT_TRUE(settings_->IsOpen()) << "the answer closed the panel as well";
            EXPECT_EQ(SceneManager::LoadCount(), loads);
            EXPECT_EQ(storagetest::ReadText(prefs), prefsBefore);
            EXPECT_EQ(storagetest::ReadText(gameData), dataBefore);
            Tap(settings_->closeButton.Get());
            continue;
        }

        Tap(settings_->confirmResetButton.Get());
        EXPECT_EQ(SceneManager::LoadCount(), loads + 1) << "the scene did not start again";
        EXPECT_EQ(Time::timeScale(), 1.0f) << "the game stayed paused";
        // Without a relaunch, the game is where a first start is, and so are both files.
        EXPECT_EQ(PrefManager::GetLevel(), 1);
        EXPECT_EQ(PrefManager::GetMoney(), 0.0f);
        EXPECT_EQ(CanvasManager::Instance()->levelText->Text(), "Level 1");
        RunSeconds(4.0f);
        EXPECT_EQ(storagetest::ReadText(prefs), freshPrefs);
        EXPECT_EQ(storagetest::ReadText(gameData), freshData);
        EXPECT_FALSE(PrefManager::IsTabUnlocked(3));
        PlayerPrefs::Reload();
        EXPECT_TRUE(PrefManager::IsOn(PrefManager::REDUCED_MOTION)) << "a setting was reset";
        EXPECT_FALSE(PrefManager::IsOn(PrefManager::SOUND)) << "a setting was reset";
    }
}

TEST_F(SettingsFlow, TheGearKeepsClearOfTheTopBarOnPhoneScreens) {
    const glm::ivec2 screens[] = {{360, 780}, {540, 960}};
    for (const glm::ivec2 screen : screens) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        Screen::SetSize(screen.x, screen.y);
        StartLevel();
        if (HasFatalFailure()) return;
        const Transform& canvas = CanvasManager::Instance()->transform();
        const char* names[] = {"Level", "Sound Button", "Restart Button", "Settings Button", "Money Area"};
        std::vector<std::array<glm::vec2, 2>> extents;
        for (const char* name : names) {
            const Transform* object = canvas.Find(name);
            ASSERT_NE(object, nullptr) << name;
            extents.push_back(Extent(*object));
        }
        // Side by side from left to right, none touching the next, all on the screen.
        const std::array<glm::vec2, 2> whole = Extent(canvas);
        for (size_t i = 0; i < extents.size(); ++i) {
            EXPECT_GE(extents[i][0].x, whole[0].x) << names[i];
            EXPECT_LE(extents[i][1].x, whole[1].x) << names[i];
            EXPECT_LE(extents[i][1].y, whole[1].y) << names[i];
            if (i + 1 < extents.size()) {
                EXPECT_LT(extents[i][1].x, extents[i + 1][0].x) << names[i] << " overlaps " << names[i + 1];
            }
        }
    }
}
