// A reset of progress cut short between its two files (a kill, a failed write) is finished by the
// next start, so that the tabs of the game data file never come back once the preference store has
// taken the reset; and a reset while the store cannot be written changes nothing on the disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "game/frame/ActionManager.h"
#include "game/persistence/GameData.h"
#include "game/persistence/PrefManager.h"
#include "game/persistence/ProgressReset.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "tests/platform/storage/UnwritableFolder.h"
#include "tests/support/GameTest.h"

namespace {
class ProgressResetStart : public GameTest {
protected:
    std::filesystem::path GameDataFile() const { return DataFolder::Path() / "GameData.json"; }
    nlohmann::json Listed() const {
        return nlohmann::json::parse(storagetest::ReadText(GameDataFile()))["purchasedProductsIndex"];
    }
};
}  // namespace

TEST_F(ProgressResetStart, AResetCutShortIsFinishedBeforeTheDataIsRead) {
    WriteLevel(1);
    // The store's write of the reset landed; the game data file still lists a bought tab (3).
    storagetest::WriteText(DataFolder::Path() / "preferences.json",
                           R"({"int": {"ProgressResetPending": 1, "Sound": 0}, "float": {}})");
    storagetest::WriteText(GameDataFile(), R"({"playerData": {}, "purchasedProductsIndex": [0, 1, 2, 3]})");
    PlayerPrefs::Reload();
    LoadMain();
    RunSeconds(1.0f);

    EXPECT_FALSE(PrefManager::IsTabUnlocked(3)) << "the tab came back from the game data file";
    for (const int32_t position : ActionManager::GameData.Invoke()->purchasedProductsIndex)
        EXPECT_NE(position, 3);
    EXPECT_EQ(Listed(), nlohmann::json::parse("[0, 1, 2]")) << "only the free tabs, as at a first start";
    EXPECT_FALSE(ProgressReset::Pending()) << "the note outlived the finished reset";
    EXPECT_FALSE(PrefManager::IsOn(PrefManager::SOUND)) << "a setting was lost";
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey(ProgressReset::PREF_PENDING));
}

TEST_F(ProgressResetStart, WithoutANoteTheDataFileIsReadAsItIs) {
    WriteLevel(1);
    storagetest::WriteText(GameDataFile(), R"({"playerData": {}, "purchasedProductsIndex": [0, 1, 2, 3]})");
    LoadMain();
    RunSeconds(1.0f);
    EXPECT_TRUE(PrefManager::IsTabUnlocked(3));
    EXPECT_EQ(Listed(), nlohmann::json::parse("[0, 1, 2, 3]"));
}

TEST_F(ProgressResetStart, AResetWhoseWriteFailsLeavesTheFilesAsTheyWere) {
    PrefManager::SetLevel(3);
    PrefManager::SetTabUnlocked(3);
    storagetest::WriteText(GameDataFile(), R"({"playerData": {}, "purchasedProductsIndex": [0, 1, 2, 3]})");
    const std::string prefsBefore = storagetest::ReadText(DataFolder::Path() / "preferences.json");
    for (const storagetest::Failure failure : {storagetest::Failure::ReadOnly, storagetest::Failure::Full}) {
        SCOPED_TRACE(storagetest::NameOf(failure));
        {
            storagetest::UnwritableFolder locked(DataFolder::Path(), failure);
            ProgressReset::Reset();
        }
        // Play goes on with the reset in memory; killed now, the game starts as before the reset.
        EXPECT_EQ(PrefManager::GetLevel(), 1);
        EXPECT_EQ(storagetest::ReadText(DataFolder::Path() / "preferences.json"), prefsBefore);
        EXPECT_EQ(Listed(), nlohmann::json::parse("[0, 1, 2, 3]"));
        PlayerPrefs::Reload();
        EXPECT_EQ(PrefManager::GetLevel(), 3);
    }
    // Once the folder takes writes again, the reset goes through whole.
    ProgressReset::Reset();
    PlayerPrefs::Reload();
    EXPECT_EQ(PrefManager::GetLevel(), 1);
    EXPECT_FALSE(PrefManager::IsTabUnlocked(3));
    EXPECT_FALSE(ProgressReset::Pending());
    EXPECT_EQ(Listed(), nlohmann::json::array());
}
