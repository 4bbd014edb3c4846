// The analytics queue file: what a killed or damaged run left is read back as far as it is whole, the
// bound holds however long the game plays, and acknowledged lines leave the file.
#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/EventQueue.h"
#include "platform/analytics/EventSender.h"
#include "platform/core/Log.h"
#include "tests/support/TempFolder.h"

namespace {
using storagetest::ReadText;
using storagetest::WriteText;

std::string Event(int seq, const std::string& name = "level_start") {
    return nlohmann::json{{"session", "s"}, {"seq", seq}, {"t", 1.5}, {"event", name}}.dump();
}

// The lines a fresh queue reads from the file.
std::vector<std::string> Reopened(const std::filesystem::path& path) {
    EventQueue queue;
    queue.Open(path);
    return queue.Oldest(1u << 30).lines;
}

class EventQueueFile : public ::testing::Test {
protected:
    storagetest::TempDataFolder data_;
    std::filesystem::path Path() const { return data_.Folder() / EventQueue::FILE_NAME; }
};
}  // namespace

TEST_F(EventQueueFile, DamagedLinesAreSkippedWithAWarningAndTheRestKept) {
    struct Case {
        const char* what;
        std::string text;
        size_t skipped;
    };
    const Case cases[] = {
        {"a torn last line (killed mid-append)", Event(1) + "\n" + Event(2) + "\n{\"session\":\"s\",\"se", 1},
        {"not JSON in the middle", Event(1) + "\nrubbish\n" + Event(2) + "\n", 1},
        {"JSON that is not an object", Event(1) + "\n[1,2]\n42\n" + Event(2) + "\n", 2},
        {"blank lines", Event(1) + "\n\n\n" + Event(2) + "\n", 0},
        {"bytes that are not text", Event(1) + std::string("\n\xff\xfe\0\1\n", 6) + Event(2) + "\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::Clear();
        WriteText(Path(), c.text);
        {
            EventQueue queue;
            ASSERT_TRUE(queue.Open(Path()));
            EXPECT_EQ(queue.SkippedAtOpen(), c.skipped);
            EXPECT_EQ(queue.Oldest(10).lines, (std::vector<std::string>{Event(1), Event(2)}));
            EXPECT_EQ(Log::Contains(LogLevel::Warning, "damaged line"), c.skipped > 0);
            // A line appended after a torn one stays whole.
            queue.Append(Event(3));
        }
        EXPECT_EQ(Reopened(Path()), (std::vector<std::string>{Event(1), Event(2), Event(3)}));
    }
}

TEST_F(EventQueueFile, AcknowledgedLinesLeaveTheFileAndTheRestStayInOrder) {
    EventQueue queue;
    ASSERT_TRUE(queue.Open(Path()));
    for (int seq = 1; seq <= 10; ++seq) queue.Append(Event(seq));
    const EventQueue::Batch batch = queue.Oldest(4);
    ASSERT_EQ(batch.lines.size(), 4u);
    // Appended while the batch was on its way: not acknowledged with it.
    queue.Append(Event(11));
    queue.Acknowledge(batch.first + batch.lines.size());
    EXPECT_EQ(queue.RewriteIfNeeded(), "");
    queue.Append(Event(12));
    std::vector<std::string> expected;
    for (int seq = 5; seq <= 12; ++seq) expected.push_back(Event(seq));
    EXPECT_EQ(queue.Oldest(100).lines, expected);
    EXPECT_EQ(Reopened(Path()), expected);
    // A rewrite interrupted by a kill leaves its file behind: the next open removes it, the queue is whole.
    WriteText(Path().string() + ".rewrite", Event(99) + "\n");
    EXPECT_EQ(Reopened(Path()), expected);
    EXPECT_FALSE(std::filesystem::exists(Path().string() + ".rewrite"));
}

// Ten thousand levels of play with no collector: four events a level (start, win, a purchase now and
// then, a log line), far more than the bound. A sending thread without a transport keeps the file
// short while the game appends, as in a run.
TEST_F(EventQueueFile, StaysBoundedOverTenThousandLevelsOfEvents) {
    constexpr size_t BOUND = EventQueue::DEFAULT_MAX_BYTES;
    constexpr int LEVELS = 10000;
    EventQueue queue;
    ASSERT_TRUE(queue.Open(Path(), BOUND));
    EventSender sender(queue, nullptr, SenderSettings{});
    queue.SetOnNeedsRewrite([&sender] { sender.Wake(); });
    sender.Start();
    const std::vector<std::string> names = {"level_start", "purchase", "log", "level_win"};
    int seq = 0;
    size_t dropped = 0;
    size_t largestFile = 0;
    for (int level = 1; level <= LEVELS; ++level) {
        for (const std::string& name : names) {
            nlohmann::json event = nlohmann::json::parse(Event(++seq, name));
            event["level"] = level;
            event["money_before"] = level * 12.5;
            event["text"] = std::string(120, 'x');  // events of a realistic size
            queue.Append(event.dump());
            dropped += queue.TakeDropped();
        }
        ASSERT_LE(queue.Bytes(), BOUND);
        if (level % 500 == 0) largestFile = std::max(largestFile, std::filesystem::file_size(Path()));
    }
    sender.Stop();
    queue.SetOnNeedsRewrite(nullptr);
    const std::vector<std::string> kept = queue.Oldest(1u << 30).lines;
    EXPECT_GT(dropped, 0u);
    EXPECT_EQ(kept.size() + dropped, static_cast<size_t>(seq));
    // The newest are kept, in order, and the file says the same once the thread has caught up.
    EXPECT_EQ(nlohmann::json::parse(kept.back())["seq"], seq);
    EXPECT_EQ(nlohmann::json::parse(kept.front())["seq"], seq - static_cast<int>(kept.size()) + 1);
    // Between two rewrites the file holds what was appended meanwhile, up to a quarter over the bound,
    // however far behind the thread falls (this test appends far faster than any game).
    EXPECT_LE(largestFile, BOUND + BOUND / 4 + 1024);
    queue.RewriteIfNeeded();
    EXPECT_LE(std::filesystem::file_size(Path()), BOUND);
    queue.Close();
    EXPECT_EQ(Reopened(Path()), kept);
}

TEST_F(EventQueueFile, AFileOverTheBoundIsCutAtOpenOldestFirst) {
    std::string text;
    // Numbers of three digits: lines of one length.
    for (int seq = 100; seq < 200; ++seq) text += Event(seq) + "\n";
    WriteText(Path(), text);
    const size_t lineBytes = Event(100).size() + 1;
    EventQueue queue;
    ASSERT_TRUE(queue.Open(Path(), 20 * lineBytes));
    EXPECT_EQ(queue.LineCount(), 18u);  // cut to nine tenths
    EXPECT_EQ(queue.TakeDropped(), 82u);
    EXPECT_EQ(queue.Oldest(1).lines.front(), Event(182));
    EXPECT_EQ(queue.RewriteIfNeeded(), "");
    EXPECT_EQ(ReadText(Path()).size(), 18 * lineBytes);
}

TEST_F(EventQueueFile, DeleteLeavesNoQueue) {
    {
        EventQueue queue;
        queue.Open(Path());
        queue.Append(Event(1));
    }
    WriteText(Path().string() + ".rewrite", "x");
    EventQueue::Delete(Path());
    EXPECT_FALSE(std::filesystem::exists(Path()));
    EXPECT_FALSE(std::filesystem::exists(Path().string() + ".rewrite"));
}
