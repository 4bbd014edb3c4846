#pragma once
// A driver that produces pointer events frame by frame (a scripted pointer for tests and the autoplay
// bot). The front end, whose events arrive whenever the window has them, uses `PointerFeed` instead.
//
// Sources are registered with `Pointer::AddSource`. In each pointer step, once every press and
// release queued before has been applied, each source is asked for its next frame of events, in the
// order the sources were added.
#include "platform/input/PointerEvent.h"

class PointerSource {
public:
    virtual ~PointerSource() = default;
    // Queue this frame's events with `Pointer::Enqueue`.
    virtual void NextFrame() = 0;
};
