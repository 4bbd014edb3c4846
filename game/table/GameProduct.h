#pragma once
// One product on the table: a kind in a colour. TableInit drops it onto the table with a spark, a
// pop-in and a glow and makes it a draggable body; FlyIn then brings it there from where it was
// picked, held still on the way. It keeps track of how long it has lain still while
// free, which is what the box goes by when it counts it (BoxTrigger) or hands it back into view
// (BoxBlindSpots).
#include <glm/glm.hpp>

#include "game/util/EnumController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Dragable;
class Material;
class Rigidbody;

class GameProduct : public Component {
public:
    float price = 0.0f;            // paid out when a sealed box pays; set on the template
    glm::vec3 onTableScale{1.0f};  // scale lying on the table; set on the template
    LevelOrderColorType colorType = LevelOrderColorType::Blue;  // written by TableInit
    ::ProductType productType = ::ProductType::HeadPhone;       // written by TableInit
    Ref<GameObject> glowParticle;                               // the glow, from the end of the pop-in on
    Ref<Rigidbody> productBody;                                 // added by TableInit
    Ref<Dragable> dragable;                                     // added by TableInit
    bool inBox = false;
    float restingSeconds = 0.0f;  // how long it has stayed put with a free (dynamic) body
    glm::vec3 restAnchor{0.0f};   // where it has stayed put since then
    int tableSpot = -1;           // the pick spot it was sent to (PickSpots), or -1
    glm::vec3 landing{0.0f};      // where TableInit put it on the table

    // A pick flies from the chooser to the table in this long, seconds, and comes down from this
    // high above its landing place, world units.
    static constexpr float FLIGHT_SECONDS = 0.45f;
    static constexpr float FLIGHT_APEX = 0.9f;

    // A free product stays put while it moves slower than REST_SPEED (world units per second), or
    // keeps within REST_DRIFT (world units) of where it stopped: one wedged between others may jitter
    // for good without going anywhere.
    static constexpr float REST_SPEED = 0.1f;
    static constexpr float REST_DRIFT = 0.03f;
    // A product that has stayed put this long rests where it is, seconds. A body let go starts at
    // rest; by this time one that is falling is fast and has dropped well past REST_DRIFT.
    static constexpr float REST_SECONDS = 0.2f;

    bool InBox() const { return inBox; }
    void SetInBox(bool value) { inBox = value; }
    LevelOrderColorType ColorType() const { return colorType; }
    float Price() const { return price; }
    // Free, and has stayed put for REST_SECONDS: not held, carried, falling or fixed in the box.
    bool IsResting() const { return restingSeconds >= REST_SECONDS; }
    ::ProductType ProductType() const { return productType; }
    void SetProductType(::ProductType type) { productType = type; }

    void TableInit(Transform& parent, glm::vec3 tablePosition, Material* productMaterial,
                   ::ProductType productType, LevelOrderColorType colorType);
    // Moves the product to `from` and flies it along an arc to its landing place, its body held
    // still on the way and let fall there. A press on the product ends the flight at once (the
    // flight is tagged with its Dragable).
    void FlyIn(const glm::vec3& from);
    bool Flying() const { return flying_; }
    // Hands the glow back to the particle pool; nothing to do before the glow exists.
    void CloseGlow();

    void FixedUpdate() override;

private:
    void Land();

    bool flying_ = false;
};
