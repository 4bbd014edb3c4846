#include "game/table/Dragable.h"

#include "game/frame/ActionManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr float BODY_LOOKUP_DELAY_SECONDS = 0.1f;
constexpr float PICKUP_TURN_SECONDS = 0.15f;
const glm::vec3 LYING_FLAT{90.0f, 0.0f, 0.0f};
}  // namespace

void Dragable::Start() {
    StartRoutine(TakeBody());
}

Routine Dragable::TakeBody() {
    co_await WaitForSeconds{BODY_LOOKUP_DELAY_SECONDS};
    dragableBody = gameObject().GetComponent<Rigidbody>();
}

void Dragable::Drag(glm::vec3 point) {
    dragPosition = {point.x, HOLD_HEIGHT, point.z};
}

void Dragable::FixedUpdate() {
    if (!canDrag) return;
    const glm::vec3 position = transform().Position();
    transform().SetPosition(position + (dragPosition - position) * FOLLOW_RATE);
}

void Dragable::OnPointerDown() {
    // Before its body is known (the first 0.1 s) or after the leaving box took it away, a product
    // cannot be held: the press is ignored.
    Rigidbody* body = dragableBody.Get();
    if (body == nullptr) return;
    Tweens::Complete(this);
    body->SetIsKinematic(true);
    canDrag = true;
    Tweens::RotateTo(transform(), LYING_FLAT, PICKUP_TURN_SECONDS).SetId(this);
    if (!ActionManager::ActiveDragable.IsEmpty()) ActionManager::ActiveDragable.Invoke(this);
}

void Dragable::OnPointerUp() {
    if (!canDrag) return;  // the press that began this was ignored
    Tweens::Complete(this);
    if (Rigidbody* body = dragableBody.Get()) body->SetIsKinematic(false);
    canDrag = false;
    if (!ActionManager::ActiveDragable.IsEmpty()) ActionManager::ActiveDragable.Invoke(nullptr);
}
