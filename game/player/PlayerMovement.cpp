#include "game/player/PlayerMovement.h"

#include <cmath>

#include "game/frame/GameManager.h"
#include "game/player/PlayerAnimtionController.h"
#include "game/player/PlayerMovementSettings.h"
#include "game/table/ObjectManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Pointer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

void PlayerMovement::Awake() {
    body = gameObject().GetComponent<Rigidbody>();
    animtionController = gameObject().GetComponent<PlayerAnimtionController>();
}

void PlayerMovement::Start() {
    gameManager = GameManager::Instance();
    objectManager = ObjectManager::Instance();
    if (ObjectManager* objects = objectManager.Get()) orthoCamera = objects->OrthoCamera();
    if (GameManager* manager = gameManager.Get()) {
        manager->FirstStateComplate.Connect<&PlayerMovement::GameEnd>(this);
        manager->GameFail.Connect<&PlayerMovement::GameEnd>(this);
    }
}

bool PlayerMovement::InPlay() const {
    const GameManager* manager = gameManager.Get();
    return manager != nullptr && manager->ExecuteGame();
}

glm::vec3 PlayerMovement::PointerWorldPoint() const {
    const Camera* camera = orthoCamera.Get();
    if (camera == nullptr) return mousePos;
    return camera->ScreenToWorldPoint(glm::vec3(Pointer::Position(), 0.0f));
}

void PlayerMovement::Update() {
    if (!InPlay() || movementSettings == nullptr) return;

    Transform& own = transform();
    glm::vec3 position = own.Position();
    const glm::vec2 bounds = movementSettings->clampValues;
    if (position.x < bounds.x) {
        position.x = bounds.x;
        own.SetPosition(position);
    } else if (position.x > bounds.y) {
        position.x = bounds.y;
        own.SetPosition(position);
    }

    // Once a frame, so the reference point catches up faster at higher frame rates.
    firstPos = firstPos + (mousePos - firstPos) * 0.1f;

    // A finger already down when play began (the start tap held on) has no press in play to measure
    // from; its first held frame in play counts as its press, or the steering would be measured from
    // wherever the reference point was left.
    if (Pointer::GetButtonDown() || (Pointer::GetButton() && !dragging)) {
        firstPos = PointerWorldPoint();
        dragging = true;
    }
    if (Pointer::GetButton()) {
        mousePos = PointerWorldPoint();
        diff = (mousePos - firstPos) * movementSettings->sensivity;
    }
    if (Pointer::GetButtonUp()) {
        diff = glm::vec3(0.0f);
        dragging = false;
    }
}

void PlayerMovement::FixedUpdate() {
    if (!InPlay() || movementSettings == nullptr) return;
    Rigidbody* rigidbody = body.Get();
    if (rigidbody == nullptr) return;
    rigidbody->SetVelocity({diff.x, rigidbody->Velocity().y, movementSettings->movementSpeed});
}

void PlayerMovement::GameEnd() {
    if (Rigidbody* rigidbody = body.Get()) {
        rigidbody->SetVelocity(glm::vec3(0.0f));
        rigidbody->SetIsKinematic(true);
    }
    if (PlayerAnimtionController* animation = animtionController.Get())
        animation->SetAnimation(AnimationType::Idle2);
}

void PlayerMovement::CollectorLookAt() {
    Transform* model = playerModel.Get();
    const Rigidbody* rigidbody = body.Get();
    if (model == nullptr || rigidbody == nullptr) return;
    const glm::vec3 velocity = rigidbody->Velocity();
    // Looking at a point straight above or below (no horizontal motion) leaves the model as it is.
    if (velocity.x == 0.0f && velocity.z == 0.0f) return;
    // A turn about y by this angle points the model's +z along (velocity.x, 0, velocity.z).
    const float yaw = glm::degrees(std::atan2(velocity.x, velocity.z));
    model->SetEulerAngles({0.0f, yaw, 0.0f});
}
