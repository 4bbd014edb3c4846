#pragma once
// Dresses the gift box in the box style the player chose on the win panel (game/persistence/
// BoxStyles.h): the card of its walls and flaps, the print on it, the tape on the roll, the ribbon
// being pulled and the finished strip, and the style's own pattern. Worn from before the first
// frame, read from the game data record; a recorded style that is unknown or not owned gives the
// plain box, with a warning.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Material;
class Mesh;
class MeshRenderer;
class TrailRenderer;

class BoxLook : public Component {
public:
    struct Style {
        Material* card = nullptr;
        Material* print = nullptr;
        Material* tape = nullptr;  // the finished strip
        Material* tapeRoll = nullptr;
        glm::vec4 ribbonColor{1.0f};
        std::shared_ptr<const Mesh> tapeStripMesh;  // the finished strip's print
        std::vector<Ref<GameObject>> pattern;       // shown with this style only
        // Builds the pattern's pieces the first time the style is worn, when `pattern` is empty: a
        // box wears one style, so only its pattern is built.
        std::function<std::vector<GameObject*>()> buildPattern;
    };

    // Set in the scene: by style number, the plain box first.
    std::vector<Style> styles;
    // Set in the scene: the parts each style dresses.
    std::vector<Ref<MeshRenderer>> cardParts;
    std::vector<Ref<MeshRenderer>> printParts;
    std::vector<Ref<MeshRenderer>> tapeParts;
    std::vector<Ref<MeshRenderer>> tapeRollParts;
    Ref<TrailRenderer> ribbon;

    int32_t WornStyle() const { return worn_; }
    // Puts on the style of that number; an unknown number changes nothing.
    void Wear(int32_t style);

    void Start() override;

private:
    int32_t worn_ = 0;
};
