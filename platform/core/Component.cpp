/*
 * Answers for a component's activity through its game object and hosts its routines, which stay in
 * routines_ until stopped or swept after finishing.
 */
#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_->ActiveInHierarchy();
}

void Component::StartRoutine(Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    auto state = std::make_shared<RoutineState>(handle);
    // Linked and listed before the first step runs; the local pointer keeps the state alive even
    // if that step calls StopAllRoutines.
    handle.promise().state = state;
    routines_.push_back(state);
    state->Resume();
    // Finished routines are forgotten whenever a new one starts; a finished frame holds no resources
    // beyond its own memory.
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& r) { return r->Done(); });
}

void Component::StopAllRoutines() {
    routines_.clear();
}

bool Component::HasRoutines() const {
    // Finished routines linger until the next start, so a non-empty list proves nothing.
    return std::any_of(routines_.begin(), routines_.end(),
                       [](const std::shared_ptr<RoutineState>& r) { return !r->Done(); });
}
