#include "platform/render/Light.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"

namespace {
glm::vec3 UpFor(const glm::vec3& direction) {
    return std::abs(direction.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
}
}  // namespace

glm::vec3 Light::Direction() const {
    return glm::normalize(glm::normalize(transform().Rotation()) * glm::vec3(0.0f, 0.0f, -1.0f));
}

void Light::PointAlong(const glm::vec3& direction) {
    const glm::vec3 forward = glm::normalize(direction);
    transform().SetRotation(glm::quatLookAt(forward, UpFor(forward)));
}

glm::mat4 Light::ShadowViewProjection() const {
    const glm::vec3 direction = Direction();
    const glm::vec3 half = glm::abs(shadows_.boundsSize) * 0.5f;
    const float radius = std::max(glm::length(half), 0.01f);
    const glm::mat4 view =
        glm::lookAt(shadows_.boundsCenter - direction * radius, shadows_.boundsCenter, UpFor(direction));
    glm::vec3 low(1e30f);
    glm::vec3 high(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                             (corner & 4) ? 1.0f : -1.0f);
        const glm::vec3 p = glm::vec3(view * glm::vec4(shadows_.boundsCenter + sign * half, 1.0f));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // The view looks down -z: the nearest corner has the greatest z. A product lifted above the box
    // (a pick in flight) still casts, from up to the box's own radius again towards the light.
    const float nearPlane = -high.z - radius;
    const float farPlane = -low.z;
    return glm::ortho(low.x, high.x, low.y, high.y, nearPlane, farPlane) * view;
}
