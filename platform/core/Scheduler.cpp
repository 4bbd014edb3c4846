#include "platform/core/Scheduler.h"

#include <queue>
#include <vector>

#include "platform/core/Time.h"

namespace {
struct Entry {
    double due;
    uint64_t sequence;
    std::weak_ptr<void> host;
    std::function<void()> action;
};

struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
        if (a.due != b.due) return a.due > b.due;
        return a.sequence > b.sequence;
    }
};

std::priority_queue<Entry, std::vector<Entry>, Later>& Queue() {
    static std::priority_queue<Entry, std::vector<Entry>, Later> queue;
    return queue;
}
uint64_t nextSequence = 0;

// Frame times are sums of float deltas; without a little slack a 0.1 s wait at 60 frames a second
// could land one frame late.
constexpr double DUE_SLACK_SECONDS = 1e-5;
}  // namespace

void Scheduler::After(std::weak_ptr<void> host, float delaySeconds, std::function<void()> action) {
    const double delay = delaySeconds > 0.0f ? delaySeconds : 0.0;
    Queue().push(Entry{Time::timeAsDouble() + delay, nextSequence++, std::move(host), std::move(action)});
}

void Scheduler::RunDue() {
    auto& queue = Queue();
    const double now = Time::timeAsDouble() + DUE_SLACK_SECONDS;
    std::vector<Entry> due;
    while (!queue.empty() && queue.top().due <= now) {
        due.push_back(queue.top());
        queue.pop();
    }
    for (Entry& entry : due) {
        // Lock for the duration of the call so the host cannot vanish while its action runs.
        if (auto host = entry.host.lock()) {
            if (entry.action) entry.action();
        }
    }
}

void Scheduler::Clear() {
    auto& queue = Queue();
    while (!queue.empty()) queue.pop();
}

size_t Scheduler::PendingCount() {
    return Queue().size();
}
