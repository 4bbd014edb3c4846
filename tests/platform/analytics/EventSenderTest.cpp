// The sending thread against a collector that the test plays: batches acknowledged leave the queue,
// a failed post keeps everything and is tried again later and later, Stop makes a last try, and the
// key travels in the header only.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/analytics/EventQueue.h"
#include "platform/analytics/EventSender.h"
#include "tests/support/TempFolder.h"

namespace {
using namespace std::chrono_literals;

struct Posted {
    std::string url, key, body;
};

// Answers as told and keeps every post.
class FakeCollector : public Transport {
public:
    struct Shared {
        std::mutex mutex;
        std::vector<Posted> posts;
        bool up = true;
        std::string reply = "{}";
    };
    explicit FakeCollector(Shared& shared) : shared_(shared) {}
    PostResult Post(const std::string& url, const std::string& key, const std::string& body) override {
        std::lock_guard lock(shared_.mutex);
        shared_.posts.push_back({url, key, body});
        PostResult result;
        result.delivered = shared_.up;
        result.status = shared_.up ? 200 : 503;
        result.reply = shared_.reply;
        if (!shared_.up) result.problem = "status 503";
        return result;
    }

private:
    Shared& shared_;
};

std::string Event(int seq) {
    return nlohmann::json{{"session", "s"}, {"seq", seq}, {"event", "level_start"}}.dump();
}

// The sequence numbers of every event posted, in the order posted.
std::vector<int> PostedSequence(const std::vector<Posted>& posts) {
    std::vector<int> seqs;
    for (const Posted& post : posts) {
        const nlohmann::json batch = nlohmann::json::parse(post.body);
        for (const auto& event : batch["events"]) seqs.push_back(event["seq"]);
    }
    return seqs;
}

template <class Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds limit = 5000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

class Sending : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(queue_.Open(data_.Folder() / EventQueue::FILE_NAME)); }

    std::unique_ptr<EventSender> MakeSender(size_t batchSize = 3) {
        SenderSettings settings{
            .url = "http://127.0.0.1:9/", .key = "the-key-itself", .batchSize = batchSize};
        settings.firstRetry = 40ms;
        settings.longestRetry = 160ms;
        return std::make_unique<EventSender>(queue_, std::make_unique<FakeCollector>(collector_),
                                             std::move(settings));
    }
    size_t Posts() {
        std::lock_guard lock(collector_.mutex);
        return collector_.posts.size();
    }

    storagetest::TempDataFolder data_;
    EventQueue queue_;
    FakeCollector::Shared collector_;
};
}  // namespace

TEST_F(Sending, DeliveredBatchesLeaveTheQueueInOrderWithTheKeyInTheHeaderOnly) {
    for (int seq = 1; seq <= 7; ++seq) queue_.Append(Event(seq));
    collector_.reply = R"({"received": 3, "message": "a new season starts"})";
    auto sender = MakeSender();
    sender->Start();
    ASSERT_TRUE(WaitUntil([&] { return queue_.LineCount() == 0; }));
    queue_.Append(Event(8));
    sender->Wake();
    ASSERT_TRUE(WaitUntil([&] { return queue_.LineCount() == 0; }));
    sender->Stop();
    std::lock_guard lock(collector_.mutex);
    EXPECT_EQ(PostedSequence(collector_.posts), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(collector_.posts.size(), 4u);  // batches of three
    for (const Posted& post : collector_.posts) {
        EXPECT_EQ(post.key, "the-key-itself");
        EXPECT_EQ(post.body.find("the-key-itself"), std::string::npos);
    }
    EXPECT_EQ(storagetest::ReadText(queue_.Path()), "");
    int messages = 0;
    for (const SenderNote& note : sender->TakeNotes()) {
        if (note.kind == SenderNote::Kind::Message) {
            EXPECT_EQ(note.text, "a new season starts");
            ++messages;
        }
        EXPECT_NE(note.kind, SenderNote::Kind::Warning) << note.text;
    }
    EXPECT_EQ(messages, 4);
}

TEST_F(Sending, AFailedPostKeepsEverythingAndRetriesLaterAndLater) {
    for (int seq = 1; seq <= 5; ++seq) queue_.Append(Event(seq));
    collector_.up = false;
    auto sender = MakeSender();
    sender->Start();
    // Waits of 40, 80, 160, 160 ... ms: about six posts in the first 700 ms, not hundreds, however
    // often the game wakes the thread.
    const auto end = std::chrono::steady_clock::now() + 700ms;
    while (std::chrono::steady_clock::now() < end) {
        sender->Wake();
        std::this_thread::sleep_for(5ms);
    }
    const size_t failedPosts = Posts();
    EXPECT_GE(failedPosts, 3u);
    EXPECT_LE(failedPosts, 8u);
    EXPECT_EQ(queue_.LineCount(), 5u);
    const std::vector<SenderNote> notes = sender->TakeNotes();
    ASSERT_EQ(notes.size(), 1u);  // one warning for a run of failures
    EXPECT_EQ(notes[0].kind, SenderNote::Kind::Warning);
    EXPECT_NE(notes[0].text.find("status 503"), std::string::npos);
    EXPECT_EQ(notes[0].text.find("the-key-itself"), std::string::npos);

    {
        std::lock_guard lock(collector_.mutex);
        collector_.up = true;
    }
    ASSERT_TRUE(WaitUntil([&] { return queue_.LineCount() == 0; }));
    sender->Stop();
    std::lock_guard lock(collector_.mutex);
    const std::vector<int> posted = PostedSequence(collector_.posts);
    // The failed posts carried the first batch each time; then everything went once.
    const std::vector<int> delivered(posted.end() - 5, posted.end());
    EXPECT_EQ(delivered, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(Sending, StopMakesALastTryEvenWhileWaitingToRetry) {
    collector_.up = false;
    queue_.Append(Event(1));
    SenderSettings settings{.url = "http://127.0.0.1:9/", .key = ""};
    settings.firstRetry = 60s;  // the next try would be a minute away
    EventSender sender(queue_, std::make_unique<FakeCollector>(collector_), settings);
    sender.Start();
    ASSERT_TRUE(WaitUntil([&] { return Posts() == 1; }));
    queue_.Append(Event(2));
    {
        std::lock_guard lock(collector_.mutex);
        collector_.up = true;
    }
    const auto before = std::chrono::steady_clock::now();
    sender.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
    EXPECT_EQ(Posts(), 2u);
    EXPECT_EQ(queue_.LineCount(), 0u);
    std::lock_guard lock(collector_.mutex);
    EXPECT_EQ(collector_.posts.back().key, "");
}

TEST_F(Sending, WithoutACollectorNothingIsPostedAndTheFileIsStillKeptShort) {
    EventQueue bounded;
    const std::filesystem::path path = data_.Folder() / "bounded.jsonl";
    const size_t lineBytes = Event(1).size() + 1;
    ASSERT_TRUE(bounded.Open(path, 10 * lineBytes));
    EventSender sender(bounded, nullptr, SenderSettings{});
    bounded.SetOnNeedsRewrite([&sender] { sender.Wake(); });
    sender.Start();
    for (int seq = 1; seq <= 100; ++seq) bounded.Append(Event(seq));
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::file_size(path) <= 10 * lineBytes; }));
    sender.Stop();
    bounded.SetOnNeedsRewrite(nullptr);
    EXPECT_EQ(sender.Attempts(), 0);
}
