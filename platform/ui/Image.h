#pragma once
// A picture over its object's `RectTransform` (without one it draws nothing): a sprite tinted by a
// colour, or a plain colour when there is no sprite. The fill amount in [0, 1] shows part of it:
//   Simple      the whole rectangle, whatever the fill amount;
//   Horizontal  a strip from the left edge, fill amount of the width;
//   Vertical    a strip from the bottom edge, fill amount of the height;
//   Radial360   a sector swept clockwise from the top around the centre (a countdown ring), the
//               fan clipped to the rectangle, so the drawn area grows with the fill amount.
// The sprite is cropped with the shape (its texture coordinates follow the drawn area). Sprites are
// assets that outlive the scenes that show them; the image does not own its sprite.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/UiMesh.h"

class Sprite;

enum class FillMethod { Simple, Horizontal, Vertical, Radial360 };

class Image : public Component, public UiDrawable {
public:
    const Sprite* GetSprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }

    // RGBA, 0..1; multiplies the sprite.
    glm::vec4 Color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }

    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    float FillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; a value that is not a number counts as 0.
    void SetFillAmount(float amount);

    // The drawn area as triangles in the rectangle's local space (canvas units around the pivot),
    // three corners each; texture coordinates are implied by position within the rectangle.
    std::vector<glm::vec2> FillTriangles() const;

    // Nothing when the component is disabled or its object has no RectTransform.
    void BuildMesh(std::vector<UiBatch>& out) const override;

private:
    const Sprite* sprite_ = nullptr;
    glm::vec4 color_{1.0f};
    FillMethod fillMethod_ = FillMethod::Simple;
    float fillAmount_ = 1.0f;
};
