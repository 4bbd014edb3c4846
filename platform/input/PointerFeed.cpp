/*
 * Wraps each window report in a PointerEvent and queues it on Pointer in call order.
 */
#include "platform/input/PointerFeed.h"

#include "platform/input/Pointer.h"

void PointerFeed::Move(float x, float y) {
    Pointer::Enqueue(PointerEvent::MoveTo({x, y}));
}

void PointerFeed::Down() {
    Pointer::Enqueue(PointerEvent::Down());
}

void PointerFeed::Up() {
    Pointer::Enqueue(PointerEvent::Up());
}
