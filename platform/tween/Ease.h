#pragma once
// Easing curves: pure functions that map a tween's time fraction t in 0..1 to a value fraction.
// Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1; the Back and Elastic curves leave
// 0..1 in between. The curves are the standard Penner easings as the tweeny library implements them.
#include <cstdint>

enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The easing of every tween that does not set one.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// The value fraction of `ease` at time fraction `t`; t is clamped to 0..1.
float EaseValue(Ease ease, float t);
