#pragma once
// A box collider: `Size()` in the object's local units (default 1 × 1 × 1) around `Center()`.
#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

class BoxCollider final : public Collider {
public:
    glm::vec3 Size() const { return size_; }
    void SetSize(const glm::vec3& size);

private:
    bool FitShape(const glm::vec3& worldScale, btCollisionShape*& shape) override;

    glm::vec3 size_{1.0f};
};
