#pragma once
// Window coordinates to screen pixels. SDL reports the mouse in window points from the top-left,
// y down, and touches as fractions of the window; the engine wants drawable pixels from the
// bottom-left, y up. On a high-density screen the drawable has more pixels than the window points.
// A mouse position names a whole point; it maps to that point's centre.
#include <glm/glm.hpp>

inline glm::vec2 MouseToScreen(float x, float y, glm::ivec2 window, glm::ivec2 drawable) {
    const float sx = window.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(window.x) : 1.0f;
    const float sy = window.y > 0 ? static_cast<float>(drawable.y) / static_cast<float>(window.y) : 1.0f;
    return {(x + 0.5f) * sx, static_cast<float>(drawable.y) - (y + 0.5f) * sy};
}

inline glm::vec2 TouchToScreen(float fractionX, float fractionY, glm::ivec2 drawable) {
    return {fractionX * static_cast<float>(drawable.x), (1.0f - fractionY) * static_cast<float>(drawable.y)};
}
