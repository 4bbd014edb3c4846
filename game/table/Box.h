#pragma once
// The gift box of the packing phase. Hidden (zero scale) while the player picks; grows into view when
// picking ends; products that fall into its trigger are counted by the product manager. A box whose
// contents match the orders plays its close animation (BoxGeometry::CLOSE_TRIGGER on its Animator;
// the clip's end event must call BoxClosed), then the player seals it with a horizontal swipe
// anywhere on the screen that pulls the tape head along its parent's x axis. The seal shows the label
// and, a moment later, raises the hub's OrderComplated; on that event the box slides off to world x
// LEAVE_X with the products.
//
// The swipe: a press anywhere grabs the tape head where it is; while the pointer is held the head
// follows it one to one on the screen along its parent's x axis (as far along the box, seen by the
// main camera, as the finger has moved along screen x since the press), held between BoxGeometry's
// TAPE_START_X and TAPE_END_X. On release, a head the finger took past COMPLETE_SHARE of its way
// runs on to the end by itself, whatever the speed of the swipe; one short of it springs back to the
// start. The seal completes once local x reaches BoxGeometry::TAPE_SEAL_X, held or not. Pointer input
// only counts from a short delay after BoxClosed until the seal. Delays and durations are in Box.cpp.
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
    Ref<Transform> swipeArrow;               // shows the swipe while sealing; set in the scene (optional)
    std::vector<Ref<GameProduct>> products;  // counted into the box, in order of arrival
    Ref<Camera> orthoCam;                    // before the first frame, from ObjectManager
    Ref<Animator> boxAnimator;               // on creation, from the box object
    Ref<TrailRenderer> tapeTrail;            // before the first frame: the first trail below the tape
    glm::vec3 defaultScale{1.0f};            // the box's local scale as placed in the scene
    bool canTouch = false;
    bool holding = false;    // a press grabbed the head and has not ended yet
    float grabPointerX = 0;  // screen x of the pointer at the grab, pixels
    float grabTapeX = 0;     // the head's local x at the grab
    bool arrowShown = false;

    // Share of the head's way (start to end) past which a released tape completes itself.
    static constexpr float COMPLETE_SHARE = 0.4f;

    // The swipe arrow slides this far along the box's x (its local units), then starts again, while
    // the box waits for the tape; it hides while the finger holds the tape and goes with the seal.
    static constexpr float ARROW_SLIDE = 0.5f;
    static constexpr float ARROW_SLIDE_SECONDS = 0.8f;
    // When the last flap lands, the box squashes this much (its height; its width grows by half of
    // it) and springs back, in this long.
    static constexpr float CLOSE_SQUASH = 0.12f;
    static constexpr float CLOSE_SQUASH_SECONDS = 0.35f;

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

private:
    void TapeComplated();
    void ShowSwipeArrow(bool shown);
    void Grab();
    void Follow();
    void Let();
    // Pixels along screen x per local unit of the head's way, as the main camera shows it (the
    // orthographic camera's, where there is no main camera).
    float PixelsPerTapeUnit() const;
};
