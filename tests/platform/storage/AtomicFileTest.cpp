/*
 * Checks file writes that either replace the whole content or change nothing, against real files
 * in a temporary data folder. Each test compares three things after a call: its result, the exact
 * set of names left in the folder and the number of warnings logged. Comparing the whole set of
 * names also catches stray temporary files. A successful write keeps one earlier generation beside
 * the file, and a damaged file is renamed with a number instead of being deleted. The log and the
 * changed hook are shared state, so tests clear or reset them where counts depend on it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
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

TEST(AtomicFile, WritesReplaceTheWholeContentKeepThePreviousOneAndLeaveNoTemporaryFiles) {
    TempDataFolder data;
    const auto target = data.Folder() / "record.json";
    const auto previous = data.Folder() / "record.json.previous";
    EXPECT_EQ(AtomicFile::PreviousOf(target), previous);
    // The long content comes first, so a write that failed to shorten the file would leave a tail
    // of x behind "short". The explicit length 19 carries the text past its embedded nul, where a
    // plain literal would stop after "with". The empty content must read back as an empty string,
    // which differs from the nullopt of an unreadable file.
    const std::string contents[] = {
        std::string(100000, 'x'), "short", std::string("with\0nul\nand lines\n", 19), "", "{\"a\": 1}\n",
    };
    // Points into `contents`, which outlives the loop; null marks the first write, when there is
    // no earlier content to keep.
    const std::string* before = nullptr;
    for (const auto& content : contents) {
        SCOPED_TRACE("content of " + std::to_string(content.size()) + " bytes");
        ASSERT_TRUE(AtomicFile::Write(target, content));
        EXPECT_EQ(ReadText(target), content);
        EXPECT_EQ(AtomicFile::Read(target), content);
        if (before == nullptr) {
            EXPECT_EQ(Entries(data.Folder()), std::set<std::string>{"record.json"});
        } else {
            // Only one generation is kept: after the third write this is "short", and the 100000 x
            // are gone.
            EXPECT_EQ(ReadText(previous), *before);
            EXPECT_EQ(Entries(data.Folder()), (std::set<std::string>{"record.json", "record.json.previous"}));
        }
        before = &content;
    }
    EXPECT_EQ(WarningCount(), 0);
}

// A FIFO or a device in a save's place must neither be read nor make the game wait for a writer.
TEST(AtomicFile, ReadGivesNothingAtOnceForAFifoOrADevice) {
    TempDataFolder data;
    const auto fifo = data.Folder() / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    // Nobody has the FIFO open for writing, so an ordinary blocking open would hang the test here
    // instead of failing it.
    EXPECT_EQ(AtomicFile::Read(fifo), std::nullopt);
    EXPECT_EQ(AtomicFile::WhyUnreadable(fifo), "not a regular file");
    // This device never reaches an end of file, so reading it to the end would not finish.
    EXPECT_EQ(AtomicFile::Read("/dev/zero"), std::nullopt);
    EXPECT_EQ(AtomicFile::WhyUnreadable("/dev/zero"), "not a regular file");
}

TEST(AtomicFile, RemoveLeftoversTakesOnlyTheTemporaryFilesOfInterruptedWrites) {
    TempDataFolder data;
    const auto& root = data.Folder();
    // A leftover is a file name followed by ".tmp-", a number, a dash and another number. The last
    // one comes from the kept generation, whose name already has a suffix of its own.
    const char* leftovers[] = {"preferences.json.tmp-412-1", "GameData.json.tmp-9-27",
                               "GameData.json.previous.tmp-9-28"};
    // Near misses, each lacking a part of the pattern: no suffix at all, a word for the numbers,
    // no numbers, one number only, and no file name before the suffix.
    const char* kept[] = {"preferences.json", "notes.tmp-keep", "record.json.tmp-", "record.json.tmp-12",
                          ".tmp-1-2"};
    for (const char* name : leftovers) WriteText(root / name, "half");
    for (const char* name : kept) WriteText(root / name, "mine");
    // The name fits the pattern, but a folder is not a leftover file: it stays and is not in the
    // count of 3.
    std::filesystem::create_directory(root / "folder.tmp-1-1");

    EXPECT_EQ(AtomicFile::RemoveLeftovers(root), 3);

    std::set<std::string> expected(std::begin(kept), std::end(kept));
    expected.insert("folder.tmp-1-1");
    EXPECT_EQ(Entries(root), expected);
}

TEST(AtomicFile, ReadGivesNothingForAnAbsentFileOrAFolder) {
    TempDataFolder data;
    std::filesystem::create_directory(data.Folder() / "folder");

    EXPECT_EQ(AtomicFile::Read(data.Folder() / "absent.json"), std::nullopt);
    EXPECT_EQ(AtomicFile::Read(data.Folder() / "folder"), std::nullopt);
    // A file that is not there is an ordinary answer for a reader, not something to warn about.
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
    // The first two targets have no usable folder around them. The third does, so a temporary file
    // could be made beside it and must be gone once the write fails.
    const Case cases[] = {
        {"folder does not exist", root / "missing" / "record.json"},
        {"folder is a file", root / "plain-file" / "record.json"},
        {"target is a folder", root / "taken"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing per case makes the count of 1 below belong to this write alone.
        Log::Clear();
        const auto before = Entries(root);

        EXPECT_FALSE(AtomicFile::Write(c.target, "new content"));

        EXPECT_EQ(WarningCount(), 1);
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, c.target.string()));
        EXPECT_EQ(Entries(root), before);
    }
    EXPECT_TRUE(std::filesystem::is_directory(root / "taken"));
    // The folder in the target's place is neither replaced nor written into.
    EXPECT_TRUE(Entries(root / "taken").empty());
}

TEST(AtomicFile, WriteIntoAReadOnlyOrFullFolderFailsAndKeepsTheOldContent) {
    for (Failure failure : {Failure::ReadOnly, Failure::Full}) {
        SCOPED_TRACE(NameOf(failure));
        TempDataFolder data;
        const auto target = data.Folder() / "record.json";
        ASSERT_TRUE(AtomicFile::Write(target, "old"));

        // Starts as true, so the check after the block passes only if Write itself returned false.
        bool written = true;
        {
            // The inner block destroys the lock before the folder's content is checked and before
            // `data` goes.
            UnwritableFolder locked(data.Folder(), failure);
            ASSERT_TRUE(locked.Holds());
            written = AtomicFile::Write(target, std::string(10000, 'n'));
        }

        EXPECT_FALSE(written);
        EXPECT_EQ(WarningCount(), 1);
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, target.string()));
        EXPECT_EQ(ReadText(target), "old");
        // The first write had nothing to keep, so a "record.json.previous" here would mean the
        // failed write had already begun to shift generations.
        EXPECT_EQ(Entries(data.Folder()), std::set<std::string>{"record.json"});
    }
}

TEST(AtomicFile, MoveAsideTakesTheFirstUnusedNameAndNeverOverwritesAnEarlierOne) {
    TempDataFolder data;
    const auto& root = data.Folder();
    const auto file = root / "record.json";

    WriteText(file, "first damage");
    // The reason is free text from the caller, which goes into the warning as it stands.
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
    // Numbers 1 and 2 are taken, so the search ends at 3.
    EXPECT_EQ(third, root / "record.json.damaged-3");
    EXPECT_EQ(WarningCount(), 1);

    // The damaged file is moved, not copied, which leaves its own name free for a new write.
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
    // The failed move leaves no empty "record.json.damaged-1" behind to use up a number.
    EXPECT_TRUE(Entries(data.Folder()).empty());
}

// The browser copies its in-memory data folder to lasting storage from this hook: it must hear of
// every change that landed, and only of those.
TEST(AtomicFile, ChangedHookHearsOfEveryWriteAndMoveAsideThatLanded) {
    // Static, so the hook can count without capturing anything.
    static int changes = 0;
    // The initializer runs once per process; without this line a repeated run of the test would
    // start from 3.
    changes = 0;
    AtomicFile::SetChangedHook([] { ++changes; });
    TempDataFolder data;
    const auto target = data.Folder() / "record.json";

    EXPECT_TRUE(AtomicFile::Write(target, "one"));
    EXPECT_TRUE(AtomicFile::Write(target, "two"));
    EXPECT_EQ(changes, 2);
    // Neither a failed write nor a move of an absent file changes the folder, so the count stays
    // at 2.
    EXPECT_FALSE(AtomicFile::Write(data.Folder() / "missing" / "record.json", "lost"));
    EXPECT_TRUE(AtomicFile::MoveAside(data.Folder() / "absent.json", "not valid JSON").empty());
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(AtomicFile::MoveAside(target, "not valid JSON").empty());
    EXPECT_EQ(changes, 3);

    // The hook outlasts this test unless it is taken out, and would go on counting the writes of
    // later ones. Writing must work without a hook too.
    AtomicFile::SetChangedHook(nullptr);
    EXPECT_TRUE(AtomicFile::Write(target, "three"));
    EXPECT_EQ(changes, 3);
}
}  // namespace
