/*
 * Builds interface objects in layers, each helper adding to the one below. UiObject makes the
 * placed rectangle, UiImage and UiLabel put a component on it, TextButton joins an image, a button
 * and a caption, and BuildEndPanel combines them all. The helpers return the component or objects
 * a caller still has to configure, and they attach no behaviour to buttons. The interface camera
 * is built separately and sees the layer that UiObject assigns.
 */
#include "content/SceneBuilding.h"

#include "content/look/Look.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

GameObject* SceneBuilding::UiObject(Scene& scene, std::string name, Transform* parent, glm::vec2 position,
                                    glm::vec2 size) {
    GameObject* object = scene.CreateGameObject(std::move(name), parent);
    // The interface camera's culling mask holds only the "UI" layer, so an object made without
    // this would not be drawn by it.
    object->SetLayer(Layers::UI);
    object->transform().SetLocalPosition({position.x, position.y, 0.0f});
    object->AddComponent<RectTransform>()->SetSizeDelta(size);
    return object;
}

Image* SceneBuilding::UiImage(Scene& scene, std::string name, Transform* parent, glm::vec2 position,
                              glm::vec2 size, const Sprite* sprite, glm::vec4 color) {
    Image* image = UiObject(scene, std::move(name), parent, position, size)->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    return image;
}

Label* SceneBuilding::UiLabel(Scene& scene, std::string name, Transform* parent, glm::vec2 position,
                              glm::vec2 size, float fontSize, glm::vec4 color) {
    Label* label = UiObject(scene, std::move(name), parent, position, size)->AddComponent<Label>();
    label->SetFontSize(fontSize);
    label->SetColor(color);
    // Every label starts centred in its rectangle; a caller that wants another alignment sets it
    // afterwards, as the settings rows do.
    label->SetHorizontalAlignment(HorizontalAlignment::Center);
    label->SetVerticalAlignment(VerticalAlignment::Middle);
    return label;
}

Camera* SceneBuilding::BuildUiCamera(Scene& scene) {
    constexpr glm::vec3 UI_CAMERA_POSITION{200.0f, 0.0f, 0.0f};
    constexpr float UI_HALF_HEIGHT = 5.0f;
    GameObject* object = scene.CreateGameObject("UI Camera");
    object->transform().SetPosition(UI_CAMERA_POSITION);
    Camera* camera = object->AddComponent<Camera>();
    camera->SetOrthographic(true);
    // The orthographic size is half the visible height, so 5 shows 10 world units from top to
    // bottom.
    camera->SetOrthographicSize(UI_HALF_HEIGHT);
    camera->SetCullingMask(Layers::Mask("UI"));
    camera->SetDepth(1.0f);
    return camera;
}

Button* SceneBuilding::TextButton(Scene& scene, std::string name, Transform* parent, glm::vec2 position,
                                  glm::vec2 size, const std::string& text, glm::vec4 color) {
    Image* image =
        UiImage(scene, std::move(name), parent, position, size, ButtonBackground(size).get(), color);
    Button* button = image->gameObject().AddComponent<Button>();
    // The caption is a child of the button's image and moves with it. Its font follows the height:
    // a button 150 units high gets 150 * 0.42 = 63. It sits 6 units above the middle.
    UiLabel(scene, "Caption", &image->transform(), {0.0f, 6.0f}, size, size.y * 0.42f, WHITE)->SetText(text);
    return button;
}

SceneBuilding::EndPanel SceneBuilding::BuildEndPanel(Scene& scene, Transform* canvas, const char* name,
                                                     glm::vec2 position, const char* title,
                                                     const char* buttonText, glm::vec4 buttonColor) {
    const glm::vec2 size{860.0f, 620.0f};
    // The root carries no image of its own; background, title and button are its children, so
    // showing or hiding the returned panel affects them together.
    GameObject* panel = UiObject(scene, name, canvas, position, size);
    UiImage(scene, "Background", &panel->transform(), {0.0f, 0.0f}, size, PanelBackground(size).get(), PANEL);
    UiLabel(scene, "Title", &panel->transform(), {0.0f, 150.0f}, {800.0f, 130.0f}, 96.0f, INK)
        ->SetText(title);
    Button* button = TextButton(scene, "Button", &panel->transform(), {0.0f, -140.0f}, {440.0f, 150.0f},
                                buttonText, buttonColor);
    return {panel, button};
}
