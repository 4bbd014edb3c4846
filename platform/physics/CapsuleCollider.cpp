/*
 * Turns radius, height and axis into one Bullet capsule, created on first use and resized in place
 * later.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/ColliderSize.h"
#include "platform/physics/ResizableShapes.h"

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkSizeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    MarkSizeChanged();
}

void CapsuleCollider::SetAxis(int axis) {
    if (axis < 0 || axis > 2) return;
    axis_ = axis;
    MarkSizeChanged();
}

bool CapsuleCollider::FitShape(const glm::vec3& worldScale, btCollisionShape*& shape) {
    // The two axes beside axis_, wrapped around: for axis 1 they are 2 and 0.
    const float across = std::max(worldScale[(axis_ + 1) % 3], worldScale[(axis_ + 2) % 3]);
    const float radius = std::abs(radius_) * across;
    const float length = std::abs(height_) * worldScale[axis_];
    if (!HasVolume(radius) || !std::isfinite(length)) return false;
    // Half the straight part between the caps: height 2 and radius 0.5 give 0.5, while height 0.8
    // gives -0.1 and is held at 0.
    const float halfHeight = std::max(0.0f, 0.5f * length - radius);
    if (shape == nullptr) {
        shape = new ResizableCapsule(axis_, radius, halfHeight);
    } else {
        static_cast<ResizableCapsule*>(shape)->Resize(axis_, radius, halfHeight);
    }
    return true;
}
