/*
 * Builds the rectangle in the transform's local space, around a pivot at the origin, then sends
 * its corners out to world space or brings a world point back into it for the hit test.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    // With pivot 0.5 and size 100, min is -50 and max is 50 on that axis.
    const glm::vec2 min = -pivot_ * sizeDelta_;
    const glm::vec2 max = (glm::vec2(1.0f) - pivot_) * sizeDelta_;
    const Transform& t = transform();
    return {t.TransformPoint({min.x, min.y, 0.0f}), t.TransformPoint({min.x, max.y, 0.0f}),
            t.TransformPoint({max.x, max.y, 0.0f}), t.TransformPoint({max.x, min.y, 0.0f})};
}

bool RectTransform::ContainsWorldPoint(const glm::vec3& world) const {
    const glm::vec3 local = transform().InverseTransformPoint(world);
    const glm::vec2 min = -pivot_ * sizeDelta_;
    const glm::vec2 max = (glm::vec2(1.0f) - pivot_) * sizeDelta_;
    // Points on an edge count as inside; a negative size puts min above max, so no point does.
    return local.x >= min.x && local.x <= max.x && local.y >= min.y && local.y <= max.y;
}
