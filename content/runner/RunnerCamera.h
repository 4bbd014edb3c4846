#pragma once
// Keeps the Runner's main camera behind and above the character: it follows the character along
// the track and half its sideways moves, so the track's edges stay in view.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Transform;

class RunnerCamera : public Component {
public:
    Ref<Transform> target;   // set in the scene
    glm::vec3 offset{0.0f};  // from the target's feet, world units
    float sideways = 0.5f;   // share of the target's x the camera follows

    void Start() override { Follow(); }
    void Update() override { Follow(); }

private:
    void Follow();
};
