#pragma once
// Chooses which of a fixed number of sources plays the next sound, so that overlapping sounds never
// cut each other off: a source that is not playing is taken first, and only when every source is busy
// is the one started longest ago reused. Knows nothing of OpenAL; the caller says which are playing.
#include <cstdint>
#include <functional>
#include <vector>

class SourcePool {
public:
    explicit SourcePool(int size);

    int Size() const { return static_cast<int>(started_.size()); }

    // The source to play the next sound on, marked as started now. `playing(i)` tells whether
    // source i is still sounding. Returns -1 for a pool of no sources.
    int Acquire(const std::function<bool(int)>& playing);

private:
    std::vector<uint64_t> started_;  // per source: the serial of its last start, 0 = never started
    uint64_t serial_ = 0;
};
