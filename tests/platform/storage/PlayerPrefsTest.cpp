/*
 * Checks the preference store through its public calls and through the JSON file it leaves on
 * disk. Most tests open a TempDataFolder, set or plant values, call Reload to drop what is held in
 * memory, and read again, which stands for a restart of the program. The store is shared by the
 * whole process, so a test needs its TempDataFolder before the first PlayerPrefs call. Damaged,
 * unreadable and unwritable files are covered as well, with the number of warnings as part of the
 * expected result.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "tests/support/TempFolder.h"

namespace {
using storagetest::Entries;
using storagetest::ReadText;
using storagetest::TempDataFolder;
using storagetest::WarningCount;
using storagetest::WriteText;

nlohmann::json ReadJson(const std::filesystem::path& path) {
    // With exceptions turned off, text that is not JSON gives a discarded value, so a broken file
    // shows up as a failed comparison rather than an exception.
    return nlohmann::json::parse(ReadText(path), nullptr, false);
}

TEST(PlayerPrefs, FreshStoreReadsDefaultsAndWritesNothing) {
    TempDataFolder data;

    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Other"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("PrefMoney", 2.5f), 2.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelIndex"));

    // Reading a default must neither store it nor create the file.
    EXPECT_TRUE(Entries(data.Folder()).empty());
    EXPECT_EQ(WarningCount(), 0);
}

TEST(PlayerPrefs, ValuesAreWrittenInTypedSectionsAndSurviveARestart) {
    TempDataFolder data;
    PlayerPrefs::SetInt("LevelIndex", 3);
    PlayerPrefs::SetInt("TutorialIndex", 7);
    PlayerPrefs::SetFloat("PrefMoney", 125.5f);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
    // It also replaces the 3 stored above, so the file must hold one entry for the key, with the
    // later value.
    PlayerPrefs::SetInt("LevelIndex", -2147483647 - 1);

    // Comparing parsed values leaves key order and white space in the file free to change.
    EXPECT_EQ(ReadJson(data.PrefsFile()),
              nlohmann::json::parse(R"({"int": {"LevelIndex": -2147483648, "TutorialIndex": 7},
                                        "float": {"PrefMoney": 125.5}})"));
    // Each write keeps the file it replaced: the previous generation.
    EXPECT_EQ(Entries(data.Folder()),
              (std::set<std::string>{"preferences.json", "preferences.json.previous"}));

    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex"), -2147483647 - 1);
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialIndex"), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("PrefMoney"), 125.5f);
    EXPECT_TRUE(PlayerPrefs::HasKey("PrefMoney"));
    EXPECT_EQ(WarningCount(), 0);
}

TEST(PlayerPrefs, ReadsAHandWrittenFileAndKeepsSectionsItDoesNotKnow) {
    TempDataFolder data;
    // The whole number 125 in the float section is deliberate: a float written without a fraction
    // must still be accepted.
    WriteText(data.PrefsFile(), R"({"float": {"PrefMoney": 125, "Small": -0.25},
                                    "int": {"LevelIndex": 2147483647},
                                    "string": {"Name": "kept"}})");

    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex"), 2147483647);
    EXPECT_EQ(PlayerPrefs::GetFloat("PrefMoney"), 125.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("Small"), -0.25f);

    PlayerPrefs::SetInt("TutorialIndex", 1);
    const auto written = ReadJson(data.PrefsFile());
    // SetInt rewrites the whole file, so a section the store has no use for must be carried along
    // from the read to the write.
    EXPECT_EQ(written["string"], nlohmann::json::parse(R"({"Name": "kept"})"));
    EXPECT_EQ(written["int"]["TutorialIndex"], 1);
    EXPECT_EQ(written["float"]["PrefMoney"], 125.0);
    EXPECT_EQ(WarningCount(), 0);
}

TEST(PlayerPrefs, AKeyReadAsTheOtherTypeIsAbsentAndASetChangesItsType) {
    TempDataFolder data;
    PlayerPrefs::SetInt("Key", 3);
    // The lookup goes by type as well as name. The int 3 is not converted, and the caller's
    // default comes back, although HasKey finds the key under either type.
    EXPECT_EQ(PlayerPrefs::GetFloat("Key", -1.0f), -1.0f);
    EXPECT_TRUE(PlayerPrefs::HasKey("Key"));

    PlayerPrefs::SetFloat("Key", 1.5f);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Key", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("Key"), 1.5f);
    // SetFloat has to remove the int entry as well as add the float one, or the key would be in
    // both sections after a restart.
    EXPECT_FALSE(ReadJson(data.PrefsFile())["int"].contains("Key"));

    // A whole-number float in the file is still a float key.
    WriteText(data.PrefsFile(), R"({"float": {"Key": 4}})");
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Key", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("Key"), 4.0f);
}

TEST(PlayerPrefs, FloatsComeBackFromTheFileBitForBit) {
    TempDataFolder data;
    // The list covers values that a short decimal form would lose, the limits of the range, the
    // smallest denormal and negative zero. 16777217 is 2^24 + 1, which a float cannot hold, so the
    // literal is already rounded to 16777216 before it is stored.
    const float values[] = {
        0.1f,
        1.0f / 3.0f,
        125.5f,
        -0.0f,
        16777217.0f,
        std::nextafter(1.0f, 2.0f),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(),
        std::nextafter(0.1f, 1.0f),
        -123456.789f,
    };
    for (size_t i = 0; i < std::size(values); ++i) {
        PlayerPrefs::SetFloat("Value" + std::to_string(i), values[i]);
    }
    PlayerPrefs::Reload();
    for (size_t i = 0; i < std::size(values); ++i) {
        // The default is NaN, whose bits match none of the values, so a missing key cannot pass
        // for a correct one.
        const float read = PlayerPrefs::GetFloat("Value" + std::to_string(i), std::nanf(""));
        // Bits are compared because == treats -0.0f and 0.0f as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(values[i]))
            << "value " << i << ": wrote " << values[i] << ", read " << read;
    }
    EXPECT_EQ(WarningCount(), 0);
}

TEST(PlayerPrefs, DamagedFileIsMovedAsideWithOneWarningAndTheDefaultsApply) {
    const std::string valid = R"({"int": {"LevelIndex": 3}, "float": {"PrefMoney": 125.5}})";
    struct Case {
        const char* what;
        std::string content;
    };
    // Three of the numbers are each just past a different limit: 2147483648 is one more than the
    // largest int, 1e39 fits a double but not a float, and 1e400 does not fit a double either. The
    // last case nests 100000 arrays, which must be refused without exhausting the stack.
    const Case cases[] = {
        {"not JSON", "LevelIndex=3"},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"empty file", ""},
        {"top level is not an object", R"([{"int": {"LevelIndex": 3}}])"},
        {"int section is an array", R"({"int": [3], "float": {"PrefMoney": 125.5}})"},
        {"float section is a number", R"({"int": {"LevelIndex": 3}, "float": 125.5})"},
        {"int value is a string", R"({"int": {"LevelIndex": "3"}})"},
        {"int value is a fraction", R"({"int": {"LevelIndex": 3.5}})"},
        {"int value beyond 32 bits", R"({"int": {"LevelIndex": 2147483648}})"},
        {"float value is null", R"({"float": {"PrefMoney": null}})"},
        {"float value beyond 32 bits", R"({"float": {"PrefMoney": 1e39}})"},
        {"one bad value among good ones", R"({"int": {"LevelIndex": 3, "TutorialIndex": true}})"},
        {"number beyond a double", R"({"float": {"PrefMoney": 1e400}})"},
        {"nested too deeply", "{\"kept\": " + std::string(100000, '[') + std::string(100000, ']') + "}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps the number at damaged-1 and starts the warning count
        // afresh.
        TempDataFolder data;
        const auto aside = data.Folder() / "preferences.json.damaged-1";
        WriteText(data.PrefsFile(), c.content);

        // One bad value rejects the whole file: in the case with a good LevelIndex of 3 beside a
        // bad TutorialIndex, the result is still the default 1.
        EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex", 1), 1);
        EXPECT_EQ(PlayerPrefs::GetFloat("PrefMoney", 0.0f), 0.0f);
        // Two reads give one warning, because the first moves the file aside and the second no
        // longer meets it.
        EXPECT_EQ(WarningCount(), 1);
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, data.PrefsFile().string()));
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, aside.string()));
        EXPECT_EQ(Entries(data.Folder()), std::set<std::string>{"preferences.json.damaged-1"});

        // A set after the damage starts a new file. Nothing was in its place at that moment, so no
        // previous generation appears in the list below.
        PlayerPrefs::SetInt("LevelIndex", 4);
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex"), 4);
        EXPECT_EQ(ReadText(aside), c.content);
        EXPECT_EQ(Entries(data.Folder()),
                  (std::set<std::string>{"preferences.json", "preferences.json.damaged-1"}));
        EXPECT_EQ(WarningCount(), 1);
    }
}

TEST(PlayerPrefs, StoreThatCannotBeReadIsMovedAsideRatherThanOverwritten) {
    TempDataFolder data;
    // A folder under the file's name cannot be read as text, and a file cannot simply replace it.
    // The entry inside shows whether the folder was moved whole.
    std::filesystem::create_directory(data.PrefsFile());
    WriteText(data.PrefsFile() / "inside", "kept");

    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex", 1), 1);
    PlayerPrefs::SetInt("LevelIndex", 2);

    EXPECT_EQ(WarningCount(), 1);
    EXPECT_EQ(ReadText(data.Folder() / "preferences.json.damaged-1" / "inside"), "kept");
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex"), 2);
}

TEST(PlayerPrefs, DamagedFileIsRecoveredFromItsPreviousGeneration) {
    TempDataFolder data;
    PlayerPrefs::SetInt("LevelIndex", 3);
    PlayerPrefs::SetFloat("PrefMoney", 40.0f);
    PlayerPrefs::SetInt("LevelIndex", 4);  // the previous generation holds level 3 and the money
    // Written past the store, so the previous generation is left as the third set made it: level 3
    // with money 40.
    WriteText(data.PrefsFile(), "{\"int\": {\"LevelIn");
    PlayerPrefs::Reload();

    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("PrefMoney"), 40.0f);
    // One warning is for the damaged file moved aside, the other for the recovery.
    EXPECT_EQ(WarningCount(), 2);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Recovered " + data.PrefsFile().string()));
    EXPECT_EQ(ReadText(data.Folder() / "preferences.json.damaged-1"), "{\"int\": {\"LevelIn");
    // The recovered values are written back at once.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex"), 3);
    // The count stays at 2 because the second reload finds a sound file and has nothing to
    // recover.
    EXPECT_EQ(WarningCount(), 2);
}

TEST(PlayerPrefs, DamagedFileWithADamagedPreviousGenerationGivesTheDefaults) {
    TempDataFolder data;
    WriteText(data.PrefsFile(), "[");
    // This is valid JSON, but its int section is a number rather than an object, so the previous
    // generation has to pass the same checks as the file itself.
    WriteText(data.Folder() / "preferences.json.previous", "{\"int\": 3}");

    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex", 1), 1);
    EXPECT_EQ(WarningCount(), 1);
}

TEST(PlayerPrefs, FifoInPlaceOfTheFileIsMovedAsideWithoutWaiting) {
    TempDataFolder data;
    // Opening a FIFO for reading normally blocks until a writer appears. No writer ever comes
    // here, so a store that opened it that way would hang the test.
    ASSERT_EQ(::mkfifo(data.PrefsFile().c_str(), 0600), 0);

    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex", 1), 1);
    EXPECT_EQ(WarningCount(), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "not a regular file"));
    PlayerPrefs::SetInt("LevelIndex", 2);
    EXPECT_EQ(Entries(data.Folder()),
              (std::set<std::string>{"preferences.json", "preferences.json.damaged-1"}));
}

TEST(PlayerPrefs, SetsInsideABatchReachTheFileTogetherWhenTheOutermostBatchEnds) {
    TempDataFolder data;
    PlayerPrefs::SetInt("LevelIndex", 3);
    {
        PlayerPrefs::Batch outer;
        PlayerPrefs::SetFloat("PrefMoney", 20.0f);
        {
            PlayerPrefs::Batch inner;
            // The end of the inner batch must not write. The file still has level 3 at the checks
            // below, while the new values wait in memory.
            PlayerPrefs::SetInt("LevelIndex", 4);
        }
        EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
        EXPECT_EQ(ReadJson(data.PrefsFile())["int"]["LevelIndex"], 3)
            << "written before the outer batch ended";
        EXPECT_FALSE(ReadJson(data.PrefsFile())["float"].contains("PrefMoney"));
    }
    // The outer batch ended with the block above, and its destructor did the single write.
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(ReadJson(data.PrefsFile()),
              nlohmann::json::parse(R"({"int": {"LevelIndex": 4}, "float": {"PrefMoney": 20.0}})"));
    // The file before the batch is the previous generation: the change is one step.
    EXPECT_EQ(ReadJson(data.Folder() / "preferences.json.previous"),
              nlohmann::json::parse(R"({"int": {"LevelIndex": 3}, "float": {}})"));
}

TEST(PlayerPrefs, ADeletedKeyIsGoneAfterARestartAndAnAbsentOneWritesNothing) {
    TempDataFolder data;
    PlayerPrefs::SetInt("LevelIndex", 3);
    PlayerPrefs::SetFloat("PrefMoney", 20.0f);
    PlayerPrefs::SetInt("Sound", 0);
    std::vector<std::string> keys = PlayerPrefs::Keys();
    // Sorted first, so the test does not depend on the order in which Keys returns them.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"LevelIndex", "PrefMoney", "Sound"}));

    {
        PlayerPrefs::Batch together;
        PlayerPrefs::DeleteKey("LevelIndex");  // of either type
        PlayerPrefs::DeleteKey("PrefMoney");
    }
    EXPECT_EQ(ReadJson(data.PrefsFile()), nlohmann::json::parse(R"({"int": {"Sound": 0}, "float": {}})"));
    const std::string before = ReadText(data.PrefsFile());
    // The write time is compared as well as the text, since rewriting the same content would leave
    // the text equal.
    const auto written = std::filesystem::last_write_time(data.PrefsFile());
    PlayerPrefs::DeleteKey("LevelIndex");
    PlayerPrefs::DeleteKey("Never stored");
    EXPECT_EQ(std::filesystem::last_write_time(data.PrefsFile()), written);
    EXPECT_EQ(ReadText(data.PrefsFile()), before);

    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelIndex"));
    EXPECT_FALSE(PlayerPrefs::HasKey("PrefMoney"));
    EXPECT_EQ(PlayerPrefs::GetInt("Sound", 1), 0);
    EXPECT_EQ(PlayerPrefs::Keys(), std::vector<std::string>{"Sound"});
}

TEST(PlayerPrefs, NonFiniteFloatIsRefusedAndTheStoreStaysReadable) {
    TempDataFolder data;
    PlayerPrefs::SetFloat("PrefMoney", 2.0f);
    const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    // JSON has no form for NaN or infinity, and the JSON library writes them as null. The store
    // treats a null float as damage, so letting one through would cost every stored value at the
    // next read.
    for (float value : values) {
        SCOPED_TRACE(value);
        // Cleared in each round so that the count belongs to this value alone. The count of 1
        // after the loop is the last round's warning, which shows that the reload added none.
        Log::Clear();
        PlayerPrefs::SetFloat("PrefMoney", value);
        EXPECT_EQ(WarningCount(), 1);
        EXPECT_EQ(PlayerPrefs::GetFloat("PrefMoney"), 2.0f);
    }
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetFloat("PrefMoney"), 2.0f);
    EXPECT_EQ(WarningCount(), 1);
}

TEST(PlayerPrefs, FailedWriteWarnsAndKeepsTheValueForThisRun) {
    TempDataFolder data;
    WriteText(data.Folder() / "plain-file", "x");
    // The new folder would lie below a regular file, so it cannot be created and the write that
    // follows has to fail.
    DataFolder::Set(data.Folder() / "plain-file" / "data");

    PlayerPrefs::SetInt("LevelIndex", 5);

    // Only the file name is looked for, not a number of warnings, because the folder that cannot
    // be created gives a warning of its own.
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "preferences.json"));
    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex"), 5);
}

TEST(PlayerPrefs, TheFileIsReadOnceUntilReload) {
    TempDataFolder data;
    PlayerPrefs::SetInt("LevelIndex", 1);
    // Changes the file behind the store's back. The set above already loaded the store, so the 9
    // stays unseen until Reload.
    WriteText(data.PrefsFile(), R"({"int": {"LevelIndex": 9}})");

    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex"), 1);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex"), 9);
}

TEST(PlayerPrefs, DeleteAllForgetsEveryKeyAndRemovesTheFile) {
    TempDataFolder data;
    PlayerPrefs::SetInt("LevelIndex", 3);
    PlayerPrefs::SetFloat("PrefMoney", 1.0f);

    PlayerPrefs::DeleteAll();

    EXPECT_FALSE(PlayerPrefs::HasKey("LevelIndex"));
    EXPECT_FALSE(PlayerPrefs::HasKey("PrefMoney"));
    // The two sets left a file and its previous generation, so an empty folder means that both
    // were removed.
    EXPECT_TRUE(Entries(data.Folder()).empty());
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelIndex"));
}
}  // namespace
