#pragma once
// The box's inside, from its bottom to its rim, as a trigger volume (the BoxCollider on this object,
// which blocks nothing). Every physics step it counts each picked product that rests there, free,
// with its centre inside the volume, whatever it rests on: the bottom, or other products. Entering
// the volume is not what counts: a product let go inside it never enters it while free, and one that
// brushes it on its way out would count from outside.
//
// A counted product is marked as in the box, loses its glow, is fixed where it lies (its body is
// removed, so its collider stays as solid ground for the next products and no press can hold it
// again) and is reported to the product manager found on this object or its nearest ancestor with
// one (the box sits below the product manager's object). So the box never closes with a counted
// product lying anywhere but inside it.
//
// Each counted product answers with a pop (its scale punches up and springs back) and a tick that pops
// up over the box, rises and fades (the catalog's tick mark, where it has one), but for the drop that
// shows the box wrong.
#include <glm/glm.hpp>

#include "game/table/ICollisionProduct.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class BoxCollider;
class ProductManager;

class BoxTrigger : public Component, public ICollisionProduct {
public:
    Ref<ProductManager> productManager;  // before the first frame
    Ref<BoxCollider> inside;             // before the first frame: the volume on this object
    int dropsAnswered = 0;               // counted products that have had their pop and tick

    static constexpr float POP_SECONDS = 0.3f;
    static constexpr float POP_SCALE = 1.3f;     // the product's scale at the start of the pop, times its own
    static constexpr float TICK_HEIGHT = 0.55f;  // above the rim, world units
    static constexpr float TICK_HOLD_SECONDS = 0.3f;

    void Start() override;
    void FixedUpdate() override;
    // Counts the product into the box and fixes it there.
    void OnInteractEnter(GameProduct& product) override;

    // Whether a world point lies within the volume (false while the box has no size).
    bool Contains(const glm::vec3& world) const;

private:
    void AnswerDrop(GameProduct& product, bool withTick);
};
