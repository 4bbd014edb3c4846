#pragma once
// Small helpers for building scene content in code, as a scene editor would.
#include <glm/glm.hpp>
#include <string>

class Button;
class Camera;
class GameObject;
class Image;
class Label;
class Scene;
class Sprite;
class Transform;

namespace SceneBuilding {
// Colours of the interface, shared by every scene.
inline constexpr glm::vec4 INK{0.22f, 0.16f, 0.30f, 1.0f};
inline constexpr glm::vec4 PANEL{1.0f, 0.97f, 0.92f, 1.0f};
inline constexpr glm::vec4 ACTION_BUTTON{0.36f, 0.72f, 0.38f, 1.0f};
inline constexpr glm::vec4 RETRY_BUTTON{0.93f, 0.45f, 0.33f, 1.0f};
inline constexpr glm::vec4 WHITE{1.0f};

// The orthographic camera that draws the interface and the "UI" layer: 10 world units high, far
// from the scene's own objects so that UI objects never meet them in physics.
Camera* BuildUiCamera(Scene& scene);

// A UI object on the "UI" layer with a layout rectangle of `size` canvas units, placed at `position`
// (canvas units, in the parent's space).
GameObject* UiObject(Scene& scene, std::string name, Transform* parent, glm::vec2 position, glm::vec2 size);
// A UI object with an image (a sprite, or a plain colour when `sprite` is null).
Image* UiImage(Scene& scene, std::string name, Transform* parent, glm::vec2 position, glm::vec2 size,
               const Sprite* sprite, glm::vec4 color = glm::vec4(1.0f));
// A UI object with a label.
Label* UiLabel(Scene& scene, std::string name, Transform* parent, glm::vec2 position, glm::vec2 size,
               float fontSize, glm::vec4 color);
// A rounded button of `color` with a white caption.
Button* TextButton(Scene& scene, std::string name, Transform* parent, glm::vec2 position, glm::vec2 size,
                   const std::string& text, glm::vec4 color);

// An end-of-level panel: a background, a title and one button, which the caller gives its behaviour.
struct EndPanel {
    GameObject* panel = nullptr;
    Button* button = nullptr;
};
EndPanel BuildEndPanel(Scene& scene, Transform* canvas, const char* name, glm::vec2 position,
                       const char* title, const char* buttonText, glm::vec4 buttonColor);
}  // namespace SceneBuilding
