/*
 * Checks how the data folder is chosen, created and overridden, and that the preference store
 * follows it. Each test first builds a ScopedEnvironment, then changes the environment variables
 * or calls DataFolder::Set, and finally looks at the returned path, the disk and the log.
 * Environment, chosen folder and log belong to the whole process, so the tests depend on that
 * guard to put them back and must not run side by side in one process.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "tests/support/TempFolder.h"

namespace {
using storagetest::MakeTempFolder;
using storagetest::WarningCount;

// Copies the value, because a later setenv may invalidate the pointer from getenv. An unset
// variable gives nullopt, which stays distinct from one set to an empty string.
std::optional<std::string> GetEnv(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

void PutEnv(const char* name, const std::optional<std::string>& value) {
    if (value) {
        ::setenv(name, value->c_str(), 1);
    } else {
        ::unsetenv(name);
    }
}

// For the length of a test: HOME and XDG_DATA_HOME can be pointed into a temporary folder, no folder
// is set, and the log is clean and quiet. Afterwards all of it is put back.
class ScopedEnvironment {
public:
    ScopedEnvironment()
        : root_(MakeTempFolder()), savedHome_(GetEnv("HOME")), savedXdg_(GetEnv("XDG_DATA_HOME")) {
        // The initializer list has already saved both variables, so a test may change them from
        // here on. The log is cleared last, so nothing logged by the steps before it counts.
        Log::SetEcho(false);
        DataFolder::Set({});
        Log::Clear();
    }
    ~ScopedEnvironment() {
        DataFolder::Set({});
        PutEnv("HOME", savedHome_);
        PutEnv("XDG_DATA_HOME", savedXdg_);
        std::error_code error;
        // The error_code overload reports a failed removal without throwing, since an exception
        // leaving a destructor would end the test program.
        std::filesystem::remove_all(root_, error);
        Log::Clear();
        Log::SetEcho(true);
    }
    // A copy would restore the variables and remove the folder a second time.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
    std::optional<std::string> savedHome_;
    std::optional<std::string> savedXdg_;
};

TEST(DataFolder, UsesXdgDataHomeAndCreatesTheFolder) {
    ScopedEnvironment env;
    PutEnv("HOME", (env.Root() / "home").string());
    PutEnv("XDG_DATA_HOME", (env.Root() / "xdg" / "data").string());

    const auto path = DataFolder::Path();

    EXPECT_EQ(path, env.Root() / "xdg" / "data" / "packline");
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // HOME is only the fallback, so its folder must not appear when XDG_DATA_HOME is usable.
    EXPECT_FALSE(std::filesystem::exists(env.Root() / "home"));
    EXPECT_EQ(WarningCount(), 0);
}

TEST(DataFolder, FallsBackToHomeWhenXdgDataHomeIsUnsetEmptyOrRelative) {
    ScopedEnvironment env;
    const std::optional<std::string> xdgValues[] = {std::nullopt, std::string(),
                                                    std::string("relative/data")};
    int round = 0;
    for (const auto& xdg : xdgValues) {
        SCOPED_TRACE(xdg ? "XDG_DATA_HOME=\"" + *xdg + "\"" : "XDG_DATA_HOME unset");
        // Every round gets its own home (home1, home2, home3), so a folder created in an earlier
        // round cannot satisfy the check for a later one.
        const auto home = env.Root() / ("home" + std::to_string(++round));
        PutEnv("HOME", home.string());
        PutEnv("XDG_DATA_HOME", xdg);

        const auto path = DataFolder::Path();

        EXPECT_EQ(path, home / ".local" / "share" / "packline");
        EXPECT_TRUE(std::filesystem::is_directory(path));
    }
}

TEST(DataFolder, SetOverridesTheDefaultAndAnEmptyPathRestoresIt) {
    ScopedEnvironment env;
    PutEnv("XDG_DATA_HOME", (env.Root() / "xdg").string());
    const auto chosen = env.Root() / "chosen" / "folder";

    DataFolder::Set(chosen);
    EXPECT_EQ(DataFolder::Path(), chosen);
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
    EXPECT_FALSE(std::filesystem::exists(env.Root() / "xdg"));

    DataFolder::Set({});
    EXPECT_EQ(DataFolder::Path(), env.Root() / "xdg" / "packline");
}

TEST(DataFolder, FolderThatCannotBeCreatedWarnsOnceAndIsStillReturned) {
    ScopedEnvironment env;
    storagetest::WriteText(env.Root() / "plain-file", "not a folder");
    // A path below a regular file cannot be created whatever the user's permissions are.
    const auto impossible = env.Root() / "plain-file" / "data";
    DataFolder::Set(impossible);

    EXPECT_EQ(DataFolder::Path(), impossible);
    EXPECT_EQ(DataFolder::Path(), impossible);

    EXPECT_EQ(WarningCount(), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, impossible.string()));
}

TEST(DataFolder, SetMakesThePreferenceStoreReadTheNewFolder) {
    ScopedEnvironment env;
    const auto first = env.Root() / "first";
    const auto second = env.Root() / "second";
    DataFolder::Set(first);
    PlayerPrefs::SetInt("Key", 11);

    DataFolder::Set(second);
    // Absence here shows that values held in memory for the first folder were dropped by Set.
    // Reading 11 and 22 back below shows that each folder kept its own file.
    EXPECT_FALSE(PlayerPrefs::HasKey("Key"));
    PlayerPrefs::SetInt("Key", 22);

    DataFolder::Set(first);
    EXPECT_EQ(PlayerPrefs::GetInt("Key"), 11);
    DataFolder::Set(second);
    EXPECT_EQ(PlayerPrefs::GetInt("Key"), 22);
}
}  // namespace
