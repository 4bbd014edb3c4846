#pragma once
// A sphere collider of `Radius()` (default 0.5) around `Center()`, in the object's local units; the
// largest axis of the world scale sizes it.
#include "platform/physics/Collider.h"

class SphereCollider final : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

private:
    bool FitShape(const glm::vec3& worldScale, btCollisionShape*& shape) override;

    float radius_ = 0.5f;
};
