#pragma once
// Small helpers for building scene content in code, as a scene editor would.
#include <string>

#include <glm/glm.hpp>

class GameObject;
class Image;
class Label;
class Scene;
class Sprite;
class Transform;

namespace SceneBuilding {
// A UI object on the "UI" layer with a layout rectangle of `size` canvas units, placed at `position`
// (canvas units, in the parent's space).
GameObject* UiObject(Scene& scene, std::string name, Transform* parent, glm::vec2 position, glm::vec2 size);
// A UI object with an image (a sprite, or a plain colour when `sprite` is null).
Image* UiImage(Scene& scene, std::string name, Transform* parent, glm::vec2 position, glm::vec2 size,
               const Sprite* sprite, glm::vec4 color = glm::vec4(1.0f));
// A UI object with a label.
Label* UiLabel(Scene& scene, std::string name, Transform* parent, glm::vec2 position, glm::vec2 size,
               float fontSize, glm::vec4 color);
}  // namespace SceneBuilding
