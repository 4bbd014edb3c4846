#pragma once
// How the marks over the table (PrefabManager's tick and wrong marks, the box's swipe arrow) show:
// face-on to the main camera, popping in from nothing, and, for a passing mark, rising and fading
// away. A mark is a flat picture in its object's x-y plane facing local +z (FeedbackMarks).
#include <glm/glm.hpp>

class GameObject;
class Transform;

namespace TableMarks {
inline constexpr float POP_SECONDS = 0.25f;
inline constexpr float FADE_SECONDS = 0.5f;
inline constexpr float RISE = 0.35f;  // world units a passing mark rises while it fades

// Turns the mark to face the main camera (nothing without one).
void FaceTheCamera(Transform& mark);
// Grows the mark from nothing to its own scale after `delay` seconds, overshooting a little.
void PopIn(Transform& mark, float delay = 0.0f);
// Sets the alpha of every sprite below the mark (its own included).
void SetAlpha(GameObject& mark, float alpha);
// Pops the mark in, holds it for `hold` seconds, then lets it rise and fade, and destroys it.
void Flash(GameObject& mark, float hold);
}  // namespace TableMarks
