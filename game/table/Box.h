#pragma once
// The gift box of the packing phase. Hidden (zero scale) while the player picks; grows into view when
// picking ends; products that fall into its trigger are counted by the product manager. A box whose
// contents match the orders plays its close animation (BoxGeometry::CLOSE_TRIGGER on its Animator;
// the clip's end event must call BoxClosed), then the player seals it with a horizontal swipe
// anywhere on the screen that pulls the tape head along its parent's x axis. The seal shows the label
// and, a moment later, raises the hub's OrderComplated; on that event the box slides off to world x
// LEAVE_X with the products.
//
// The swipe: each frame the smoothed pointer position `firstPos` closes a fixed share of the way to
// the last held position `mousePos` (both in the orthographic camera's world); `diff` = mousePos -
// firstPos while held, zero after release; each physics step the head moves by a fixed share of
// diff.x in its local x, which stays between BoxGeometry's TAPE_START_X and TAPE_END_X. The seal
// completes once local x reaches BoxGeometry::TAPE_SEAL_X. Pointer input only counts from a short
// delay after BoxClosed until the seal. The shares, delays and durations are in Box.cpp.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;
class Camera;
class GameProduct;
class TrailRenderer;

class Box : public Component {
public:
    Ref<Transform> tape;                     // the tape head; set in the scene
    Ref<Transform> label;                    // shown once sealed; set in the scene
    std::vector<Ref<GameProduct>> products;  // counted into the box, in order of arrival
    Ref<Camera> orthoCam;                    // before the first frame, from ObjectManager
    Ref<Animator> boxAnimator;               // on creation, from the box object
    Ref<TrailRenderer> tapeTrail;            // before the first frame: the first trail below the tape
    glm::vec3 defaultScale{1.0f};            // the box's local scale as placed in the scene
    glm::vec3 firstPos{0.0f};
    glm::vec3 mousePos{0.0f};
    glm::vec3 diff{0.0f};
    bool canTouch = false;

    // World x the sealed box slides off to.
    static constexpr float LEAVE_X = 5.0f;

    void Init();
    void AddProduct(GameProduct& product);
    void Close();
    // Called by the end event of the close animation.
    void BoxClosed();
    // The sealed box leaves with the products fixed inside.
    void OrderComplated();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void TapeComplated();
    glm::vec3 PointerInWorld() const;
};
