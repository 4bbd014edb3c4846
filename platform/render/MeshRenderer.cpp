/*
 * Combines material and tint colours on each call, keeping no cached result.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/Material.h"

glm::vec4 MeshRenderer::Color() const {
    const glm::vec4 base = material_ != nullptr ? material_->Color() : NO_MATERIAL_COLOR;
    return base * tint_;
}
