// A writer process that rewrites the preference store and the game data file in a loop is killed
// with SIGKILL at random moments, again and again; after every kill both files must load without a
// complaint and hold the values of the last write that finished or of the one under way, never a mix
// or a torn file. The writer is this test binary started again, running only WriterProcess.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/persistence/DataJson.h"
#include "game/persistence/GameData.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {
using storagetest::Entries;
using storagetest::TempDataFolder;
using storagetest::WarningCount;

// How the test tells the writer where to write, which step to go on from and where to report.
constexpr const char* FOLDER_VARIABLE = "PACKLINE_WRITER_FOLDER";
constexpr const char* FROM_VARIABLE = "PACKLINE_WRITER_FROM";
constexpr const char* REPORT_VARIABLE = "PACKLINE_WRITER_REPORT_FD";

constexpr int KILLS = 200;
// Preference keys, alternately int and float, so that the store file is a few kilobytes.
constexpr int KEY_COUNT = 100;
// Entries of the game data list: a file of about 15 KB, long enough for kills to land inside writes.
constexpr int LIST_LENGTH = 1000;
// The longest wait between the writer's first finished step and the kill.
constexpr std::chrono::microseconds MAX_KILL_DELAY{10000};
constexpr int START_TIMEOUT_MS = 60000;

// Step 0 is the state written before the first writer starts. Every later step rewrites one file:
// an odd step sets one preference key to a value made of the step, an even step rewrites the game
// data with a list made of the step. So the state after any step is known, and so is the file that
// a kill during the next step may have been writing.
std::string KeyName(int key) {
    return "Key" + std::to_string(key);
}
bool IsIntKey(int key) {
    return key % 2 == 0;
}
int KeyOfStep(int64_t step) {
    return static_cast<int>((step / 2) % KEY_COUNT);
}
float FloatOfStep(int64_t step) {
    return static_cast<float>(step) + 0.5f;
}

GameData GameDataOfStep(int64_t step) {
    GameData data;
    for (int i = 0; i < LIST_LENGTH; ++i)
        data.purchasedProductsIndex.push_back(static_cast<int32_t>(step + i));
    return data;
}

void WriteKey(int key, int64_t step) {
    if (IsIntKey(key)) {
        PlayerPrefs::SetInt(KeyName(key), static_cast<int32_t>(step));
    } else {
        PlayerPrefs::SetFloat(KeyName(key), FloatOfStep(step));
    }
}

void WriteStep(int64_t step) {
    if (step % 2 == 1) {
        WriteKey(KeyOfStep(step), step);
    } else {
        DataJson::WriteToJson(GameDataOfStep(step));
    }
}

// Which step last wrote each key and the game data.
struct FilesState {
    std::vector<int64_t> keySteps;
    int64_t gameDataStep = 0;

    bool operator==(const FilesState&) const = default;
};

FilesState StateAfter(int64_t step) {
    FilesState state{std::vector<int64_t>(KEY_COUNT, 0), 0};
    for (int64_t s = 1; s <= step; ++s) {
        if (s % 2 == 1) {
            state.keySteps[KeyOfStep(s)] = s;
        } else {
            state.gameDataStep = s;
        }
    }
    return state;
}

std::string Describe(const FilesState& state) {
    std::string text = "game data of step " + std::to_string(state.gameDataStep) + ", keys of steps";
    for (int64_t step : state.keySteps) text += " " + std::to_string(step);
    return text;
}

// Reads both files the way the game does; empty (with `problem` saying why) when either of them is
// missing, is rejected or holds values that no step wrote.
std::optional<FilesState> ReadFiles(std::string& problem) {
    Log::Clear();
    PlayerPrefs::Reload();
    FilesState state{std::vector<int64_t>(KEY_COUNT, -1), -1};
    for (int key = 0; key < KEY_COUNT; ++key) {
        if (!PlayerPrefs::HasKey(KeyName(key))) {
            problem = "the preference store lacks " + KeyName(key);
            return std::nullopt;
        }
        if (IsIntKey(key)) {
            state.keySteps[key] = PlayerPrefs::GetInt(KeyName(key), -1);
        } else {
            const float value = PlayerPrefs::GetFloat(KeyName(key), -1.0f);
            state.keySteps[key] = static_cast<int64_t>(std::floor(value));
            if (value != FloatOfStep(state.keySteps[key])) {
                problem = KeyName(key) + " holds " + std::to_string(value) + ", which no step wrote";
                return std::nullopt;
            }
        }
    }
    const GameData data = DataJson::ReadToJson(GameData{});
    if (WarningCount() != 0) {
        problem = "loading the files gave warnings:";
        for (const auto& line : Log::Lines()) problem += "\n  " + line.text;
        return std::nullopt;
    }
    state.gameDataStep = data.purchasedProductsIndex.empty() ? -1 : data.purchasedProductsIndex.front();
    if (data != GameDataOfStep(state.gameDataStep)) {
        problem = "the game data list is not one that a step wrote";
        return std::nullopt;
    }
    return state;
}

// One writer process: started on construction, killed by Kill() or on destruction.
class Writer {
public:
    Writer(const std::filesystem::path& folder, int64_t from) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        reports_ = fds[0];
        // The writing end, and only it, goes over to the writer.
        ::fcntl(fds[1], F_SETFD, 0);

        std::vector<std::string> variables = {std::string(FOLDER_VARIABLE) + "=" + folder.string(),
                                              std::string(FROM_VARIABLE) + "=" + std::to_string(from),
                                              std::string(REPORT_VARIABLE) + "=" + std::to_string(fds[1])};
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string_view text(*entry);
            if (!text.starts_with("PACKLINE_WRITER_")) variables.emplace_back(text);
        }
        std::vector<char*> envp;
        for (auto& variable : variables) envp.push_back(variable.data());
        envp.push_back(nullptr);
        pid_ = processtest::Spawn("/proc/self/exe",
                                  {"packline_tests", "--gtest_filter=CrashSafeWrites.DISABLED_WriterProcess",
                                   "--gtest_also_run_disabled_tests"},
                                  envp.data(), processtest::Silenced::Output);
        ::close(fds[1]);
    }
    ~Writer() {
        if (pid_ > 0) Kill();
        if (reports_ >= 0) ::close(reports_);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool Started() const { return pid_ > 0 && reports_ >= 0; }

    // Waits for the first finished step; false when the writer ends or stays silent instead.
    bool WaitForFirstStep() {
        pollfd ready{reports_, POLLIN, 0};
        if (::poll(&ready, 1, START_TIMEOUT_MS) != 1) return false;
        return ReadReports() > 0;
    }

    // Kills the writer, waits for it to end and reads the reports it left; how it ended.
    int Kill() {
        const int status = processtest::KillAndWait(pid_);
        pid_ = -1;
        while (ReadReports() > 0) {
        }
        return status;
    }

    // The last step the writer reported finished (0 before any).
    int64_t LastStep() const { return lastStep_; }

private:
    ssize_t ReadReports() {
        ssize_t count;
        do {
            count = ::read(reports_, buffer_ + buffered_, sizeof buffer_ - buffered_);
        } while (count < 0 && errno == EINTR);
        if (count <= 0) return count;
        buffered_ += static_cast<size_t>(count);
        const size_t whole = buffered_ / sizeof(int64_t) * sizeof(int64_t);
        if (whole > 0) std::memcpy(&lastStep_, buffer_ + whole - sizeof(int64_t), sizeof(int64_t));
        std::memmove(buffer_, buffer_ + whole, buffered_ - whole);
        buffered_ -= whole;
        return count;
    }

    pid_t pid_ = -1;
    int reports_ = -1;
    char buffer_[4096];
    size_t buffered_ = 0;
    int64_t lastStep_ = 0;
};

// Removes the temporary files that killed writes left behind; how many there were.
int RemoveLeftovers(const std::filesystem::path& folder) {
    int count = 0;
    for (const std::string& name : Entries(folder)) {
        if (name.find(".tmp-") == std::string::npos) continue;
        std::filesystem::remove(folder / name);
        ++count;
    }
    return count;
}

TEST(CrashSafeWrites, WriterKilledAtRandomMomentsLeavesTheOldOrTheNewValues) {
    TempDataFolder data;
    for (int key = 0; key < KEY_COUNT; ++key) WriteKey(key, 0);
    ASSERT_TRUE(DataJson::WriteToJson(GameDataOfStep(0)));
    ASSERT_EQ(WarningCount(), 0);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("kill delays drawn with seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int64_t> delay(0, MAX_KILL_DELAY.count());

    int64_t done = 0;  // the step whose state the files hold
    int killsInsideAWrite = 0;
    for (int kill = 1; kill <= KILLS; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + ", files at step " + std::to_string(done));
        Writer writer(data.Folder(), done);
        ASSERT_TRUE(writer.Started());
        ASSERT_TRUE(writer.WaitForFirstStep()) << "the writer finished no step";
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        const int status = writer.Kill();
        ASSERT_TRUE(processtest::EndedByKill(status)) << "the writer ended by itself: " << status;

        // A temporary file left behind means the kill fell between its creation and the rename.
        if (RemoveLeftovers(data.Folder()) > 0) ++killsInsideAWrite;
        std::string problem;
        const std::optional<FilesState> state = ReadFiles(problem);
        ASSERT_TRUE(state) << problem;
        const int64_t finished = writer.LastStep();
        if (*state == StateAfter(finished)) {
            done = finished;
        } else if (*state == StateAfter(finished + 1)) {
            done = finished + 1;
        } else {
            FAIL() << "after step " << finished << " finished, the files hold " << Describe(*state);
        }
        // Beside each file at most its previous generation, which the first write after the start
        // of the test made.
        std::set<std::string> files = Entries(data.Folder());
        std::erase_if(files, [](const std::string& name) { return name.ends_with(".previous"); });
        ASSERT_EQ(files, (std::set<std::string>{"GameData.json", "preferences.json"}));
    }
    // Without kills inside writes the test would show nothing; with 200 random ones that cannot
    // happen unless writing got far faster than everything around it.
    EXPECT_GT(killsInsideAWrite, 0);
    std::cout << "[          ] " << KILLS << " kills over " << done << " steps, " << killsInsideAWrite
              << " of them inside a write\n";
}

// The writer process; does nothing unless started by the test above.
TEST(CrashSafeWrites, DISABLED_WriterProcess) {
    const char* folder = std::getenv(FOLDER_VARIABLE);
    const char* from = std::getenv(FROM_VARIABLE);
    const char* report = std::getenv(REPORT_VARIABLE);
    if (folder == nullptr || from == nullptr || report == nullptr) {
        GTEST_SKIP() << "runs only as the writer of WriterKilledAtRandomMomentsLeavesTheOldOrTheNewValues";
    }
    Log::SetEcho(false);
    DataFolder::Set(folder);
    const int fd = std::atoi(report);
    for (int64_t step = std::atoll(from) + 1; step < std::numeric_limits<int32_t>::max(); ++step) {
        WriteStep(step);
        // A write that failed would make the kill test meaningless: end, and let the test say so.
        ASSERT_EQ(WarningCount(), 0) << Log::Lines().front().text;
        // The test is gone when nobody reads: stop.
        if (::write(fd, &step, sizeof step) != static_cast<ssize_t>(sizeof step)) return;
    }
}
}  // namespace
