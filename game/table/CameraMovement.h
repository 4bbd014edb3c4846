#pragma once
// Moves the main camera between its two views: to the packing view when choosing completes, back to
// the first view when the order is complete. Both moves take `moveTiming` seconds, less with reduced
// motion (game/util/Motion.h).
#include <glm/glm.hpp>

#include "platform/core/Component.h"

class CameraMovement : public Component {
public:
    glm::vec3 offset{0.0f};      // world position in the first view; set in the scene
    glm::vec3 direction{0.0f};   // Euler angles (degrees) in the first view; set in the scene
    glm::vec3 offset2{0.0f};     // world position in the second view; set in the scene
    glm::vec3 direction2{0.0f};  // Euler angles in the second view; set in the scene
    float moveTiming = 0.0f;     // seconds; 0.1 s per world unit between the two views

    // Tweens the position and, by the shortest way, the rotation to the view (InQuad, tagged with this).
    void MoveCam(glm::vec3 position, glm::vec3 angles);

    void Awake() override;
    void Start() override;
};
