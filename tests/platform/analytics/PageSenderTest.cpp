// The browser's way of sending, driven from the game's thread: one post at a time, answered later by
// the page; acknowledged batches leave the queue, a failed one waits for its retry.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "platform/analytics/EventQueue.h"
#include "platform/analytics/PageSender.h"
#include "tests/support/TempFolder.h"

namespace {
using namespace std::chrono_literals;

struct Page {
    struct Waiting {
        std::string key, body;
        std::function<void(const PostResult&)> done;
    };
    std::vector<Waiting> waiting;

    PageSender::Post Poster() {
        return [this](const std::string&, const std::string& key, const std::string& body,
                      std::function<void(const PostResult&)> done) {
            waiting.push_back({key, body, std::move(done)});
        };
    }
    // Answers the oldest post waiting; its event count.
    size_t Answer(bool delivered, const std::string& reply = "{}") {
        Waiting post = std::move(waiting.front());
        waiting.erase(waiting.begin());
        PostResult result;
        result.delivered = delivered;
        result.status = delivered ? 200 : 0;
        result.reply = reply;
        result.problem = delivered ? "" : "fetch failed: offline";
        post.done(result);
        return nlohmann::json::parse(post.body)["events"].size();
    }
};

std::string Event(int seq) {
    return nlohmann::json{{"session", "s"}, {"seq", seq}, {"event", "level_win"}}.dump();
}
}  // namespace

TEST(PageSender, PostsOneBatchAtATimeAndRetriesAfterItsWait) {
    storagetest::TempDataFolder data;
    EventQueue queue;
    ASSERT_TRUE(queue.Open(data.Folder() / EventQueue::FILE_NAME));
    for (int seq = 1; seq <= 5; ++seq) queue.Append(Event(seq));
    Page page;
    SenderSettings settings{.url = "http://127.0.0.1:9/", .key = "k", .batchSize = 2};
    settings.firstRetry = 30ms;
    PageSender sender(queue, page.Poster(), settings);

    sender.Wake();
    ASSERT_EQ(page.waiting.size(), 1u);
    sender.Poll();  // one in flight: no second post
    EXPECT_EQ(page.waiting.size(), 1u);
    EXPECT_EQ(page.waiting[0].key, "k");
    EXPECT_EQ(page.Answer(true, R"({"message": "hi"})"), 2u);
    EXPECT_EQ(queue.LineCount(), 3u);
    // The answer starts the next batch; this one fails and waits for its retry.
    ASSERT_EQ(page.waiting.size(), 1u);
    EXPECT_EQ(page.Answer(false), 2u);
    EXPECT_EQ(queue.LineCount(), 3u);
    sender.Wake();
    sender.Poll();
    EXPECT_TRUE(page.waiting.empty());
    std::this_thread::sleep_for(40ms);
    sender.Poll();
    ASSERT_EQ(page.waiting.size(), 1u);
    EXPECT_EQ(page.Answer(true), 2u);
    ASSERT_EQ(page.waiting.size(), 1u);
    EXPECT_EQ(page.Answer(true), 1u);
    EXPECT_TRUE(page.waiting.empty());
    EXPECT_EQ(queue.LineCount(), 0u);

    const std::vector<SenderNote> notes = sender.TakeNotes();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].kind, SenderNote::Kind::Message);
    EXPECT_EQ(notes[0].text, "hi");
    EXPECT_EQ(notes[1].kind, SenderNote::Kind::Warning);
    EXPECT_NE(notes[1].text.find("fetch failed: offline"), std::string::npos);
}

TEST(PageSender, AnAnswerAfterTheSenderIsGoneIsIgnored) {
    storagetest::TempDataFolder data;
    EventQueue queue;
    ASSERT_TRUE(queue.Open(data.Folder() / EventQueue::FILE_NAME));
    queue.Append(Event(1));
    Page page;
    {
        PageSender sender(queue, page.Poster(), SenderSettings{.url = "http://127.0.0.1:9/", .key = ""});
        sender.Wake();
    }
    ASSERT_EQ(page.waiting.size(), 1u);
    page.Answer(true);
    EXPECT_EQ(queue.LineCount(), 1u);
}
