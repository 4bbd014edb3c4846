#pragma once
// The smallest collider extent that takes part in physics. Internal to platform/physics.
#include <cmath>

// World units. Half extents and radii at or below it (a transform scaled to zero, a pop-in's first
// frame) leave the collider out of the world instead of handing Bullet a degenerate shape.
constexpr float MIN_COLLIDER_EXTENT = 1.0e-4f;
// Beyond this (world units) a size is taken for a broken value, not a collider.
constexpr float MAX_COLLIDER_EXTENT = 1.0e6f;

inline bool HasVolume(float extent) {
    return std::isfinite(extent) && extent > MIN_COLLIDER_EXTENT && extent < MAX_COLLIDER_EXTENT;
}
