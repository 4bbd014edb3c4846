#pragma once
// The physics entry points for game code: installing the world, ray casts and layer pairs.
// Gravity is (0, -9.81, 0); one physics step of Time::fixedDeltaTime runs in every fixed step of the
// frame loop (Engine.h), after every FixedUpdate.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Layers.h"
#include "platform/core/Ray.h"

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};   // world space
    glm::vec3 normal{0.0f};  // world space, unit length, facing the ray
    float distance = 0.0f;   // world units from the ray's origin
};

class Physics {
public:
    static constexpr float GRAVITY_Y = -9.81f;  // world units per second squared
    // Friction of every surface; Bullet multiplies the two sides of a contact. Nothing bounces.
    static constexpr float FRICTION = 0.6f;

    // Registers the physics world with the frame loop. Calling it again does nothing.
    static void Install();

    // The nearest collider hit within `maxDistance` world units along `ray` whose object's layer is in
    // `layerMask`. Trigger colliders are skipped unless `hitTriggers`. Colliders are brought up to date
    // with their transforms first, so objects moved this frame are hit where they are now. A ray that
    // starts inside a collider does not hit that collider. `hit` is written only on a hit.
    static bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit,
                        bool hitTriggers = false);

    // Colliders on layers `a` and `b` pass through each other (and report no trigger contact) while
    // `ignore` holds. Every layer pair collides by default.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};
