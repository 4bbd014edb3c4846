#pragma once
// The gift box's geometry, defined once: the box component (Box), the box's model and the scene that
// places it read it from here. Lengths are in the box root's local units (the scene may scale the
// root); x runs along the box's width, which is the way the tape is pulled.
#include <glm/glm.hpp>

namespace BoxGeometry {
// Outer size (x wide, y high, z deep); the bottom is at the root's y = 0, centred in x and z.
inline constexpr glm::vec3 SIZE{1.3f, 0.6f, 1.0f};
inline constexpr float WALL_THICKNESS = 0.04f;
// How far each open flap reaches from its hinge: the side flaps (left, right), the long flaps (back,
// front). The front flap folds over and droops toward the camera, covering the table in front of the
// box about that far out.
inline constexpr float SIDE_FLAP_REACH = 0.42f;
inline constexpr float LONG_FLAP_REACH = 0.5f * SIZE.z;

// The tape head moves along x, from one side wall to the other, just above the closed flaps and
// across the middle of the box; the swipe keeps it between the two ends.
inline constexpr float TAPE_START_X = -0.635f;
inline constexpr float TAPE_END_X = 0.635f;
inline constexpr float TAPE_Y = 0.625f;
inline constexpr glm::vec3 TAPE_START{TAPE_START_X, TAPE_Y, 0.0f};
// The seal completes once the head reaches this x: just short of the end, so the clamp never blocks it.
inline constexpr float TAPE_SEAL_X = 0.6325f;
static_assert(-0.5f * SIZE.x < TAPE_START_X && TAPE_START_X < TAPE_SEAL_X && TAPE_SEAL_X < TAPE_END_X &&
                  TAPE_END_X < 0.5f * SIZE.x,
              "the head starts and ends within the box, and the seal point lies on its way");
// Width of the tape across the box (along z).
inline constexpr float TAPE_WIDTH = 0.2f;
// The finished strip is 1 unit long along its parent's x; this x scale of that parent spans the
// sealed box.
inline constexpr float STRIP_SEALED_SCALE_X = 1.26f;

// The trigger of the box's Animator that plays the close.
inline constexpr const char* CLOSE_TRIGGER = "Close";
}  // namespace BoxGeometry
