/*
 * Holds one shared clock that BeginFrame moves on and the getters read, so times stay the same
 * throughout a frame. A scale set in mid-frame reaches deltaTime only at the next BeginFrame.
 */
#include "platform/core/Time.h"

namespace {
double scaledTime = 0.0;
double realTime = 0.0;
float frameDelta = 0.0f;
float scale = 1.0f;
long frames = 0;
}  // namespace

float Time::time() {
    return static_cast<float>(scaledTime);
}
double Time::timeAsDouble() {
    return scaledTime;
}
float Time::deltaTime() {
    return frameDelta;
}
float Time::unscaledTime() {
    return static_cast<float>(realTime);
}
float Time::timeScale() {
    return scale;
}
void Time::SetTimeScale(float newScale) {
    scale = newScale < 0.0f ? 0.0f : newScale;
}
long Time::frameCount() {
    return frames;
}

void Time::BeginFrame(float unscaledDelta) {
    // A 0.02 s frame at scale 0.5 adds 0.01 s; scale 0 stops game time while realTime runs on.
    frameDelta = unscaledDelta * scale;
    // Accumulated in double so long soak runs keep sub-millisecond resolution.
    scaledTime += frameDelta;
    realTime += unscaledDelta;
    ++frames;
}

void Time::Reset() {
    scaledTime = 0.0;
    realTime = 0.0;
    frameDelta = 0.0f;
    scale = 1.0f;
    frames = 0;
}
