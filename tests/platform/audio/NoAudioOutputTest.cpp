// Without an audio output the game must say so in one information line and play on without another
// word: no warnings of its own and none of the lines that OpenAL Soft and ALSA print when a backend
// finds no device. OpenAL Soft reads its configuration once per process, so every configuration runs
// in a child process of its own (this test binary again, running only the disabled test below).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/audio/Sounds.h"
#include "platform/core/Log.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {
constexpr const char* CHILD_VARIABLE = "PACKLINE_AUDIO_CHILD";
constexpr std::string_view NO_OUTPUT_LINE = "sound: no audio output; the game plays without sound\n";

struct Child {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the child test with ALSOFT_CONF naming a file of `config`; `extra` are further variables.
Child RunChild(const std::string& config, const std::vector<std::string>& extra = {}) {
    const std::filesystem::path folder = storagetest::MakeTempFolder();
    storagetest::WriteText(folder / "alsoft.conf", config);
    std::vector<std::string> variables = {std::string(CHILD_VARIABLE) + "=1",
                                          "ALSOFT_CONF=" + (folder / "alsoft.conf").string()};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        if (!text.starts_with("ALSOFT_") && !text.starts_with(CHILD_VARIABLE)) variables.emplace_back(text);
    }
    variables.insert(variables.end(), extra.begin(), extra.end());
    std::vector<char*> envp;
    for (auto& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string program = "packline_tests";
    std::string filter = "--gtest_filter=NoAudioOutput.DISABLED_ChildPlaysEveryCue";
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {program.data(), filter.data(), disabled.data(), nullptr};

    const std::string outPath = (folder / "stdout").string();
    const std::string errPath = (folder / "stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    Child child;
    pid_t pid = -1;
    if (::posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, envp.data()) == 0) {
        while (::waitpid(pid, &child.status, 0) < 0 && errno == EINTR) {
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    child.out = storagetest::ReadText(outPath);
    child.err = storagetest::ReadText(errPath);
    std::filesystem::remove_all(folder);
    return child;
}

bool ExitedCleanly(const Child& child) {
    return WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0;
}

TEST(NoAudioOutput, SaysSoInOneInformationLineAndNothingElse) {
    struct Case {
        const char* name;
        const char* config;
    };
    const Case cases[] = {
        {"ALSA without the device", "drivers = alsa\n[alsa]\ndevice = packline-no-such-device\n"},
        {"the wave writer without a file it can create",
         "drivers = wave\n[wave]\nfile = /nonexistent-packline-folder/out.wav\n"},
        {"no backend at all", "drivers = packline-no-such-backend\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Child child = RunChild(c.config);
        EXPECT_TRUE(ExitedCleanly(child)) << child.out;
        EXPECT_EQ(child.err, NO_OUTPUT_LINE);
    }
}

// OpenAL Soft's own switch for its diagnostics still shows them, for whoever looks into a silent game.
TEST(NoAudioOutput, OpenAlsOwnLogLevelStillShowsItsDiagnostics) {
    const Child child = RunChild("drivers = wave\n[wave]\nfile = /nonexistent-packline-folder/out.wav\n",
                                 {"ALSOFT_LOGLEVEL=1"});
    EXPECT_TRUE(ExitedCleanly(child)) << child.out;
    EXPECT_NE(child.err.find("Could not open file"), std::string::npos) << child.err;
    EXPECT_NE(child.err.find(NO_OUTPUT_LINE), std::string::npos) << child.err;
}

// The child: starts the sound as the game does, with the log echoed to stderr as in the game, raises
// every cue, mutes and unmutes; every cue is still recorded.
TEST(NoAudioOutput, DISABLED_ChildPlaysEveryCue) {
    if (std::getenv(CHILD_VARIABLE) == nullptr) GTEST_SKIP() << "runs only as the child of the tests above";
    Log::SetEcho(true);
    Sounds::Start({.openDevice = true, .record = true, .device = {}});
    EXPECT_EQ(Sounds::Device(), nullptr);
    for (const CueRecipe& recipe : CueTable()) Sounds::Raise(recipe.cue, 1.5f, 0.5f);
    Sounds::SetMuted(true);
    Sounds::Raise(Cue::Pick);
    Sounds::SetMuted(false);
    EXPECT_EQ(Sounds::Recorder().Cues().size(), static_cast<size_t>(CUE_COUNT + 1));
    Sounds::Stop();
}

}  // namespace
