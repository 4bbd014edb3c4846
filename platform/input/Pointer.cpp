/*
 * Turns a queue of raw pointer events into per-frame button flags and a position, all kept in one
 * shared state. Advance clears the one-frame flags, lets the sources run if no press or release is
 * waiting, then applies events up to the first accepted transition. The getters only read what the
 * last Advance or Reset left, so they agree with each other throughout a frame.
 */
#include "platform/input/Pointer.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "platform/input/PointerSource.h"

namespace {
struct PointerState {
    bool down = false;
    bool held = false;
    bool up = false;
    glm::vec2 position{0.0f};
    std::deque<PointerEvent> queue;
    std::vector<PointerSource*> sources;
    std::vector<PointerSource*> visiting;  // the sources of this frame's turn, reused to spare an allocation
};

PointerState& State() {
    // Built on first use, so a source registered during static initialization already finds it
    // ready.
    static PointerState state;
    return state;
}

bool IsTransition(const PointerEvent& event) {
    return event.kind != PointerEvent::Kind::Move;
}
}  // namespace

bool Pointer::GetButtonDown() {
    return State().down;
}

bool Pointer::GetButton() {
    return State().held;
}

bool Pointer::GetButtonUp() {
    return State().up;
}

glm::vec2 Pointer::Position() {
    return State().position;
}

void Pointer::Enqueue(const PointerEvent& event) {
    State().queue.push_back(event);
}

bool Pointer::HasPendingTransition() {
    const auto& queue = State().queue;
    return std::any_of(queue.begin(), queue.end(), IsTransition);
}

void Pointer::AddSource(PointerSource* source) {
    auto& sources = State().sources;
    // A source listed twice would be asked for two frames in one step.
    if (source != nullptr && std::find(sources.begin(), sources.end(), source) == sources.end())
        sources.push_back(source);
}

void Pointer::RemoveSource(PointerSource* source) {
    std::erase(State().sources, source);
}

void Pointer::Advance() {
    PointerState& state = State();
    state.down = false;
    state.up = false;

    // A source that gets ahead of the applied presses would pile up transitions and lose its pacing
    // against the frames, so it waits while one is pending. Copy: a source may remove itself.
    if (!HasPendingTransition()) {
        state.visiting.assign(state.sources.begin(), state.sources.end());
        for (PointerSource* source : state.visiting) {
            // A source visited earlier may have removed this one, whose pointer may no longer be
            // valid, so the live list is checked before the call.
            if (std::find(state.sources.begin(), state.sources.end(), source) != state.sources.end())
                source->NextFrame();
        }
    }

    while (!state.queue.empty()) {
        const PointerEvent event = state.queue.front();
        state.queue.pop_front();
        switch (event.kind) {
            case PointerEvent::Kind::Move:
                // Only moves set the position; one carried by a press or release event is not
                // read.
                state.position = event.position;
                break;
            case PointerEvent::Kind::Down:
                // This break leaves the switch but not the loop, so a dropped press does not use
                // up the frame and the next event is still applied.
                if (state.held) break;
                state.held = true;
                state.down = true;
                // Leaves the rest queued: Down, Up gives down in this frame and up in the next.
                return;
            case PointerEvent::Kind::Up:
                if (!state.held) break;
                state.held = false;
                state.up = true;
                return;
        }
    }
}

void Pointer::Reset() {
    PointerState& state = State();
    state.down = false;
    state.held = false;
    state.up = false;
    state.position = glm::vec2(0.0f);
    state.queue.clear();
}
