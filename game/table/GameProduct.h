#pragma once
// One product on the table: a kind in a colour. TableInit drops it onto the table with a spark, a
// pop-in and a glow and makes it a draggable body; when, free, it enters a trigger whose object
// implements ICollisionProduct, it reports itself there.
#include <glm/glm.hpp>

#include "game/util/EnumController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Dragable;
class Material;
class Rigidbody;

class GameProduct : public Component {
public:
    float price = 0.0f;                  // paid out when a sealed box pays; set on the template
    glm::vec3 onTableScale{1.0f};        // scale lying on the table; set on the template
    LevelOrderColorType colorType = LevelOrderColorType::Blue;  // written by TableInit
    ::ProductType productType = ::ProductType::HeadPhone;           // written by TableInit
    Ref<GameObject> glowParticle;        // the glow, from the end of the pop-in on
    Ref<Rigidbody> productBody;          // added by TableInit
    Ref<Dragable> dragable;              // added by TableInit
    bool inBox = false;

    bool InBox() const { return inBox; }
    void SetInBox(bool value) { inBox = value; }
    LevelOrderColorType ColorType() const { return colorType; }
    float Price() const { return price; }
    ::ProductType ProductType() const { return productType; }
    void SetProductType(::ProductType type) { productType = type; }

    void TableInit(Transform& parent, glm::vec3 tablePosition, Material* productMaterial,
                   ::ProductType productType, LevelOrderColorType colorType);
    // Hands the glow back to the particle pool; nothing to do before the glow exists.
    void CloseGlow();

    void OnTriggerEnter(Collider& other) override;
};
