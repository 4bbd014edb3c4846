#pragma once
// Timed actions of the current scene: delayed actions and resumptions of waiting routines. Each entry
// watches a host's lifetime token and is skipped once the host is gone; all entries are dropped when
// the scene is replaced. Due entries run in the frame's routine step, in due-time order (ties in the
// order they were scheduled). An entry scheduled while the step runs waits for a later frame.
#include <cstdint>
#include <functional>
#include <memory>

class Scheduler {
public:
    static void After(std::weak_ptr<void> host, float delaySeconds, std::function<void()> action);
    static void RunDue();
    static void Clear();
    static size_t PendingCount();
};
