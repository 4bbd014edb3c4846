// The speaker button: it mutes and unmutes all sound, and the choice outlives a relaunch.
#include <gtest/gtest.h>

#include "content/audio/SoundSwitch.h"
#include "content/audio/Sounds.h"
#include "game/frame/ActionManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/support/GameTest.h"
#include "tests/support/TempFolder.h"

namespace {
// The mute flag is static state in Sounds, so it is cleared on both sides of each test to keep one
// test's choice out of the next.
class SoundSwitchTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Sounds::SetMuted(false);
    }
    void TearDown() override {
        Sounds::SetMuted(false);
        GameTest::TearDown();
    }
    // As a launch does: the store read from its file, the scene built.
    SoundSwitch& Launch() {
        Engine::Reset();
        ActionManager::ClearActionManagerData();
        // Must come before LoadMain, so that the new scene's button sees what the file holds, not
        // values left in memory. Don't use a button from an earlier Launch after this call.
        PlayerPrefs::Reload();
        LoadMain();
        const std::vector<SoundSwitch*> found = SceneManager::ActiveScene().FindObjectsOfType<SoundSwitch>();
        // EXPECT rather than ASSERT, because ASSERT returns void and cannot be used in a function
        // that returns a value.
        EXPECT_EQ(found.size(), 1u);
        return *found.front();
    }
    static const Sprite* Shown(const SoundSwitch& button) { return button.icon->GetSprite(); }
};

TEST_F(SoundSwitchTest, ATapMutesEverySoundAndTheChoiceOutlivesARelaunch) {
    SoundSwitch& first = Launch();
    EXPECT_FALSE(Sounds::Muted());
    EXPECT_EQ(Shown(first), first.onSprite);
    ASSERT_TRUE(first.gameObject().GetComponent<Button>()->Click());
    EXPECT_TRUE(Sounds::Muted());
    EXPECT_EQ(Shown(first), first.offSprite);
    // The default of 1 means a missing key would fail here; 0 shows that the tap stored the
    // choice.
    EXPECT_EQ(PlayerPrefs::GetInt("Sound", 1), 0);

    // Without this the flag would still be set from the first tap, and the check after Launch
    // would pass even if nothing was restored.
    Sounds::SetMuted(false);  // a new process starts unmuted
    SoundSwitch& again = Launch();
    EXPECT_TRUE(Sounds::Muted()) << "the muted choice was not restored";
    EXPECT_EQ(Shown(again), again.offSprite);
    ASSERT_TRUE(again.gameObject().GetComponent<Button>()->Click());
    EXPECT_FALSE(Sounds::Muted());

    // The second tap must have replaced the stored 0, or this launch would mute again.
    Launch();
    EXPECT_FALSE(Sounds::Muted());
}

TEST_F(SoundSwitchTest, AMissingOrDamagedKeyMeansSoundOn) {
    // The last two rows do contain a zero, but one sits under "float" and the other in JSON that
    // breaks off, so neither may mute.
    const struct {
        const char* what;
        const char* file;  // preferences.json, or nullptr for none
    } cases[] = {
        {"no file", nullptr},
        {"no key", R"({"int": {"LevelIndex": 1}, "float": {}})"},
        {"a string", R"({"int": {"Sound": "off"}, "float": {}})"},
        {"a float", R"({"int": {}, "float": {"Sound": 0.0}})"},
        {"a damaged file", R"({"int": {"Sound": 0)"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        const std::filesystem::path file = DataFolder::Path() / "preferences.json";
        // Clears the previous row's file, which the "no file" row depends on.
        std::filesystem::remove(file);
        if (row.file != nullptr) storagetest::WriteText(file, row.file);
        // Starts from the opposite state, so Launch itself has to turn the sound on for the row to
        // pass.
        Sounds::SetMuted(true);
        const SoundSwitch& button = Launch();
        EXPECT_FALSE(Sounds::Muted());
        EXPECT_EQ(Shown(button), button.onSprite);
    }
}
}  // namespace
