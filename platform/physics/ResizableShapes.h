#pragma once
// Bullet primitives that can be resized in place. Colliders follow their transform's world scale, which
// tweens change every step (pop-ins, a box growing into view); resizing in place keeps the shape's
// address, so bodies, compounds and cached collision algorithms stay valid and nothing is allocated.
// Internal to platform/physics.
#include <algorithm>

#include "platform/physics/BulletHeaders.h"

// A box given by its half extents in world units. Bullet keeps a collision margin inside the box; it
// is shrunk for thin boxes, as Bullet's own constructor does, so the box never turns inside out.
class ResizableBox final : public btBoxShape {
public:
    explicit ResizableBox(const btVector3& halfExtents) : btBoxShape(halfExtents) { Resize(halfExtents); }

    void Resize(const btVector3& halfExtents) {
        const btScalar margin =
            std::min(btScalar(CONVEX_DISTANCE_MARGIN), btScalar(0.1) * halfExtents.minAxis());
        btConvexInternalShape::setMargin(margin);
        setImplicitShapeDimensions(halfExtents - btVector3(margin, margin, margin));
    }
};

// A capsule along local axis 0 (x), 1 (y) or 2 (z): `radius`, and `halfHeight` of the straight part
// between the two cap centres (Bullet's convention; the whole capsule reaches halfHeight + radius).
class ResizableCapsule final : public btCapsuleShape {
public:
    ResizableCapsule(int axis, btScalar radius, btScalar halfHeight) { Resize(axis, radius, halfHeight); }

    void Resize(int axis, btScalar radius, btScalar halfHeight) {
        m_upAxis = axis;
        m_collisionMargin = radius;  // a capsule's whole radius is its margin
        btVector3 dimensions(radius, radius, radius);
        dimensions[m_upAxis] = halfHeight;
        setImplicitShapeDimensions(dimensions);
    }
};
