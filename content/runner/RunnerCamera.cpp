/*
 * Sets the camera's position from the target's x and z; its height comes from the offset alone.
 */
#include "content/runner/RunnerCamera.h"

#include "platform/core/Transform.h"

void RunnerCamera::Follow() {
    const Transform* followed = target.Get();
    if (followed == nullptr) return;
    const glm::vec3 feet = followed->Position();
    transform().SetPosition({feet.x * sideways + offset.x, offset.y, feet.z + offset.z});
}
