/*
 * Runs a thread that sleeps until a flag or a retry time wakes it, shortens the queue's file,
 * posts batches until the queue is empty, then shortens the file again. The public methods talk to
 * it through flags and notes guarded by one mutex, which is released during posts and file work.
 * Delivered batches leave the queue; a failed one stays at its front and is taken again after a
 * growing wait.
 */
#include "platform/analytics/EventSender.h"

#include <nlohmann/json.hpp>

#include "platform/analytics/EventQueue.h"

// The queue is held by reference and must outlive the sender, whose destructor may still post from
// it.
EventSender::EventSender(EventQueue& queue, std::unique_ptr<Transport> transport, SenderSettings settings)
    : queue_(queue), transport_(std::move(transport)), settings_(std::move(settings)) {}

EventSender::~EventSender() {
    Stop();
}

// Does nothing while a thread is running; after Stop it can start a new one.
void EventSender::Start() {
    if (thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = false;
        wake_ = true;  // what earlier runs left goes at once
    }
    thread_ = std::thread([this] { Run(); });
}

void EventSender::Wake() {
    {
        std::lock_guard lock(mutex_);
        wake_ = true;
    }
    wakeUp_.notify_one();
}

// Can be called again, or without Start: with no thread to join it returns at once. It must not be
// called from the sending thread, which would then wait for itself.
void EventSender::Stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wakeUp_.notify_one();
    thread_.join();
}

void EventSender::Abandon() {
    {
        std::lock_guard lock(mutex_);
        // Set before Stop raises its own flag, so the thread cannot see the stop alone and make a
        // last try. It is not cleared by Start.
        abandon_ = true;
    }
    Stop();
}

std::vector<SenderNote> EventSender::TakeNotes() {
    std::lock_guard lock(mutex_);
    std::vector<SenderNote> notes;
    // The swap empties the list under the lock, so a note is handed out once.
    notes.swap(notes_);
    return notes;
}

int EventSender::Attempts() const {
    std::lock_guard lock(mutex_);
    return attempts_;
}

void EventSender::Note(SenderNote::Kind kind, std::string text) {
    std::lock_guard lock(mutex_);
    notes_.push_back({kind, std::move(text)});
}

void EventSender::Run() {
    using Clock = std::chrono::steady_clock;
    std::chrono::milliseconds retry{0};  // 0: not waiting for a retry
    Clock::time_point retryAt{};
    bool warned = false;  // one warning for a run of failed posts
    for (;;) {
        bool stopping = false;
        {
            std::unique_lock lock(mutex_);
            // A wake during a retry's wait only keeps the file short; the post waits for its time.
            const auto due = [&] { return stop_ || wake_; };
            // With no retry pending the thread sleeps until a flag is set; otherwise it also wakes
            // at retryAt. The predicate is checked before sleeping, so a wake that came during a
            // post is not missed.
            if (retry.count() == 0) {
                wakeUp_.wait(lock, due);
            } else {
                wakeUp_.wait_until(lock, retryAt, due);
            }
            // The flags are copied under the lock and this round works with the copy. A stop that
            // arrives later is seen at the next wait, which then returns at once and gives the
            // last try.
            stopping = stop_;
            wake_ = false;
            if (abandon_) return;
        }
        const std::string problem = queue_.RewriteIfNeeded();
        if (!problem.empty()) Note(SenderNote::Kind::Warning, "Analytics: " + problem);
        // A stop overrides the retry time. Without a transport or an address the thread still
        // keeps the file short.
        if (transport_ != nullptr && !settings_.url.empty() &&
            (stopping || retry.count() == 0 || Clock::now() >= retryAt)) {
            std::string failure;
            if (SendAll(failure)) {
                retry = std::chrono::milliseconds(0);
                warned = false;
            } else {
                // With the default settings the waits are 1, 2, 4, 8, 16, 32 and then 60 seconds,
                // as 64 is cut to the limit. A complete success sets it back to 0.
                retry =
                    retry.count() == 0 ? settings_.firstRetry : std::min(retry * 2, settings_.longestRetry);
                retryAt = Clock::now() + retry;
                if (!warned) {
                    Note(SenderNote::Kind::Warning, "Analytics: the collector did not take the events (" +
                                                        failure + "); they stay queued and are sent later");
                }
                warned = true;
            }
            // Also runs after a failure, since earlier batches of the same round may have been
            // acknowledged.
            const std::string after = queue_.RewriteIfNeeded();
            if (!after.empty()) Note(SenderNote::Kind::Warning, "Analytics: " + after);
        }
        if (stopping) return;
    }
}

bool EventSender::SendAll(std::string& failure) {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            // Checked before each batch, so that giving up takes effect between posts. It returns
            // true although lines may remain, which avoids a warning and a retry.
            if (abandon_) return true;
        }
        EventQueue::Batch batch = queue_.Oldest(settings_.batchSize);
        if (batch.lines.empty()) return true;
        // The lines are JSON objects already and are joined as text: {"a":1} and {"b":2} become
        // {"events":[{"a":1},{"b":2}]}.
        std::string body = "{\"events\":[";
        for (size_t index = 0; index < batch.lines.size(); ++index) {
            if (index > 0) body += ',';
            body += batch.lines[index];
        }
        body += "]}";
        {
            std::lock_guard lock(mutex_);
            ++attempts_;
        }
        const PostResult result = transport_->Post(settings_.url, settings_.key, body);
        if (!result.delivered) {
            failure = result.problem;
            return false;
        }
        // Comes after the delivery check, so a failed batch stays in the queue. The number is the
        // one after the batch's last line.
        queue_.Acknowledge(batch.first + batch.lines.size());
        Note(SenderNote::Kind::Delivered, std::to_string(batch.lines.size()));
        // The reply may be empty or not JSON; parsing then gives a discarded value, which is not
        // an object, and the delivery still counts.
        const nlohmann::json reply = nlohmann::json::parse(result.reply, nullptr, false);
        if (reply.is_object() && reply.contains("message") && reply["message"].is_string()) {
            Note(SenderNote::Kind::Message, reply["message"].get<std::string>());
        }
    }
}
