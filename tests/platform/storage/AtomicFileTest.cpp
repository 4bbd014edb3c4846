#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/platform/storage/UnwritableFolder.h"

namespace {
using storagetest::Entries;
using storagetest::Failure;
using storagetest::NameOf;
using storagetest::ReadText;
using storagetest::TempDataFolder;
using storagetest::UnwritableFolder;
using storagetest::WarningCount;
using storagetest::WriteText;

TEST(AtomicFile, WritesReplaceTheWholeContentAndLeaveNoTemporaryFiles) {
    TempDataFolder data;
    const auto target = data.Folder() / "record.json";
    const std::string contents[] = {
        std::string(100000, 'x'), "short", std::string("with\0nul\nand lines\n", 19), "", "{\"a\": 1}\n",
    };
    for (const auto& content : contents) {
        SCOPED_TRACE("content of " + std::to_string(content.size()) + " bytes");
        ASSERT_TRUE(AtomicFile::Write(target, content));
        EXPECT_EQ(ReadText(target), content);
        EXPECT_EQ(AtomicFile::Read(target), content);
        EXPECT_EQ(Entries(data.Folder()), std::set<std::string>{"record.json"});
    }
    EXPECT_EQ(WarningCount(), 0);
}

TEST(AtomicFile, ReadGivesNothingForAnAbsentFileOrAFolder) {
    TempDataFolder data;
    std::filesystem::create_directory(data.Folder() / "folder");

    EXPECT_EQ(AtomicFile::Read(data.Folder() / "absent.json"), std::nullopt);
    EXPECT_EQ(AtomicFile::Read(data.Folder() / "folder"), std::nullopt);
    EXPECT_EQ(WarningCount(), 0);
}

TEST(AtomicFile, FailedWriteReturnsFalseWithOneWarningAndLeavesTheFolderAsItWas) {
    TempDataFolder data;
    const auto& root = data.Folder();
    WriteText(root / "plain-file", "x");
    std::filesystem::create_directory(root / "taken");

    struct Case {
        const char* what;
        std::filesystem::path target;
    };
    const Case cases[] = {
        {"folder does not exist", root / "missing" / "record.json"},
        {"folder is a file", root / "plain-file" / "record.json"},
        {"target is a folder", root / "taken"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log::Clear();
        const auto before = Entries(root);

        EXPECT_FALSE(AtomicFile::Write(c.target, "new content"));

        EXPECT_EQ(WarningCount(), 1);
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, c.target.string()));
        EXPECT_EQ(Entries(root), before);
    }
    EXPECT_TRUE(std::filesystem::is_directory(root / "taken"));
    EXPECT_TRUE(Entries(root / "taken").empty());
}

TEST(AtomicFile, WriteIntoAReadOnlyOrFullFolderFailsAndKeepsTheOldContent) {
    for (Failure failure : {Failure::ReadOnly, Failure::Full}) {
        SCOPED_TRACE(NameOf(failure));
        TempDataFolder data;
        const auto target = data.Folder() / "record.json";
        ASSERT_TRUE(AtomicFile::Write(target, "old"));

        bool written = true;
        {
            UnwritableFolder locked(data.Folder(), failure);
            ASSERT_TRUE(locked.Holds());
            written = AtomicFile::Write(target, std::string(10000, 'n'));
        }

        EXPECT_FALSE(written);
        EXPECT_EQ(WarningCount(), 1);
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, target.string()));
        EXPECT_EQ(ReadText(target), "old");
        EXPECT_EQ(Entries(data.Folder()), std::set<std::string>{"record.json"});
    }
}

TEST(AtomicFile, MoveAsideTakesTheFirstUnusedNameAndNeverOverwritesAnEarlierOne) {
    TempDataFolder data;
    const auto& root = data.Folder();
    const auto file = root / "record.json";

    WriteText(file, "first damage");
    const auto first = AtomicFile::MoveAside(file, "not valid JSON");
    EXPECT_EQ(first, root / "record.json.damaged-1");
    EXPECT_EQ(WarningCount(), 1);
    // The one line tells the whole story: which file, what is wrong, where it went.
    ASSERT_EQ(Log::Lines().size(), 1u);
    const std::string& line = Log::Lines().front().text;
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;
    EXPECT_NE(line.find("not valid JSON"), std::string::npos) << line;
    EXPECT_NE(line.find(first.string()), std::string::npos) << line;

    // A later damage skips every name in use, including one left there by someone else.
    WriteText(root / "record.json.damaged-2", "kept by hand");
    WriteText(file, "second damage");
    Log::Clear();
    const auto third = AtomicFile::MoveAside(file, "empty");
    EXPECT_EQ(third, root / "record.json.damaged-3");
    EXPECT_EQ(WarningCount(), 1);

    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(ReadText(first), "first damage");
    EXPECT_EQ(ReadText(root / "record.json.damaged-2"), "kept by hand");
    EXPECT_EQ(ReadText(third), "second damage");
}

TEST(AtomicFile, MoveAsideOfAMissingFileGivesAnEmptyPathAndOneWarning) {
    TempDataFolder data;
    const auto file = data.Folder() / "record.json";

    EXPECT_TRUE(AtomicFile::MoveAside(file, "empty").empty());

    EXPECT_EQ(WarningCount(), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, file.string()));
    EXPECT_TRUE(Entries(data.Folder()).empty());
}

// The browser copies its in-memory data folder to lasting storage from this hook: it must hear of
// every change that landed, and only of those.
TEST(AtomicFile, ChangedHookHearsOfEveryWriteAndMoveAsideThatLanded) {
    static int changes = 0;
    changes = 0;
    AtomicFile::SetChangedHook([] { ++changes; });
    TempDataFolder data;
    const auto target = data.Folder() / "record.json";

    EXPECT_TRUE(AtomicFile::Write(target, "one"));
    EXPECT_TRUE(AtomicFile::Write(target, "two"));
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(AtomicFile::Write(data.Folder() / "missing" / "record.json", "lost"));
    EXPECT_TRUE(AtomicFile::MoveAside(data.Folder() / "absent.json", "not valid JSON").empty());
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(AtomicFile::MoveAside(target, "not valid JSON").empty());
    EXPECT_EQ(changes, 3);

    AtomicFile::SetChangedHook(nullptr);
    EXPECT_TRUE(AtomicFile::Write(target, "three"));
    EXPECT_EQ(changes, 3);
}
}  // namespace
