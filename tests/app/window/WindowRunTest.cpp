// The real `packline` binary with its window front end: screenshots and the no-display message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/SanitizerGl.h"
#include "tests/support/TempFolder.h"

namespace {
using processtest::RunPackline;
using processtest::RunResult;

// Each of the first three bytes is widened before its shift, because a byte above 127 shifted by
// 24 would overflow an int. The bytes 0, 0, 2, 28 give 2 * 256 + 28 = 540. The caller makes sure
// that at + 3 is in range.
uint32_t BigEndian(const std::vector<unsigned char>& bytes, size_t at) {
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
           bytes[at + 3];
}

// Each test runs the program as a child process on a temporary data folder of its own, so no saved
// state passes between them.
class RenderWindowRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        rendertest::UseInterpretingGlUnderSanitizers();  // the child inherits it
        folder_ = storagetest::MakeTempFolder();
    }
    void TearDown() override {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    // The quotes keep a path with spaces together as one argument.
    std::string DataDir() const { return "--data-dir '" + folder_.string() + "'"; }
    std::filesystem::path folder_;
};

}  // namespace

TEST_F(RenderWindowRunTest, ScreenshotWritesAPortraitPng) {
    const std::filesystem::path shot = folder_ / "shot.png";
    const RunResult result = RunPackline("--screenshot '" + shot.string() + "' --at 0.5 " + DataDir());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::ifstream in(shot, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    // The height ends at byte 23, so this check must stop the test before the reads below.
    ASSERT_GT(bytes.size(), 24u);
    // Byte 0 of a PNG is not a letter, so the name is read from bytes 1 to 3.
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    EXPECT_EQ(BigEndian(bytes, 16), 540u);
    EXPECT_EQ(BigEndian(bytes, 20), 960u);
}

TEST_F(RenderWindowRunTest, ScreenshotThatCannotBeWrittenWholeFails) {
    // /dev/full takes the file's opening and refuses its bytes, as a full disk does.
    const std::string shots[] = {(folder_ / "no such folder" / "shot.png").string(), "/dev/full"};
    // The first path fails when the file is opened, the second only when its bytes are written;
    // both must end in the same message and exit code.
    for (const std::string& shot : shots) {
        const RunResult result = RunPackline("--screenshot '" + shot + "' " + DataDir());
        EXPECT_EQ(result.exitCode, 1) << shot << ": " << result.output;
        EXPECT_NE(result.output.find("cannot write the screenshot"), std::string::npos) << result.output;
    }
}

TEST_F(RenderWindowRunTest, WindowWithoutADisplaySaysSoInOneLine) {
    // The variables are removed for the child only, so it finds no display even on a desktop
    // machine, and a video driver chosen in the test's environment cannot stand in for one.
    const RunResult result = RunPackline(
        "--frames 5 " + DataDir(), "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER");
    EXPECT_EQ(result.exitCode, 1) << result.output;
    // Counting line ends over the whole output means that any extra line from a library or the log
    // fails the test too.
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
    EXPECT_NE(result.output.find("no display available"), std::string::npos) << result.output;
    // The message must also name the option that runs without a window.
    EXPECT_NE(result.output.find("--headless"), std::string::npos) << result.output;
}
