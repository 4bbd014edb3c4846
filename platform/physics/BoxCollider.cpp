/*
 * Fits one Bullet box to the collider's size, created on first use and resized in place later, so
 * its address stays the same.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderSize.h"
#include "platform/physics/ResizableShapes.h"

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    MarkSizeChanged();
}

bool BoxCollider::FitShape(const glm::vec3& worldScale, btCollisionShape*& shape) {
    // A negative size counts as positive: (2, -4, 1) at scale 1 gives (1, 2, 0.5).
    const glm::vec3 half = 0.5f * glm::abs(size_) * worldScale;
    if (!HasVolume(half.x) || !HasVolume(half.y) || !HasVolume(half.z)) return false;
    if (shape == nullptr) {
        shape = new ResizableBox(ToBullet(half));
    } else {
        static_cast<ResizableBox*>(shape)->Resize(ToBullet(half));
    }
    return true;
}
