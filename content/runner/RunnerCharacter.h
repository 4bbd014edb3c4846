#pragma once
// The running character of the scene "Runner": a cartoon figure (capsule body, round head, arms and
// legs on hinge pivots) on a root that carries the physics body, the animation state machine and the
// player components.
#include "game/util/EnumController.h"

class Animator;
class GameObject;
class PlayerMovementSettings;
class Scene;
class Transform;

namespace runner {
// The capsule around the figure: radius and whole height, world units; the root stands on its feet.
inline constexpr float CHARACTER_RADIUS = 0.35f;
inline constexpr float CHARACTER_HEIGHT = 1.8f;

// Names of the animation states, indexed by AnimationType.
inline constexpr const char* ANIMATION_STATE_NAMES[] = {"Idle", "Running", "Idle2", "RunAndFire",
                                                        "Die",  "Dance1",  "Dance2"};

struct Character {
    GameObject* root = nullptr;
    // The visible figure (PlayerMovement's playerModel); it faces -z, the way the track runs.
    Transform* model = nullptr;
    Animator* animator = nullptr;
};

// The character at the origin, its feet at y = 0.
Character BuildCharacter(Scene& scene, const PlayerMovementSettings& settings);
}  // namespace runner
