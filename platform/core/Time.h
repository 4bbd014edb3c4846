#pragma once
// Game time. `deltaTime` and `time` are scaled by `timeScale`; the fixed step is 0.02 s of game time.
class Time {
public:
    static constexpr float fixedDeltaTime = 0.02f;  // seconds of game time per physics step

    static float time();           // scaled seconds since the engine started
    static double timeAsDouble();  // the same, unrounded (timers compare against it)
    static float deltaTime();      // scaled seconds of the current frame
    static float unscaledTime();   // real seconds since the engine started
    static float timeScale();
    static void SetTimeScale(float scale);
    static long frameCount();

    // Called by the frame loop only.
    static void BeginFrame(float unscaledDelta);
    static void Reset();
};
