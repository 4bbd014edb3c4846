#pragma once
// A sprite on a flat rectangle in its object's local x-y plane, centred on the object, `Size()` local
// units large (so the object's scale sizes the picture), tinted by a colour. It is drawn with the 2D
// elements of the cameras that draw its layer: after their 3D meshes, without depth test, in tree
// order. Without a sprite, or while disabled, it draws nothing. The sprite is an asset; the renderer
// does not own it.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/UiMesh.h"

class Sprite;

class SpriteRenderer : public Component, public UiDrawable {
public:
    const Sprite* GetSprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }

    // RGBA, 0..1; multiplies the sprite's pixels.
    glm::vec4 Color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }

    // Width and height of the rectangle in local units.
    glm::vec2 Size() const { return size_; }
    void SetSize(const glm::vec2& size) { size_ = size; }

    void BuildMesh(std::vector<UiBatch>& out) const override;

private:
    const Sprite* sprite_ = nullptr;
    glm::vec4 color_{1.0f};
    glm::vec2 size_{1.0f};
};
