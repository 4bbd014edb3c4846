/*
 * Keeps a Bullet sphere in step with the radius and world scale, creating it on first use and
 * resizing it afterwards.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletHeaders.h"
#include "platform/physics/ColliderSize.h"

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkSizeChanged();
}

bool SphereCollider::FitShape(const glm::vec3& worldScale, btCollisionShape*& shape) {
    const float radius = std::abs(radius_) * std::max({worldScale.x, worldScale.y, worldScale.z});
    if (!HasVolume(radius)) return false;
    if (shape == nullptr) {
        shape = new btSphereShape(radius);
    } else {
        // Relies on a shape passed in being a btSphereShape, as created above.
        static_cast<btSphereShape*>(shape)->setUnscaledRadius(radius);
    }
    return true;
}
