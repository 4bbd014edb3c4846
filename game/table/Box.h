#pragma once
// The gift box of the packing phase. Hidden (zero scale) while the player picks; grows into view when
// picking ends; products that fall into its trigger are counted by the product manager. A box whose
// contents match the orders plays its close animation ("Close" trigger on its Animator; the clip's
// end event must call BoxClosed), then the player seals it with a horizontal swipe anywhere on the
// screen that pulls the tape head along its parent's x axis. The seal shows the label and raises the
// hub's OrderComplated 0.55 s later; on that event the box slides off to world x 5 with the products.
//
// The swipe: each frame the smoothed pointer position `firstPos` closes 10 % on the last held
// position `mousePos` (both in the orthographic camera's world); `diff` = mousePos - firstPos while
// held, zero after release; each physics step the head moves by diff.x * 0.1 in its local x, which
// stays within TAPE_MIN_X..TAPE_MAX_X. The seal completes once local x reaches TAPE_SEAL_X.
// Pointer input only counts from 0.25 s after BoxClosed until the seal.
#include <vector>

#include <glm/glm.hpp>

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

    // Tape head geometry, local units of the head's parent.
    static constexpr float TAPE_MIN_X = -0.635f;
    static constexpr float TAPE_MAX_X = 0.635f;
    static constexpr float TAPE_SEAL_X = 0.6325f;  // just short of the bound, so the clamp never blocks it
    static constexpr glm::vec3 TAPE_START{-0.635f, 0.625f, 0.0f};
    // World x the sealed box slides off to.
    static constexpr float LEAVE_X = 5.0f;
    // Name of the Animator trigger that closes the box.
    static constexpr const char* CLOSE_TRIGGER = "Close";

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
