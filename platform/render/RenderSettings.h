#pragma once
// The scene's drawing settings: the backdrop behind everything and the ambient light, which runs
// from the ground's colour (surfaces facing down) to the sky's (facing up). The renderer reads the
// first active, enabled one of the scene; a scene without one gets these defaults.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Registered.h"

class RenderSettings : public Component {
public:
    // A soft warm cream.
    static constexpr glm::vec4 DEFAULT_CLEAR_COLOR{0.96f, 0.91f, 0.84f, 1.0f};
    static constexpr glm::vec3 DEFAULT_SKY_COLOR{0.58f, 0.60f, 0.66f};
    static constexpr glm::vec3 DEFAULT_GROUND_COLOR{0.40f, 0.36f, 0.33f};

    glm::vec4 clearColor = DEFAULT_CLEAR_COLOR;
    glm::vec3 skyColor = DEFAULT_SKY_COLOR;
    glm::vec3 groundColor = DEFAULT_GROUND_COLOR;

private:
    Registered<RenderSettings> registered_{this};
};
