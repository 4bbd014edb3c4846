/*
 * Stamps a source with a growing serial at each start, so the smallest stamp marks the
 * longest-running sound.
 */
#include "platform/audio/SourcePool.h"

SourcePool::SourcePool(int size) : started_(size > 0 ? size : 0, 0) {}

int SourcePool::Acquire(const std::function<bool(int)>& playing) {
    if (started_.empty()) return -1;
    int chosen = -1;
    int oldest = 0;
    for (int i = 0; i < Size(); ++i) {
        if (!playing(i)) {
            chosen = i;
            break;
        }
        // With all busy and stamps 5, 3, 4, index 1 is reused.
        if (started_[i] < started_[oldest]) oldest = i;
    }
    if (chosen < 0) chosen = oldest;
    started_[chosen] = ++serial_;
    return chosen;
}
