// The damaged-file handling shared by the preference store and the game data file, on its own: what
// a read makes of the file and its previous generation, and what it leaves in the folder.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "platform/storage/RecordFile.h"
#include "tests/support/TempFolder.h"

using namespace storagetest;

namespace {
// A record that takes texts starting with "ok" and refuses any other.
struct Record {
    std::optional<std::string> text;
    int parses = 0;
    // The returned function holds a pointer to this record, so the record must outlive the read.
    // Its result is the reason for refusing the text, and an empty string means the text was
    // accepted.
    RecordFile::Parse Parser() {
        return [this](const std::string& text) -> std::string {
            ++parses;
            // Starting the backward search at position 0 tests only the beginning: "ok new" gives
            // 0, while "bad" gives npos and is refused.
            if (text.rfind("ok", 0) != 0) return "not ok";
            // Set only for accepted text, so after a damaged file and a damaged previous
            // generation it is still nullopt.
            this->text = text;
            return {};
        };
    }
};
}  // namespace

TEST(RecordFile, ReadTellsWhatItFoundAndKeepsEveryDamagedFile) {
    using Outcome = RecordFile::Outcome;
    constexpr const char* ABSENT = nullptr;
    // Both markers are recognised by address, not by their text, so a case has to name the
    // constant itself.
    constexpr const char* FOLDER = "";  // a folder in the file's place
    struct Case {
        const char* name;
        const char* file;
        const char* previous;
        Outcome outcome;
        std::optional<std::string> record;
        int warnings;
        std::set<std::string> entries;  // the folder afterwards
    };
    // After a recovery the folder has no r.json: Read hands over the old record but does not write
    // it back, which is left to the caller. A previous generation is never moved or renamed,
    // whether it was usable or not.
    const Case cases[] = {
        {"nothing there", ABSENT, ABSENT, Outcome::Absent, std::nullopt, 0, {}},
        {"only a previous generation: still a fresh start",
         ABSENT,
         "ok old",
         Outcome::Absent,
         std::nullopt,
         0,
         {"r.json.previous"}},
        {"a usable file", "ok new", "ok old", Outcome::Usable, "ok new", 0, {"r.json", "r.json.previous"}},
        {"damaged, recovered from the previous generation",
         "bad",
         "ok old",
         Outcome::Recovered,
         "ok old",
         2,
         {"r.json.damaged-1", "r.json.previous"}},
        {"damaged without a previous generation",
         "bad",
         ABSENT,
         Outcome::Damaged,
         std::nullopt,
         1,
         {"r.json.damaged-1"}},
        {"damaged with a damaged previous generation, which stays",
         "bad",
         "bad too",
         Outcome::Damaged,
         std::nullopt,
         1,
         {"r.json.damaged-1", "r.json.previous"}},
        {"a folder in the file's place",
         FOLDER,
         "ok old",
         Outcome::Recovered,
         "ok old",
         2,
         {"r.json.damaged-1", "r.json.previous"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataFolder data;
        const auto path = data.Folder() / "r.json";
        if (c.file == FOLDER) {
            std::filesystem::create_directory(path);
        } else if (c.file != ABSENT) {
            WriteText(path, c.file);
        }
        if (c.previous != ABSENT) WriteText(data.Folder() / "r.json.previous", c.previous);

        Record record;
        RecordFile file;
        // Read returns the outcome, while the record itself arrives through the parser, so both
        // are checked.
        EXPECT_EQ(file.Read(path, record.Parser()), c.outcome);
        EXPECT_EQ(record.text, c.record);
        EXPECT_EQ(WarningCount(), c.warnings);
        EXPECT_EQ(Entries(data.Folder()), c.entries);
        // Follows the original text to where it must be now: still in r.json if it was usable,
        // otherwise in the file set aside, unchanged. Absent files and folders have no text to
        // compare.
        if (c.file != ABSENT && c.file != FOLDER) {
            const char* kept = c.outcome == Outcome::Usable ? "r.json" : "r.json.damaged-1";
            EXPECT_EQ(ReadText(data.Folder() / kept), c.file);
        }
        if (c.outcome == Outcome::Recovered) {
            const std::string said = "Recovered " + path.string() + " from its previous generation";
            EXPECT_TRUE(Log::Contains(LogLevel::Warning, said));
        }
        // Holds for every outcome, including Absent and Damaged: once Read has returned, nothing
        // in the file's place would be lost by a write.
        EXPECT_TRUE(file.ReadyToWrite(path)) << "every damaged file was moved aside";
    }
}
