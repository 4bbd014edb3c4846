/*
 * Turns frame times into a place within a tween's loops. Advance uses up the delay first, then
 * adds the rest to the position, wraps it by the duration and counts the loops passed; that count
 * decides both the finish and the direction of a yoyo. After the finish each further Advance
 * returns an empty Tick, so the end is reported once.
 */
#include "platform/tween/TweenClock.h"

#include <algorithm>
#include <cmath>

namespace {
// Frame times are sums of float deltas; a 0.1 s delay at 60 frames a second must not run one frame late.
constexpr double TIME_SLACK_SECONDS = 1e-5;
}  // namespace

TweenClock::TweenClock(float durationSeconds, float delaySeconds)
    : duration_(durationSeconds), delayLeft_(std::max(delaySeconds, 0.0f)) {}

void TweenClock::SetLoops(int loops, LoopType type) {
    // Any negative count means endless, and 0 becomes one pass.
    loops_ = loops < 0 ? INFINITE_LOOPS : std::max(loops, 1);
    type_ = type;
}

void TweenClock::SetDelay(float seconds) {
    if (!started_) delayLeft_ = std::max(seconds, 0.0f);
}

float TweenClock::EndFraction() const {
    if (type_ == LoopType::Yoyo && loops_ != INFINITE_LOOPS && loops_ % 2 == 0) return 0.0f;
    return 1.0f;
}

TweenClock::Tick TweenClock::Advance(float dt) {
    Tick tick;
    if (finished_) return tick;
    double step = std::max(dt, 0.0f);
    if (!started_) {
        if (delayLeft_ > 0.0f) {
            const double left = static_cast<double>(delayLeft_) - step;
            if (left > TIME_SLACK_SECONDS) {
                delayLeft_ = static_cast<float>(left);
                return tick;
            }
            // With 0.1 s of delay left and a step of 0.25 s, 0.15 s go into play. A remainder
            // within the slack would give a negative step, so it is held at 0.
            step = std::max(-left, 0.0);
            delayLeft_ = 0.0f;
        }
        started_ = true;
        tick.startedNow = true;
    }
    tick.playing = true;

    // Has to come before the divisions by the duration below.
    if (duration_ <= 0.0f) {
        finished_ = true;
        tick.finished = true;
        tick.t = EndFraction();
        return tick;
    }

    const double duration = duration_;
    position_ += step;
    if (position_ + TIME_SLACK_SECONDS >= duration) {
        const double wraps = std::floor((position_ + TIME_SLACK_SECONDS) / duration);
        loopsDone_ += static_cast<std::int64_t>(wraps);
        // A duration of 2 and a position of 5 give 2 wraps and a new position of 1. The slack can
        // wrap slightly early, which would leave a position just below 0.
        position_ = std::max(position_ - wraps * duration, 0.0);
    }
    if (loops_ != INFINITE_LOOPS && loopsDone_ >= loops_) {
        finished_ = true;
        tick.finished = true;
        tick.t = EndFraction();
        return tick;
    }
    float t = static_cast<float>(position_ / duration);
    if (type_ == LoopType::Yoyo && loopsDone_ % 2 == 1) t = 1.0f - t;
    tick.t = t;
    return tick;
}
