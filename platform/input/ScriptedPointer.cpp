/*
 * Holds a queue of frames, each a list of events, and passes one frame to Pointer per NextFrame
 * call. The builder methods only append, so chained calls play back in the order written.
 */
#include "platform/input/ScriptedPointer.h"

#include <algorithm>

#include "platform/input/Pointer.h"

ScriptedPointer::ScriptedPointer() {
    Pointer::AddSource(this);
}

ScriptedPointer::~ScriptedPointer() {
    Pointer::RemoveSource(this);
}

ScriptedPointer& ScriptedPointer::Press(const glm::vec2& at) {
    frames_.push_back({PointerEvent::MoveTo(at), PointerEvent::Down()});
    return *this;
}

ScriptedPointer& ScriptedPointer::MoveTo(const glm::vec2& to) {
    frames_.push_back({PointerEvent::MoveTo(to)});
    return *this;
}

ScriptedPointer& ScriptedPointer::Release() {
    frames_.push_back({PointerEvent::Up()});
    return *this;
}

ScriptedPointer& ScriptedPointer::Tap(const glm::vec2& at) {
    frames_.push_back({PointerEvent::MoveTo(at), PointerEvent::Down(), PointerEvent::Up()});
    return *this;
}

// Drag adds steps + 2 frames: with x going from 100 to 300 in 4 frames, the moves land on 150,
// 200, 250 and 300 between the press and the release.
ScriptedPointer& ScriptedPointer::Drag(const glm::vec2& from, const glm::vec2& to, int frames) {
    const int steps = std::max(frames, 1);
    Press(from);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        // The last step takes `to` itself, so rounding cannot leave the drag slightly off its end.
        MoveTo(i == steps ? to : from + (to - from) * t);
    }
    return Release();
}

ScriptedPointer& ScriptedPointer::Wait(int frames) {
    for (int i = 0; i < frames; ++i) frames_.push_back({});
    return *this;
}

void ScriptedPointer::NextFrame() {
    if (frames_.empty()) return;
    const std::vector<PointerEvent> events = std::move(frames_.front());
    frames_.pop_front();
    for (const PointerEvent& event : events) Pointer::Enqueue(event);
}
