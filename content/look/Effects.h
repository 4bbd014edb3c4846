#pragma once
// The looks of the particle effects; the ParticleEffect components use the sprites of Pictures.h.
#include <glm/glm.hpp>

#include "platform/render/ParticleEffect.h"

class GameObject;
class Scene;

// A short burst of warm sparks flying out from a pick's landing place; one-shot, world space.
ParticleSettings SparkBurstSettings();
// A soft looping glow rising around a product that waits on the table; local space.
ParticleSettings TableGlowSettings();
// One colour's share of the confetti burst of a won level; one-shot, world space. Every effect draws
// the same random sequence, so each share (`variant` 0, 1, ...) leans its own way and flies at its own
// speed; shares with equal settings would land exactly on top of each other.
ParticleSettings ConfettiSettings(const glm::vec4& color, int variant = 0);

GameObject* BuildSparkBurst(Scene& scene);
GameObject* BuildTableGlow(Scene& scene);
// Five children, one ParticleEffect each (the four product colours and pink), bursting together.
GameObject* BuildConfettiBurst(Scene& scene);
