#pragma once
// Runs the player character: while the level is in play it moves the body forward along z at the
// settings' speed and sideways by swerve steering, keeping its world x within the settings' bounds.
//
// Swerve steering: a press sets a reference point where the finger is (on the orthographic camera's
// plane); while the finger is held, the sideways speed is how far the finger leads that point, times
// `sensivity`; every frame the reference point closes a tenth of the gap, so a resting finger slows
// the character to a stop. A release stops the sideways motion at the next physics step. A finger
// already down when play begins counts as pressed where it is at its first frame in play.
//
// On the game-flow events FirstStateComplate and GameFail the character stops: velocity zero, the
// body kinematic, animation Idle2. A won level leaves the body to the physics simulation.
//
// Needs on its object: a Rigidbody and a PlayerAnimtionController; in the scene: a GameManager and an
// ObjectManager with the orthographic camera.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Camera;
class GameManager;
class ObjectManager;
class PlayerAnimtionController;
class PlayerMovementSettings;
class Rigidbody;
class Transform;

class PlayerMovement : public Component {
public:
    const PlayerMovementSettings* movementSettings = nullptr;  // set in the scene; a data asset
    Ref<Transform> playerModel;                                // set in the scene

    // Takes the Rigidbody and the PlayerAnimtionController of its own object.
    void Awake() override;
    // Takes the game manager, the object manager and its orthographic camera; listens to
    // FirstStateComplate and GameFail.
    void Start() override;
    // Clamp, then steering from the pointer (only while the level is in play).
    void Update() override;
    // Sets the body's velocity to (steering, its own vertical velocity, forward speed) while in play.
    void FixedUpdate() override;

private:
    void GameEnd();
    // Turns playerModel to face the horizontal direction of the body's motion.
    void CollectorLookAt();
    bool InPlay() const;
    glm::vec3 PointerWorldPoint() const;

    Ref<PlayerAnimtionController> animtionController;
    Ref<GameManager> gameManager;
    Ref<ObjectManager> objectManager;
    Ref<Rigidbody> body;
    Ref<Camera> orthoCamera;

    glm::vec3 firstPos{0.0f};  // the lagging reference point of the drag
    glm::vec3 mousePos{0.0f};  // the latest pointer point
    glm::vec3 diff{0.0f};      // the sideways steering (its x, world units per second)
    bool dragging = false;     // a press has been taken in play and not yet released
};
