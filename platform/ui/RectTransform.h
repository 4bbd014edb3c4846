#pragma once
// The layout rectangle of a UI object, in canvas units. The object's transform places the rectangle's
// pivot; the rectangle spans `SizeDelta()` around it, scaled with the transform into the world of the
// orthographic camera.
#include <array>
#include <glm/glm.hpp>

#include "platform/core/Component.h"

class RectTransform : public Component {
public:
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const glm::vec2& size) { sizeDelta_ = size; }
    // Pivot as a fraction of the size: (0, 0) bottom-left, (0.5, 0.5) centre.
    glm::vec2 Pivot() const { return pivot_; }
    void SetPivot(const glm::vec2& pivot) { pivot_ = pivot; }

    // Bottom-left, top-left, top-right, bottom-right corners in world space.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // Whether a world point, projected onto the rectangle's plane, falls inside it.
    bool ContainsWorldPoint(const glm::vec3& world) const;

private:
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    glm::vec2 pivot_{0.5f, 0.5f};
};
