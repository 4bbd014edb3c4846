#pragma once
// Lets the player pick a product up: a press on its collider holds it (kinematic body, hovering at a
// fixed height and pulled toward the drag point every physics step), the end of that press drops it.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Rigidbody;

class Dragable : public Component {
public:
    glm::vec3 dragPosition{0.0f};  // world point the held product is pulled toward
    Ref<Rigidbody> dragableBody;   // taken 0.1 s after the component starts
    bool canDrag = false;          // held

    // Height above the world origin at which a held product hovers, world units.
    static constexpr float HOLD_HEIGHT = 0.35f;
    // Share of the remaining distance a held product closes per physics step.
    static constexpr float FOLLOW_RATE = 0.1f;

    bool CanDrag() const { return canDrag; }
    void Drag(glm::vec3 point);

    void Start() override;
    void FixedUpdate() override;
    void OnPointerDown() override;
    void OnPointerUp() override;

private:
    Routine TakeBody();
};
