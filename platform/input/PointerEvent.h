#pragma once
// One raw pointer event as a source reports it: the pointer moved to a screen point, or the primary
// button (the left mouse button, the first finger) went down or up where the pointer is.
#include <glm/glm.hpp>

struct PointerEvent {
    enum class Kind { Move, Down, Up };

    Kind kind = Kind::Move;
    glm::vec2 position{0.0f};  // screen pixels; used by Move only

    static PointerEvent MoveTo(const glm::vec2& position) { return {Kind::Move, position}; }
    static PointerEvent Down() { return {Kind::Down, {}}; }
    static PointerEvent Up() { return {Kind::Up, {}}; }
};
