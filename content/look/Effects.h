#pragma once
// The looks of the particle effects; they use the sprites of Pictures.h.
#include <glm/glm.hpp>

#include "platform/render/ParticleEffect.h"

class GameObject;
class Scene;

// A short burst of warm sparks flying out from a pick's landing place; one-shot, world space.
ParticleSettings SparkBurstSettings();
// A soft looping glow rising around a product that waits on the table; local space.
ParticleSettings TableGlowSettings();

GameObject* BuildSparkBurst(Scene& scene);
GameObject* BuildTableGlow(Scene& scene);
// The confetti of a won level: a ConfettiShower (ConfettiShower.h) of paper pieces in the four
// product colours and pink, interface pictures on the "UI" layer so that they fall behind the win
// panel's text.
GameObject* BuildConfettiBurst(Scene& scene);
inline constexpr int CONFETTI_PIECES = 110;
