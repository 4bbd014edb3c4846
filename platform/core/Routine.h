#pragma once
// Waiting routines: C++20 coroutines that a component hosts with `Component::StartRoutine`.
//
//     Routine Reveal() {                 // a member function of the hosting component
//         for (...) { ...; co_await WaitForSeconds{0.05f}; }
//     }
//     StartRoutine(Reveal());
//
// The routine runs at once up to its first `co_await`, then resumes in the frame's routine step once
// that many seconds of game time have passed (0 seconds: the coming routine step, this frame's if it
// has not run yet, else the next frame's). It is dropped without
// resuming when its host component is destroyed. Write routines as member or free functions whose
// parameters are taken by value; a capturing lambda would leave its captures behind when it returns.
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

class RoutineState;

class Routine {
public:
    struct promise_type {
        std::weak_ptr<RoutineState> state;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Owns a started routine's coroutine frame; owned by the host component.
class RoutineState {
public:
    explicit RoutineState(Routine::Handle handle) : handle_(handle) {}
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState() {
        if (handle_) handle_.destroy();
    }
    void Resume() {
        if (handle_ && !handle_.done()) handle_.resume();
    }
    bool Done() const { return !handle_ || handle_.done(); }
    Routine::Handle handle() const { return handle_; }

private:
    Routine::Handle handle_;
};

// `co_await WaitForSeconds{s}`: resume after s seconds of game time.
struct WaitForSeconds {
    float seconds = 0.0f;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};
