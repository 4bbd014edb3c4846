#pragma once
// The time-keeping half of a tween: delay, duration and loops. It knows nothing of targets; each
// step tells the tween where in its curve it is (a raw time fraction, before easing), and the tween
// applies that fraction to its target.
#include <cstdint>

enum class LoopType : std::uint8_t {
    Restart,  // every loop runs start -> end again
    Yoyo,     // loops alternate start -> end and end -> start
};

// Loop count that never ends.
inline constexpr int INFINITE_LOOPS = -1;

class TweenClock {
public:
    struct Tick {
        bool playing = false;     // past the delay: the target is to be written this step
        bool startedNow = false;  // the delay ended in this step (start values are read now)
        bool finished = false;    // the last loop ended in this step
        float t = 0.0f;           // time fraction in 0..1 within the current loop, yoyo already folded
    };

    TweenClock() = default;
    TweenClock(float durationSeconds, float delaySeconds);

    // Advances by `dt` seconds. Delay left over in a step carries into play; a step longer than a loop
    // wraps over as many loops as it holds. A duration of 0 or less finishes at the first played step.
    Tick Advance(float dt);

    // Loop count: INFINITE_LOOPS, or the number of passes (1 and anything below mean a single pass).
    void SetLoops(int loops, LoopType type);
    // Only before the tween has started.
    void SetDelay(float seconds);

    // The time fraction of the end state: 1, except after an even number of yoyo passes (0).
    // An infinite loop ends on 1.
    float EndFraction() const;

    bool Started() const { return started_; }
    bool Finished() const { return finished_; }
    float Duration() const { return duration_; }
    float DelayLeft() const { return delayLeft_; }
    int Loops() const { return loops_; }
    LoopType Type() const { return type_; }
    std::int64_t CompletedLoops() const { return loopsDone_; }

private:
    float duration_ = 0.0f;
    float delayLeft_ = 0.0f;
    int loops_ = 1;
    LoopType type_ = LoopType::Restart;
    double position_ = 0.0;  // seconds into the current loop; double so that endless loops stay exact
    std::int64_t loopsDone_ = 0;
    bool started_ = false;
    bool finished_ = false;
};
