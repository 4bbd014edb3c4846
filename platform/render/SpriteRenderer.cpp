/*
 * Appends the sprite's rectangle to the caller's batch list as six vertices, each corner passed
 * through the object's transform.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Transform.h"

void SpriteRenderer::BuildMesh(std::vector<UiBatch>& out) const {
    if (!Enabled() || sprite_ == nullptr) return;
    // Only the last batch can be joined, so the list keeps the order in which drawables were
    // added.
    if (out.empty() || out.back().texture != sprite_ || out.back().alphaOnly) {
        out.push_back(UiBatch{sprite_, false, {}});
    }
    std::vector<UiVertex>& vertices = out.back().vertices;
    const Transform& t = transform();
    // Two triangles over the unit square, scaled to the size around the centre.
    constexpr glm::vec2 UNIT[6] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    for (const glm::vec2& uv : UNIT) {
        // With size (2, 4), uv (1, 0) gives local (1, -2).
        const glm::vec2 local = (uv - 0.5f) * size_;
        vertices.push_back({t.TransformPoint({local.x, local.y, 0.0f}), uv, color_});
    }
}
