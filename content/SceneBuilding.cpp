#include "content/SceneBuilding.h"

#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

GameObject* SceneBuilding::UiObject(Scene& scene, std::string name, Transform* parent, glm::vec2 position,
                                    glm::vec2 size) {
    GameObject* object = scene.CreateGameObject(std::move(name), parent);
    object->SetLayer(Layers::UI);
    object->transform().SetLocalPosition({position.x, position.y, 0.0f});
    object->AddComponent<RectTransform>()->SetSizeDelta(size);
    return object;
}

Image* SceneBuilding::UiImage(Scene& scene, std::string name, Transform* parent, glm::vec2 position, glm::vec2 size,
                              const Sprite* sprite, glm::vec4 color) {
    Image* image = UiObject(scene, std::move(name), parent, position, size)->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    return image;
}

Label* SceneBuilding::UiLabel(Scene& scene, std::string name, Transform* parent, glm::vec2 position, glm::vec2 size,
                              float fontSize, glm::vec4 color) {
    Label* label = UiObject(scene, std::move(name), parent, position, size)->AddComponent<Label>();
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetHorizontalAlignment(HorizontalAlignment::Center);
    label->SetVerticalAlignment(VerticalAlignment::Middle);
    return label;
}
