// A data folder that stops taking writes part-way through play (read-only, or full; see
// UnwritableFolder.h for how): each write warns, play goes on with the values in memory, what is on
// the disk stays as it was, and the first write after the folder recovers saves everything.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/frame/ActionManager.h"
#include "game/persistence/DataJson.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "tests/platform/storage/UnwritableFolder.h"
#include "tests/support/TempFolder.h"

namespace {
using storagetest::Entries;
using storagetest::Failure;
using storagetest::NameOf;
using storagetest::ReadText;
using storagetest::TempDataFolder;
using storagetest::UnwritableFolder;
using storagetest::WarningCount;
using storagetest::WriteText;

// ReadOnly keeps entries from being created or renamed in the folder, while Full still lets a file
// be created and fails only the write into it. A half-written file left behind by a save can
// therefore show up only under Full, so the tests that loop over this array need both.
constexpr Failure FAILURES[] = {Failure::ReadOnly, Failure::Full};

TEST(UnwritableDataFolder, PreferenceSetsWarnKeepTheirValuesAndTheNextSetSavesThemAll) {
    for (Failure failure : FAILURES) {
        SCOPED_TRACE(NameOf(failure));
        TempDataFolder data;
        PlayerPrefs::SetInt("LevelIndex", 3);
        PlayerPrefs::SetFloat("PrefMoney", 125.5f);
        // Two sets have run by now, so both preferences.json and its .previous copy exist before
        // the lock. The listing checked under the lock counts on that, since a read-only folder
        // could not gain the second file later.
        const std::string before = ReadText(data.PrefsFile());
        {
            // The destructor makes the folder writable again at the closing brace, so everything
            // that expects a failed save has to stay inside this block, and the recovery checks
            // have to come after it.
            UnwritableFolder locked(data.Folder(), failure);
            // If the lock did not bite on this system, every check below would test an ordinary
            // save. ASSERT leaves the test at once, and the destructor still undoes the lock on
            // the way out.
            ASSERT_TRUE(locked.Holds());
            PlayerPrefs::SetInt("LevelIndex", 4);
            EXPECT_EQ(WarningCount(), 1);
            EXPECT_TRUE(Log::Contains(LogLevel::Warning, data.PrefsFile().string()));
            PlayerPrefs::SetFloat("PrefMoney", 130.0f);
            // The count runs on from the first failed set, so 2 means one warning for each failed
            // write.
            EXPECT_EQ(WarningCount(), 2);

            EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex"), 4);
            EXPECT_EQ(PlayerPrefs::GetFloat("PrefMoney"), 130.0f);
            // Compared as whole text, because a save that opened this file for writing in place
            // would have emptied it under Full before the write failed.
            EXPECT_EQ(ReadText(data.PrefsFile()), before);
            // No third entry may appear: under Full a temporary file can be created, and the
            // failed save has to take it away again.
            EXPECT_EQ(Entries(data.Folder()),
                      (std::set<std::string>{"preferences.json", "preferences.json.previous"}));
        }
        // Even a set to the value already held writes, since the file is behind.
        Log::Clear();
        PlayerPrefs::SetInt("LevelIndex", 4);
        EXPECT_EQ(WarningCount(), 0);
        // Reload drops the values in memory, so the reads below come from the disk. PrefMoney was
        // not set again after the lock ended, so finding 130 there shows that one set writes the
        // whole store and not only its own key.
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex"), 4);
        EXPECT_EQ(PlayerPrefs::GetFloat("PrefMoney"), 130.0f);
        EXPECT_EQ(Entries(data.Folder()),
                  (std::set<std::string>{"preferences.json", "preferences.json.previous"}));
    }
}

TEST(UnwritableDataFolder, GameDataUpdatesWarnKeepTheRecordAndTheNextUpdateSavesIt) {
    for (Failure failure : FAILURES) {
        SCOPED_TRACE(NameOf(failure));
        TempDataFolder data;
        const auto file = data.Folder() / "GameData.json";
        // The file has to exist before the DataManager is added, because the record it hands out
        // is checked below to hold the {0} written here.
        ASSERT_TRUE(DataJson::WriteToJson(GameData{{}, {0}, {}, 0}));
        const std::string before = ReadText(file);
        Engine::Reset();
        ActionManager::ClearActionManagerData();
        GameObject::Create("Data")->AddComponent<DataManager>();
        const std::shared_ptr<GameData> record = ActionManager::GameData.Invoke();
        ASSERT_TRUE(record);
        ASSERT_EQ(record->purchasedProductsIndex, (std::vector<int32_t>{0}));
        {
            UnwritableFolder locked(data.Folder(), failure);
            ASSERT_TRUE(locked.Holds());
            // A purchase, as a tab button records it.
            record->purchasedProductsIndex.push_back(2);
            // The purchase is already in the shared record at this point; the call only asks for
            // it to be saved. That is why the record can hold {0, 2} while the file still holds
            // {0}.
            ActionManager::UpdateData.Invoke(record);

            EXPECT_EQ(WarningCount(), 1);
            EXPECT_TRUE(Log::Contains(LogLevel::Warning, file.string()));
            EXPECT_EQ(ActionManager::GameData.Invoke()->purchasedProductsIndex, (std::vector<int32_t>{0, 2}));
            EXPECT_EQ(ReadText(file), before);
            // The file has been written once so far, so it stands alone here; a second entry would
            // be a leftover of the failed save.
            EXPECT_EQ(Entries(data.Folder()), std::set<std::string>{"GameData.json"});
        }
        Log::Clear();
        // The record is handed over unchanged since the failed save. An update that skipped equal
        // data would leave product 2 off the disk.
        ActionManager::UpdateData.Invoke(record);
        EXPECT_EQ(WarningCount(), 0);
        EXPECT_EQ(DataJson::ReadToJson(GameData{}).purchasedProductsIndex, (std::vector<int32_t>{0, 2}));
        // After the last pass nothing else in this test resets the engine, so the DataManager and
        // its handlers are dropped here and do not reach into later tests.
        Engine::Reset();
        ActionManager::ClearActionManagerData();
    }
}

// A damaged file found while the folder is read-only cannot be moved aside; it must then not be
// written over either, neither now nor once the folder takes writes again, before it is kept.
TEST(UnwritableDataFolder, DamagedFileThatCouldNotBeMovedAsideIsKeptBeforeTheFirstWrite) {
    // One row per data file: `read` makes the store meet the damaged file, `write` tries to save
    // over it, and `saved` reads back from the disk to see whether the new value got there.
    struct Case {
        const char* file;
        std::function<void()> read;
        std::function<void()> write;
        std::function<bool()> saved;
    };
    const Case cases[] = {
        {"preferences.json", [] { PlayerPrefs::GetInt("LevelIndex"); },
         [] { PlayerPrefs::SetInt("LevelIndex", 5); },
         [] {
             PlayerPrefs::Reload();
             return PlayerPrefs::GetInt("LevelIndex") == 5;
         }},
        {"GameData.json", [] { DataJson::ReadToJson(GameData{}); },
         [] {
             DataJson::WriteToJson(GameData{{}, {1}, {}, 0});
         },
         [] { return DataJson::ReadToJson(GameData{}).purchasedProductsIndex == std::vector<int32_t>{1}; }},
    };
    // The last array is cut off before it closes, so parsing fails. The text carries a key from
    // each of the two stores, which lets one string serve both rows.
    const std::string damaged = "{\"int\": {\"LevelIndex\": 3}, \"purchasedProductsIndex\": [";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempDataFolder data;
        const auto file = data.Folder() / c.file;
        const auto aside = data.Folder() / (std::string(c.file) + ".damaged-1");
        WriteText(file, damaged);
        {
            // Only the read-only mode fits here: moving a file aside by renaming it needs write
            // permission on the folder but writes no file data, so a full disk would not stop it.
            UnwritableFolder locked(data.Folder(), Failure::ReadOnly);
            ASSERT_TRUE(locked.Holds());
            c.read();
            EXPECT_EQ(WarningCount(), 1);
            EXPECT_TRUE(Log::Contains(LogLevel::Warning, "couldn't move it aside"));
            c.write();
            // The second write checks that the first failed attempt did not make the store forget
            // that the damaged file still has to be kept.
            c.write();
            EXPECT_EQ(ReadText(file), damaged);
        }
        Log::Clear();
        c.write();
        // The one warning reports the move to the .damaged-1 name. The save that follows it
        // succeeds and adds none.
        EXPECT_EQ(WarningCount(), 1);
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, aside.string()));
        EXPECT_EQ(ReadText(aside), damaged);
        EXPECT_TRUE(c.saved());
        // There is no .previous file for preferences here: the old file went to the .damaged-1
        // name, so there was no good earlier version to keep.
        EXPECT_EQ(Entries(data.Folder()), (std::set<std::string>{c.file, aside.filename().string()}));
    }
}
}  // namespace
