#include "app/window/DrawingHeap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// Bytes. Freed memory up to this much stays with the process instead of going back at every free.
constexpr int TRIM_THRESHOLD = 64 * 1024 * 1024;
// Bytes. Blocks below this come from the heap (and are reused) rather than from a fresh mapping
// that is faulted in page by page every time; glibc's default starts at 128 KiB.
constexpr int MMAP_THRESHOLD = 16 * 1024 * 1024;
}  // namespace

void KeepHeapForDrawing() {
#if defined(__GLIBC__)
    static const bool done = [] {
        mallopt(M_TRIM_THRESHOLD, TRIM_THRESHOLD);
        mallopt(M_MMAP_THRESHOLD, MMAP_THRESHOLD);
        return true;
    }();
    (void)done;
#endif
}
