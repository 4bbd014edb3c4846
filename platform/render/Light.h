#pragma once
// A directional light, as the sun: it shines along its object's forward axis (local -z) with the
// same strength everywhere. The renderer lights meshes with the scene's active, enabled lights:
//   - up to two plain lights (a key and a fill), each adding colour × intensity × cos(angle) and, on
//     glossy materials, a highlight; the first one that casts shadows comes first and is the only
//     one whose light the shadow map hides;
//   - one rim light, whose light only reaches surfaces turning away from the eye (silhouettes), on
//     the side it comes from.
// Lights beyond that are not drawn. A scene without any light is lit by the renderer's default key
// light (`DEFAULT_DIRECTION`, `DEFAULT_COLOR`), so that a bare scene still reads.
//
// Shadows: a depth map seen from the light, covering a world-space box (`ShadowSettings::bounds*`)
// that the scene fits to where shadows matter (the table), so no texels go to the rest of the room.
// Casters are the solid meshes on the layers of the main camera, never those on "UI"; receivers are
// the meshes drawn by perspective cameras.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Registered.h"

struct ShadowSettings {
    bool enabled = false;
    int mapSize = 1024;            // texels a side of the depth map
    glm::vec3 boundsCenter{0.0f};  // world units: the box the map covers
    glm::vec3 boundsSize{10.0f, 4.0f, 10.0f};
    float slopeBias = 1.5f;     // depth offset a caster gets per unit of its slope to the light
    float constantBias = 2.0f;  // depth offset, in the map's smallest depth steps
    float normalOffset = 1.5f;  // texels: a receiver looks up the map this far out along its normal
    float softness = 1.0f;      // texels: how far apart the filter's taps lie (0 a hard edge)
    float strength = 1.0f;      // 1: the shadow hides all of this light; 0.5 half of it
};

class Light : public Component {
public:
    static constexpr glm::vec3 DEFAULT_DIRECTION{-0.35f, -1.0f, -0.55f};
    static constexpr glm::vec3 DEFAULT_COLOR{0.62f, 0.60f, 0.56f};

    glm::vec3 Color() const { return color_; }
    void SetColor(const glm::vec3& color) { color_ = color; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }
    // What reaches a surface facing the light square on: colour × intensity.
    glm::vec3 Radiance() const { return color_ * intensity_; }

    bool Rim() const { return rim_; }
    void SetRim(bool rim) { rim_ = rim; }

    const ShadowSettings& Shadows() const { return shadows_; }
    void SetShadows(const ShadowSettings& shadows) { shadows_ = shadows; }

    // World-space unit direction the light travels in (from the light into the scene).
    glm::vec3 Direction() const;
    // Turns the object so that the light travels along `direction` (any length but zero).
    void PointAlong(const glm::vec3& direction);

    // World to the shadow map's clip space: an orthographic view along `Direction()` that just
    // holds the bounds box, with room towards the light for casters that rise above it.
    glm::mat4 ShadowViewProjection() const;

private:
    glm::vec3 color_{1.0f};
    float intensity_ = 1.0f;
    bool rim_ = false;
    ShadowSettings shadows_;
    Registered<Light> registered_{this};
};
