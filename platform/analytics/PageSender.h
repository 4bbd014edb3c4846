#pragma once
// The sending of a front end without threads (the browser): the same batches, acknowledgements and
// back-off as EventSender, driven from the game's thread. A post is handed to the page (its fetch),
// which answers later through the callback it was given; until then no other post starts. Poll is
// called with each event and at each level's end: it keeps the queue's file short and posts when a
// post is due (at start, after Wake, and when a retry's wait is over).
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/analytics/EventSender.h"

class EventQueue;

class PageSender {
public:
    // Posts `body` to `url` with `key` in the header and calls `done` with the answer, later.
    using Post = std::function<void(const std::string& url, const std::string& key, const std::string& body,
                                    std::function<void(const PostResult&)> done)>;

    PageSender(EventQueue& queue, Post post, SenderSettings settings);
    ~PageSender();

    // Asks for a post now (unless a retry is waiting) and polls.
    void Wake();
    void Poll();
    std::vector<SenderNote> TakeNotes();

private:
    void Answered(uint64_t end, const PostResult& result);

    EventQueue& queue_;
    Post post_;
    SenderSettings settings_;
    bool due_ = true;  // what earlier runs left goes at once
    bool inFlight_ = false;
    bool warned_ = false;
    std::chrono::milliseconds retry_{0};
    std::chrono::steady_clock::time_point retryAt_{};
    std::vector<SenderNote> notes_;
    // The page may answer after this sender is gone: its callbacks hold this flag, not the sender.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
