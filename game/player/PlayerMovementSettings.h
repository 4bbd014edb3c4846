#pragma once
// Tuning of the player character's run: a data asset authored with the content, shared by every load
// of the scene and never changed while playing.
#include <glm/glm.hpp>

class PlayerMovementSettings {
public:
    // Speed along the world z axis, world units per second. Its sign picks the way along z: a track
    // seen by a camera looking down -z runs toward -z.
    float movementSpeed = 0.0f;
    // Sideways speed (world units per second) per world unit that the finger leads the drag's
    // lagging reference point, measured on the orthographic camera's plane.
    float sensivity = 0.0f;
    // x: the smallest, y: the largest world x the character may have.
    glm::vec2 clampValues{0.0f};
};
