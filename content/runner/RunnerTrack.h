#pragma once
// The Runner's track: the floor with its rails and lane marks, the obstacles (fail finishes) and the
// finish line (the win finish) under its gate. Layout in RunnerScene.h.
class Scene;

namespace runner {
void BuildTrack(Scene& scene);
}
