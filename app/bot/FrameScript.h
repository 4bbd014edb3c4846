#pragma once
// A script that runs across frames: a C++20 coroutine resumed once before every frame. Inside it,
// `co_await NextFrames{n}` gives n frames to the game before going on.
#include <coroutine>
#include <exception>
#include <utility>

struct NextFrames {
    int frames = 1;
};

class FrameScript {
public:
    struct promise_type {
        int framesToWait = 0;

        FrameScript get_return_object() { return FrameScript(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        auto await_transform(NextFrames wait) {
            framesToWait = wait.frames > 0 ? wait.frames : 1;
            return std::suspend_always{};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    FrameScript() = default;
    FrameScript(FrameScript&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    FrameScript& operator=(FrameScript&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~FrameScript() {
        if (handle_) handle_.destroy();
    }

    // Called once before each frame; runs the script up to its next wait when its wait is over.
    void BeforeFrame() {
        if (!handle_ || handle_.done()) return;
        if (--handle_.promise().framesToWait > 0) return;
        handle_.resume();
    }
    bool Done() const { return !handle_ || handle_.done(); }

private:
    explicit FrameScript(Handle handle) : handle_(handle) {}
    Handle handle_;
};
