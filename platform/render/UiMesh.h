#pragma once
// What a 2D element hands the renderer: textured, coloured triangles in world space (the world of
// the camera that draws the element's layer). UI components and sprite renderers implement
// `UiDrawable` (each one is registered while it lives); the renderer collects them from active
// objects whose layer a camera draws, in tree order (later siblings on top), and draws them after
// that camera's 3D meshes, without depth test.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Registered.h"

class Sprite;

struct UiVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

// One texture's worth of triangles (three vertices each).
struct UiBatch {
    const Sprite* texture = nullptr;  // nullptr: plain colour
    bool alphaOnly = false;           // the texture's alpha is coverage (the font atlas)
    std::vector<UiVertex> vertices;
};

class UiDrawable {
public:
    UiDrawable() = default;
    virtual ~UiDrawable() = default;
    UiDrawable(const UiDrawable&) = delete;
    UiDrawable& operator=(const UiDrawable&) = delete;
    // Appends this element's triangles, in drawing order.
    virtual void BuildMesh(std::vector<UiBatch>& out) const = 0;

    // The component this element is (nullptr for one that is not a component, which is never drawn).
    // Found once: the element cannot know it while it is being constructed.
    const Component* Owner() const {
        if (!ownerKnown_) {
            owner_ = dynamic_cast<const Component*>(this);
            ownerKnown_ = true;
        }
        return owner_;
    }

private:
    mutable const Component* owner_ = nullptr;
    mutable bool ownerKnown_ = false;
    Registered<UiDrawable> registered_{this};
};
