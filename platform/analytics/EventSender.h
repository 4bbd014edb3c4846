#pragma once
// The sending thread: posts the queue's oldest events to the collector in batches, drops each batch
// from the queue once the collector has acknowledged it, and keeps the queue's file short. It wakes
// when started, when the game asks (a level's end), when the queue has dropped lines, and for its
// retries; after a failed post it waits 1, 2, 4 ... up to 60 seconds before the next try. Stop makes
// one last try whatever the wait, then ends the thread.
//
// Nothing here waits for the game or makes the game wait: Wake only sets a flag. What the thread has
// to say (a failed post, a message in a collector's reply) is kept for the game's thread, which
// logs it (TakeNotes); the thread never logs itself.
//
// A batch acknowledged by the collector but not yet dropped from the file when the game is killed is
// sent again at the next start; its events carry their session id and sequence number, by which the
// collector keeps each once.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/Transport.h"

class EventQueue;

struct SenderSettings {
    std::string url;  // empty: nothing is posted, the thread only keeps the file short
    std::string key;
    size_t batchSize = 100;  // events a post
    std::chrono::milliseconds firstRetry{1000};
    std::chrono::milliseconds longestRetry{60000};
};

// What the sending thread has to say to the game's thread.
struct SenderNote {
    enum class Kind { Warning, Message, Delivered };
    Kind kind;
    std::string text;  // Delivered: the number of events
};

class EventSender {
public:
    EventSender(EventQueue& queue, std::unique_ptr<Transport> transport, SenderSettings settings);
    ~EventSender();
    EventSender(const EventSender&) = delete;
    EventSender& operator=(const EventSender&) = delete;

    void Start();
    // Asks for a post now (when not waiting for a retry) and for the file to be kept short.
    void Wake();
    // One last try, then the thread ends. Waits for it: at most the transport's time-outs.
    void Stop();
    // The thread ends without another try (a post already under way finishes first): the player has
    // withdrawn their consent.
    void Abandon();

    std::vector<SenderNote> TakeNotes();
    // Posts made, delivered or not (tests).
    int Attempts() const;

private:
    void Run();
    // Posts until the queue is empty or a post fails; whether all went, and if not, why.
    bool SendAll(std::string& failure);
    void Note(SenderNote::Kind kind, std::string text);

    EventQueue& queue_;
    std::unique_ptr<Transport> transport_;
    SenderSettings settings_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable wakeUp_;
    bool wake_ = false;
    bool stop_ = false;
    bool abandon_ = false;
    int attempts_ = 0;
    std::vector<SenderNote> notes_;
};
