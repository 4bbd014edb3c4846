/*
 * Sends the queue without a thread of its own: Poll starts at most one post and returns, and the
 * answer arrives later through a callback. Answered either plans a retry or drops the batch and
 * polls again, so one wake empties the queue batch by batch. Retries depend on Poll being called
 * again once their time has come.
 */
#include "platform/analytics/PageSender.h"

#include <nlohmann/json.hpp>

#include "platform/analytics/EventQueue.h"

PageSender::PageSender(EventQueue& queue, Post post, SenderSettings settings)
    : queue_(queue), post_(std::move(post)), settings_(std::move(settings)) {}

PageSender::~PageSender() {
    *alive_ = false;
}

// During a retry's wait this does not bring the post forward; due_ just stays set.
void PageSender::Wake() {
    due_ = true;
    Poll();
}

void PageSender::Poll() {
    const std::string problem = queue_.RewriteIfNeeded();
    if (!problem.empty()) notes_.push_back({SenderNote::Kind::Warning, "Analytics: " + problem});
    if (inFlight_ || settings_.url.empty() || !post_) return;
    const auto now = std::chrono::steady_clock::now();
    const bool retryDue = retry_.count() > 0 && now >= retryAt_;
    // Either a retry's time has come, or a post is wanted and no retry is pending.
    if (!(retryDue || (due_ && retry_.count() == 0))) return;
    EventQueue::Batch batch = queue_.Oldest(settings_.batchSize);
    if (batch.lines.empty()) {
        due_ = false;
        return;
    }
    std::string body = "{\"events\":[";
    for (size_t index = 0; index < batch.lines.size(); ++index) {
        if (index > 0) body += ',';
        body += batch.lines[index];
    }
    body += "]}";
    // Set before the call, so that an answer given at once, from inside post_, clears it and is
    // not overwritten afterwards.
    inFlight_ = true;
    const uint64_t end = batch.first + batch.lines.size();
    // The answer may come after the sender is gone. The callback holds its own alive and checks it
    // before touching the object; the destructor sets the shared value to false.
    post_(settings_.url, settings_.key, body, [this, alive = alive_, end](const PostResult& result) {
        if (*alive) Answered(end, result);
    });
}

void PageSender::Answered(uint64_t end, const PostResult& result) {
    inFlight_ = false;
    if (!result.delivered) {
        // Doubles from the first wait to the limit: 1, 2, 4 seconds and so on up to 60 by default.
        retry_ = retry_.count() == 0 ? settings_.firstRetry : std::min(retry_ * 2, settings_.longestRetry);
        retryAt_ = std::chrono::steady_clock::now() + retry_;
        if (!warned_) {
            notes_.push_back(
                {SenderNote::Kind::Warning, "Analytics: the collector did not take the events (" +
                                                result.problem + "); they stay queued and are sent later"});
        }
        warned_ = true;
        return;
    }
    // Must be cleared before the Poll below, which would otherwise still wait for the retry time.
    retry_ = std::chrono::milliseconds(0);
    warned_ = false;
    // Uses the end noted when the batch was posted, so lines appended since then stay queued.
    queue_.Acknowledge(end);
    const nlohmann::json reply = nlohmann::json::parse(result.reply, nullptr, false);
    if (reply.is_object() && reply.contains("message") && reply["message"].is_string()) {
        notes_.push_back({SenderNote::Kind::Message, reply["message"].get<std::string>()});
    }
    due_ = true;  // the rest of the queue follows
    Poll();
}

std::vector<SenderNote> PageSender::TakeNotes() {
    std::vector<SenderNote> notes;
    notes.swap(notes_);
    return notes;
}
