// scripts/levels, which makes the level files, the README's table of them and docs/levels.svg from
// the difficulty curve written in it: the committed files must be what it makes, and a curve or an
// input it cannot use must be refused by name, with nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {
namespace fs = std::filesystem;

// Runs the Python script as a child process, either on the real repository with its output sent to
// a temporary folder, or on a small copy of its inputs that a test may damage or let it overwrite.
// The committed files serve as the expected result in the first two tests. The refusal cases
// instead spoil one input of the copy and check the exit code, the message and that no file
// appeared or changed. The fixture owns one temporary folder per test, which holds both the copy
// and the output.
const fs::path SOURCE = PACKLINE_SOURCE_DIR;

// Runs the copy of the script that lies under root, so root decides which inputs are read. The
// arguments reach the shell as they are: a caller must quote its own paths.
processtest::RunResult RunLevels(const fs::path& root, const std::string& arguments) {
    return processtest::RunShell("python3 '" + (root / "scripts/levels").string() + "' " + arguments);
}

// Every regular file under `folder`, as paths relative to it.
std::vector<fs::path> FilesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        // Folders are left out, and the paths are relative so that two trees can be compared file
        // by file.
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder));
    }
    return files;
}

// Changes only the first occurrence. If the text is absent the ASSERT marks the test as failed but
// leaves only this function, so the calling test runs on with the file unchanged. The texts passed
// here must therefore follow the wording of the real files.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = storagetest::ReadText(file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
    storagetest::WriteText(file, text.replace(at, from.size(), to));
}

class LevelsScript : public ::testing::Test {
protected:
    void SetUp() override { folder_ = storagetest::MakeTempFolder(); }
    void TearDown() override {
        // The overload with an error code does not throw on a failed removal, so cleanup cannot
        // hide the test's own result.
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    // A copy of what the script reads, laid out as in the repository, for runs that write into it.
    fs::path CopyOfItsInputs() {
        const fs::path root = folder_ / "repo";
        for (const char* file :
             {"scripts/levels", "content/ProductKinds.h", "game/util/EnumController.h", "README.md"}) {
            // copy_file does not create folders, so game/util, for example, must exist before
            // EnumController.h is copied. No assets or docs folder is made here, which the refusal
            // test relies on.
            fs::create_directories((root / file).parent_path());
            fs::copy_file(SOURCE / file, root / file);
        }
        return root;
    }
    fs::path folder_;
};

TEST_F(LevelsScript, TheCommittedFilesAreItsOutput) {
    // With --out the repository is only read from, and the results can be compared with the
    // committed files.
    const processtest::RunResult result = RunLevels(SOURCE, "--out '" + folder_.string() + "'");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::vector<fs::path> made = FilesUnder(folder_);
    // Without this a run that made nothing would pass, since the loop below would have no file to
    // compare.
    EXPECT_GT(made.size(), 3u);
    for (const fs::path& file : made) {
        EXPECT_EQ(storagetest::ReadText(folder_ / file), storagetest::ReadText(SOURCE / file))
            << file << " differs from what scripts/levels makes: run it and commit what it writes";
    }
    // No level file beside the curve's: it would be played too.
    for (const fs::path& level : FilesUnder(SOURCE / "assets/Levels")) {
        // The loop above starts from the made files, so it cannot notice a committed level that
        // the script no longer makes. This one looks from the other side.
        EXPECT_TRUE(fs::exists(folder_ / "assets/Levels" / level)) << level << " is not the curve's";
    }
}

TEST_F(LevelsScript, WritingIntoTheRepositoryReplacesOldLevelsAndTheTable) {
    const fs::path root = CopyOfItsInputs();
    // A leftover level that the curve does not contain: the run must delete it, not just write the
    // new files next to it.
    storagetest::WriteText(root / "assets/Levels/Level 99.json", "{}");
    // The old row goes right after the opening marker, inside the part of the README that the
    // script replaces.
    Replace(root / "README.md", "<!-- levels: begin -->\n", "<!-- levels: begin -->\n| an old row |\n");
    const processtest::RunResult result = RunLevels(root, "");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_FALSE(fs::exists(root / "assets/Levels/Level 99.json"));
    const std::vector<fs::path> levels = FilesUnder(SOURCE / "assets/Levels");
    // Equal counts, together with the comparison of each committed level below, show that both
    // folders hold the same files.
    EXPECT_EQ(FilesUnder(root / "assets/Levels").size(), levels.size());
    for (const fs::path& level : levels) {
        EXPECT_EQ(storagetest::ReadText(root / "assets/Levels" / level),
                  storagetest::ReadText(SOURCE / "assets/Levels" / level))
            << level;
    }
    // Equality of the whole file shows both that the old row is gone and that the text around the
    // table is untouched.
    EXPECT_EQ(storagetest::ReadText(root / "README.md"), storagetest::ReadText(SOURCE / "README.md"));
    EXPECT_EQ(storagetest::ReadText(root / "docs/levels.svg"),
              storagetest::ReadText(SOURCE / "docs/levels.svg"));
}

struct Refusal {
    const char* name;
    // Receives the root of a fresh copy and damages one input in it, never the repository.
    std::function<void(const fs::path& root)> spoil;
    // A part of the expected message, which may stand anywhere in the output.
    std::string message;
};

// Each row makes one edit that breaks one rule. For example, turning level 33's "2, 2, 2, 2" into
// "2, 2, 2, 3" raises its products from 8 to 9, one over the limit that the message names. The
// edits depend on exact text in the script and its inputs, so a change to the curve or the price
// table may need the matching row changed too.
const Refusal REFUSALS[] = {
    {"ATabDearerThanTheLevelsEverPay",
     [](const fs::path& root) {
         Replace(root / "content/ProductKinds.h", "\"Product Cream\", 11.0f, 400.0f",
                 "\"Product Cream\", 11.0f, 40000.0f");
     },
     "the levels never pay enough for the Cream tab"},
    {"ATabWaitingSoLongThatADearerOneCanBeBoughtFirst",
     [](const fs::path& root) { Replace(root / "scripts/levels", "(\"Ring\", 8)", "(\"Ring\", 12)"); },
     "before level 10 a player could buy the Notebook tab ($265) ahead of the Ring tab that level 12 needs"},
    {"AKindsTableItCannotRead",
     [](const fs::path& root) { storagetest::WriteText(root / "content/ProductKinds.h", "#pragma once\n"); },
     "content/ProductKinds.h: no rows of ProductKinds::ROWS found"},
    {"ANewLockedKindTheCurveDoesNotBringIn",
     [](const fs::path& root) {
         Replace(root / "content/ProductKinds.h", "}};",
                 "    {ProductType::Watch, \"Product Watch\", 30.0f, 500.0f, false},\n}};");
     },
     "TABS must list every locked kind"},
    {"ALevelWithMoreProductsThanTheBoxHoldsSideBySide",
     [](const fs::path& root) {
         Replace(root / "scripts/levels", "(33, \"2, 2, 2, 2\",", "(33, \"2, 2, 2, 3\",");
     },
     "level 33 has 9 products, not 2 to 8"},
    {"MoreOrdersOfAKindThanTheLevelHasColours",
     [](const fs::path& root) {
         Replace(root / "scripts/levels", "(22, \"1+1+1+1\", 4,", "(22, \"1+1+1+1\", 3,");
     },
     "level 22 names a kind and colour twice"},
    {"AReadmeWithoutThePlaceForTheTable",
     [](const fs::path& root) { Replace(root / "README.md", "<!-- levels: begin -->", ""); },
     "README.md has no lines"},
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

// LevelsScript already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class LevelsScriptRefuses : public LevelsScript, public ::testing::WithParamInterface<Refusal> {};

TEST_P(LevelsScriptRefuses, NamesTheProblemAndWritesNothing) {
    const fs::path root = CopyOfItsInputs();
    GetParam().spoil(root);
    // Read after the spoiling, because one row edits the README itself. The comparison below is
    // with the spoiled text.
    const std::string readme = storagetest::ReadText(root / "README.md");
    const fs::path out = folder_ / "out";
    // Both ways of running must refuse: writing in place, and writing to a folder of its own.
    for (const std::string& arguments : {std::string(), "--out '" + out.string() + "'"}) {
        const processtest::RunResult result = RunLevels(root, arguments);
        EXPECT_EQ(result.exitCode, 1) << arguments << ": " << result.output;
        // An uncaught Python exception also exits with 1, so the message is what shows that the
        // script refused for the expected reason.
        EXPECT_NE(result.output.find(GetParam().message), std::string::npos) << result.output;
        // The copy starts without this folder, so its mere existence would mean that something was
        // written.
        EXPECT_FALSE(fs::exists(root / "assets")) << arguments;
        EXPECT_FALSE(fs::exists(out)) << arguments;
        EXPECT_EQ(storagetest::ReadText(root / "README.md"), readme) << arguments;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelsScriptRefuses, ::testing::ValuesIn(REFUSALS),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });
}  // namespace
