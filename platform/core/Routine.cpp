#include "platform/core/Routine.h"

#include "platform/core/Scheduler.h"

void WaitForSeconds::await_suspend(Routine::Handle handle) const {
    std::weak_ptr<RoutineState> state = handle.promise().state;
    // The routine's own state is the host token: stopping the routine or destroying its component
    // releases the state, and the pending resumption is then skipped.
    Scheduler::After(state, seconds, [state] {
        if (auto running = state.lock()) running->Resume();
    });
}
