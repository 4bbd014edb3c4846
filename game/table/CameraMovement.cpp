/*
 * Tweens the camera's position and rotation together whenever the hub reports that choosing or the
 * order is complete; both handlers share MoveCam and the duration that Start works out.
 */
#include "game/table/CameraMovement.h"

#include "game/frame/ActionManager.h"
#include "game/util/Motion.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace {
// A camera that travels 10 world units moves for 1 s.
constexpr float SECONDS_PER_UNIT = 0.1f;
}  // namespace

void CameraMovement::Awake() {
    ActionManager::ProductChoisingComplated.Connect(
        this, [](CameraMovement& self) { self.MoveCam(self.offset2, self.direction2); });
    ActionManager::OrderComplated.Connect(
        this, [](CameraMovement& self) { self.MoveCam(self.offset, self.direction); });
}

void CameraMovement::Start() {
    // Only the positions count: views 5 units apart give 0.5 s, however far the camera turns
    // between them.
    moveTiming = glm::distance(offset, offset2) * SECONDS_PER_UNIT;
}

void CameraMovement::MoveCam(glm::vec3 position, glm::vec3 angles) {
    const float seconds = Motion::Shortened(moveTiming);
    Tweens::Move(transform(), position, seconds).SetEase(Ease::InQuad).SetId(this);
    Tweens::RotateTo(transform(), angles, seconds).SetEase(Ease::InQuad).SetId(this);
}
