#pragma once
// Hands back into view a product that came to rest where the box hides it from the camera: on the
// table behind the box, beside it under a side flap, or in front of it under the drooping front flap.
// A product cannot be dropped onto a flap and stay there, because a held product hovers below the
// open flaps (Dragable::HOLD_HEIGHT); what the player lets go over a flap falls under it.
//
// Every physics step, for each picked product resting free outside the box (one resting inside is the
// box trigger's, behind the front wall or not): a ray from the main camera to its centre that first
// meets a collider of the box (a wall or a flap) means the player can neither see it nor press it.
// The product is then carried over the box, its body held still on the way, to `returnPlace` in
// front of the box, keeping its own x within `returnHalfWidth`, and let fall there. A press during
// the carry ends it at once (the carry is tagged with the product's Dragable).
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class BoxTrigger;
class Camera;
class GameProduct;

class BoxBlindSpots : public Component {
public:
    // In the box's own units (this object's space); set in the scene.
    glm::vec3 returnPlace{0.0f, 0.25f, 1.25f};  // where a hidden product is let fall
    float returnHalfWidth = 0.5f;               // how far from the middle along x it may land
    float carryHeight = 1.0f;                   // height of the way over the box, above its flaps
    Ref<Camera> mainCam;                        // before the first frame
    Ref<BoxTrigger> inside;                     // before the first frame: the trigger below this object

    static constexpr float CARRY_SECONDS = 0.6f;

    void Start() override;
    void FixedUpdate() override;

    // Whether the box stands between the main camera and the product's centre.
    bool HiddenByTheBox(const GameProduct& product) const;

private:
    void CarryBack(GameProduct& product);
};
