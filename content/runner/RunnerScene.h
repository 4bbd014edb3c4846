#pragma once
// The scene "Runner": a demo of the player character. The character waits at the start of a straight
// track until the start button is pressed, then runs toward -z; horizontal drags steer it round the
// obstacles (touching one fails the run) to the finish line (touching it wins). The end panels'
// buttons play the run again. "Main" never contains any of this.
#include <glm/glm.hpp>

class PlayerMovementSettings;
class Scene;

namespace runner {
inline constexpr const char* SCENE_NAME = "Runner";

// Track layout, world units. The track's top is at y = 0; the character starts at the origin and
// runs toward -z.
inline constexpr float TRACK_HALF_WIDTH = 3.0f;
inline constexpr float TRACK_START_Z = 8.0f;
inline constexpr float TRACK_END_Z = -110.0f;  // well past the finish: a won run keeps its pace
inline constexpr float FINISH_Z = -56.0f;
// Obstacles (GameFail finishes): each blocks one side of the track and leaves the other free.
struct Obstacle {
    glm::vec3 center;
    glm::vec3 size;
};
inline constexpr Obstacle OBSTACLES[] = {
    {{-1.2f, 0.5f, -20.0f}, {2.6f, 1.0f, 0.6f}},
    {{1.2f, 0.5f, -38.0f}, {2.6f, 1.0f, 0.6f}},
};

// The character's tuning: forward speed, steering sensitivity and the bounds of its x.
const PlayerMovementSettings& RunnerSettings();

void BuildRunnerScene(Scene& scene);
}  // namespace runner

// Registers the scene "Runner" (idempotent).
void RegisterRunnerContent();
