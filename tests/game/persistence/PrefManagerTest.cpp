/*
 * Checks the typed accessors over the preference store against both the values they return and the
 * JSON file they leave behind. The usual path is a TempDataFolder for an empty store, a change
 * through PrefManager, and then PlayerPrefs::Reload(), which stands for a restart by making the
 * next read come from the file. The folder has to be created before anything is stored, and tables
 * create a new one for each row so that no value passes from one case to the next. Defaults,
 * 32-bit limits, entries of the wrong kind and damaged files are covered this way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "game/persistence/PrefManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "tests/support/TempFolder.h"

namespace {
using storagetest::Entries;
using storagetest::ReadText;
using storagetest::TempDataFolder;
using storagetest::WarningCount;
using storagetest::WriteText;

// With exceptions turned off, unreadable text gives a discarded value instead of a throw. The
// comparison in the test then fails normally and shows what was read.
nlohmann::json ReadJson(const std::filesystem::path& path) {
    return nlohmann::json::parse(ReadText(path), nullptr, false);
}

// Reading a missing key must return the default without storing it, so the folder is still empty
// after all the getters have run.
TEST(PrefManager, FreshInstallationReadsDefaultsAndWritesNothing) {
    TempDataFolder data;

    EXPECT_EQ(PrefManager::GetLevel(), 1);
    EXPECT_EQ(PrefManager::GetMoney(), 0.0f);
    EXPECT_EQ(PrefManager::GetTutorialIndex(), 0);
    EXPECT_EQ(PrefManager::GetUpgradedFireRange(), 1);
    EXPECT_EQ(PrefManager::GetUpgradedFireRate(), 1);
    EXPECT_EQ(PrefManager::GetUpgradedIncome(), 1);
    for (auto type : {UpgradeType::FireRange, UpgradeType::FireRate, UpgradeType::Income}) {
        EXPECT_EQ(PrefManager::GetUpgradeLevel(type), 1);
    }

    EXPECT_TRUE(Entries(data.Folder()).empty());
}

// Each row runs a change on an empty store and reads the result twice, from memory and again after
// a reload. Level changes start from the default of 1, so adding 2 gives 3. Mind the tutorial
// pair: SetTutorialIndex takes no value and advances by one, while ChangeTutorialIndex stores the
// number it is given, so 5 followed by an advance gives 6.
TEST(PrefManager, ChangesReadTheCurrentValueAndStoreTheSum) {
    // One more than this does not fit in an int32_t, and signed overflow is undefined in C++. The
    // level and the tutorial index must therefore stop here instead of wrapping to a negative
    // number.
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* what;
        std::function<void()> act;
        // double represents any int32_t or float exactly, so one type serves the level, the
        // tutorial index and the money without rounding.
        std::function<double()> read;
        double expected;
    };
    const Case cases[] = {
        {"ChangeMoney(-5) on 3",
         [] {
             PrefManager::SetMoney(3.0f);
             PrefManager::ChangeMoney(-5.0f);
         },
         [] { return PrefManager::GetMoney(); }, -2.0},
        {"ChangeMoney on a fresh store", [] { PrefManager::ChangeMoney(12.5f); },
         [] { return PrefManager::GetMoney(); }, 12.5},
        {"ChangeLevel on a fresh store", [] { PrefManager::ChangeLevel(2); },
         [] { return PrefManager::GetLevel(); }, 3},
        {"ChangeLevel(-1) on 10",
         [] {
             PrefManager::SetLevel(10);
             PrefManager::ChangeLevel(-1);
         },
         [] { return PrefManager::GetLevel(); }, 9},
        {"ChangeLevel past the 32-bit limit stays at the limit",
         [] {
             PrefManager::SetLevel(MAX);
             PrefManager::ChangeLevel(1);
         },
         [] { return PrefManager::GetLevel(); }, MAX},
        {"SetTutorialIndex at the 32-bit limit stays at the limit",
         [] {
             PrefManager::ChangeTutorialIndex(MAX);
             PrefManager::SetTutorialIndex();
         },
         [] { return PrefManager::GetTutorialIndex(); }, MAX},
        {"SetTutorialIndex on a fresh store", [] { PrefManager::SetTutorialIndex(); },
         [] { return PrefManager::GetTutorialIndex(); }, 1},
        {"ChangeTutorialIndex(5) after an advance sets 5",
         [] {
             PrefManager::SetTutorialIndex();
             PrefManager::ChangeTutorialIndex(5);
         },
         [] { return PrefManager::GetTutorialIndex(); }, 5},
        {"SetTutorialIndex after ChangeTutorialIndex(5)",
         [] {
             PrefManager::ChangeTutorialIndex(5);
             PrefManager::SetTutorialIndex();
         },
         [] { return PrefManager::GetTutorialIndex(); }, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDataFolder data;
        c.act();
        EXPECT_EQ(c.read(), c.expected);
        // Drops the values held in memory, so the second check proves that the change reached the
        // file.
        PlayerPrefs::Reload();
        EXPECT_EQ(c.read(), c.expected) << "after a restart";
        EXPECT_EQ(WarningCount(), 0);
    }
}

// Two advances take a type from its default 1 through 2 to 3, with a reload before the last
// checks.
TEST(PrefManager, EachUpgradeTypeAdvancesOnlyItsOwnKey) {
    struct Case {
        UpgradeType type;
        const char* key;
        // The type's own getter, to confirm that it and GetUpgradeLevel(type) read the same key.
        int32_t (*getter)();
    };
    const Case cases[] = {
        {UpgradeType::FireRange, "UpgradeLevelFireRange", &PrefManager::GetUpgradedFireRange},
        {UpgradeType::FireRate, "UpgradeLevelFireRate", &PrefManager::GetUpgradedFireRate},
        {UpgradeType::Income, "UpgradeLevelIncome", &PrefManager::GetUpgradedIncome},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        TempDataFolder data;

        PrefManager::UpdateUpgradeLevel(c.type);
        EXPECT_EQ(PrefManager::GetUpgradeLevel(c.type), 2);
        PrefManager::UpdateUpgradeLevel(c.type);
        PlayerPrefs::Reload();

        EXPECT_EQ(PrefManager::GetUpgradeLevel(c.type), 3);
        EXPECT_EQ(c.getter(), 3);
        // The whole file is compared, so a key written by mistake fails the test even if its value
        // equals the default. For FireRange the only entry expected is "UpgradeLevelFireRange": 3.
        EXPECT_EQ(ReadJson(data.PrefsFile()),
                  nlohmann::json::parse(R"({"float": {}, "int": {")" + std::string(c.key) + R"(": 3}})"));
        for (const auto& other : cases) {
            if (other.type != c.type) {
                EXPECT_EQ(PrefManager::GetUpgradeLevel(other.type), 1) << other.key;
            }
        }
    }
}

// The cast makes a value that matches none of the three types. It reads as 0, which differs from
// the default level of 1, and updating it must neither create the file nor alter an existing one.
TEST(PrefManager, UpgradeTypeOutsideTheThreeReadsZeroAndWritesNothing) {
    TempDataFolder data;
    const auto unknown = static_cast<UpgradeType>(3);

    EXPECT_EQ(PrefManager::GetUpgradeLevel(unknown), 0);
    PrefManager::UpdateUpgradeLevel(unknown);
    EXPECT_TRUE(Entries(data.Folder()).empty());

    PrefManager::UpdateUpgradeLevel(UpgradeType::Income);
    // A second round with a file in place: the text has to stay identical, which also rules out an
    // extra key.
    const std::string before = ReadText(data.PrefsFile());
    PrefManager::UpdateUpgradeLevel(unknown);
    EXPECT_EQ(ReadText(data.PrefsFile()), before);
    EXPECT_EQ(PrefManager::GetUpgradeLevel(unknown), 0);
}

// Pins the key names and the section each value lives in. Renaming a key, or moving it between
// "int" and "float", would make existing players lose the stored value.
TEST(PrefManager, ReadsAndWritesTheStoredKeysWithTheirTypes) {
    TempDataFolder data;
    WriteText(data.PrefsFile(), R"({"int": {"LevelIndex": 12, "TutorialIndex": 4, "UpgradeLevelFireRange": 5,
                                            "UpgradeLevelFireRate": 6, "UpgradeLevelIncome": 7},
                                    "float": {"PrefMoney": 99.5}})");

    EXPECT_EQ(PrefManager::GetLevel(), 12);
    EXPECT_EQ(PrefManager::GetMoney(), 99.5f);
    EXPECT_EQ(PrefManager::GetTutorialIndex(), 4);
    EXPECT_EQ(PrefManager::GetUpgradedFireRange(), 5);
    EXPECT_EQ(PrefManager::GetUpgradedFireRate(), 6);
    EXPECT_EQ(PrefManager::GetUpgradedIncome(), 7);

    // Each value written goes under its own key in its own type's section.
    PlayerPrefs::DeleteAll();
    PrefManager::SetLevel(2);
    PrefManager::SetMoney(0.5f);
    PrefManager::ChangeTutorialIndex(3);
    PrefManager::UpdateUpgradeLevel(UpgradeType::FireRange);
    PrefManager::UpdateUpgradeLevel(UpgradeType::FireRate);
    PrefManager::UpdateUpgradeLevel(UpgradeType::Income);
    EXPECT_EQ(ReadJson(data.PrefsFile()), nlohmann::json::parse(R"({
        "int": {"LevelIndex": 2, "TutorialIndex": 3, "UpgradeLevelFireRange": 2,
                "UpgradeLevelFireRate": 2, "UpgradeLevelIncome": 2},
        "float": {"PrefMoney": 0.5}})"));
}

// A float has 24 significant bits, so whole numbers are exact up to 2^24 = 16777216. From there
// the neighbours are 2 apart: 16777217 lies halfway and rounds back to 16777216, so adding one
// changes nothing. At 1.0e9 the gap is 64. Storing the balance must keep this behaviour, not gain
// precision on the way.
TEST(PrefManager, MoneyIsA32BitFloat) {
    struct Case {
        float balance;
        float afterAddingOne;
    };
    const Case cases[] = {
        {16777215.0f, 16777216.0f},  // the last whole number that still counts up by one
        {16777216.0f, 16777216.0f},
        {20000000.0f, 20000000.0f},
        {1.0e9f, 1.0e9f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        TempDataFolder data;
        PrefManager::SetMoney(c.balance);
        PrefManager::ChangeMoney(1.0f);
        PlayerPrefs::Reload();
        EXPECT_EQ(PrefManager::GetMoney(), c.afterAddingOne);
    }
}
}  // namespace

// Only a stored integer 0 turns analytics off. Other integers, such as 7, count as on, as does an
// entry in the float section, even one of 0.0.
TEST(PrefManager, AnalyticsAreOnUnlessTheStoredChoiceIsZero) {
    struct Case {
        const char* stored;  // preferences.json, or empty for none
        bool on;
    };
    const Case cases[] = {
        {"", true},
        {R"({"int": {"Analytics": 0}})", false},
        {R"({"int": {"Analytics": 1}})", true},
        {R"({"int": {"Analytics": 7}})", true},
        {R"({"float": {"Analytics": 0.0}})", true},  // a value of the wrong kind counts as none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TempDataFolder data;
        // An empty text writes no file at all, which is the state of a first start.
        if (*c.stored != '\0') storagetest::WriteText(data.PrefsFile(), c.stored);
        PlayerPrefs::Reload();
        EXPECT_EQ(PrefManager::IsAnalyticsOn(), c.on);
    }
    // A new folder for the round trip through the setter, off first and then on, each confirmed
    // after a reload.
    TempDataFolder data;
    PrefManager::SetAnalyticsOn(false);
    PlayerPrefs::Reload();
    EXPECT_FALSE(PrefManager::IsAnalyticsOn());
    PrefManager::SetAnalyticsOn(true);
    PlayerPrefs::Reload();
    EXPECT_TRUE(PrefManager::IsAnalyticsOn());
}

// Runs the same checks for each entry of PrefManager::SETTINGS, so a switch added there is covered
// without a new test. Only 0 and 1 are taken as a choice; 7 gives the setting's default, unlike
// the analytics test above, where 7 means on.
TEST(PrefManager, EachSettingSurvivesARelaunchAndAMissingOrDamagedValueMeansItsDefault) {
    for (const PrefManager::Switch& setting : PrefManager::SETTINGS) {
        SCOPED_TRACE(setting.key);
        const std::string key = setting.key;
        // What the file holds, and whether the switch then reads on.
        const struct {
            std::string stored;
            bool on;
        } cases[] = {
            {"", setting.defaultOn},
            {R"({"int": {")" + key + R"(": 0}})", false},
            {R"({"int": {")" + key + R"(": 1}})", true},
            {R"({"int": {")" + key + R"(": 7}})", setting.defaultOn},      // neither 0 nor 1
            {R"({"float": {")" + key + R"(": 1.0}})", setting.defaultOn},  // the wrong kind counts as none
            {R"({"int": {")" + key + R"(": )", setting.defaultOn},         // a damaged file
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.stored);
            TempDataFolder data;
            if (!c.stored.empty()) WriteText(data.PrefsFile(), c.stored);
            // Needed because the file was written behind the store's back; this makes the store
            // read it.
            PlayerPrefs::Reload();
            EXPECT_EQ(PrefManager::IsOn(setting), c.on);
        }

        // Both ways through a relaunch, and only its own key changes.
        TempDataFolder data;
        // An unrelated entry that has to survive each write of the switch below.
        PrefManager::SetLevel(4);
        // The opposite of the default comes first, since a write that did nothing would go
        // unnoticed with the default. Going back then shows that the stored opposite is really
        // replaced.
        for (const bool on : {!setting.defaultOn, setting.defaultOn}) {
            PrefManager::SetOn(setting, on);
            PlayerPrefs::Reload();
            EXPECT_EQ(PrefManager::IsOn(setting), on);
            for (const PrefManager::Switch& other : PrefManager::SETTINGS) {
                // string_view compares the characters of the keys; comparing two plain char
                // pointers would compare addresses instead.
                if (std::string_view(other.key) != setting.key) {
                    EXPECT_EQ(PrefManager::IsOn(other), other.defaultOn) << other.key;
                }
            }
            EXPECT_EQ(PrefManager::GetLevel(), 4);
        }
    }
}
