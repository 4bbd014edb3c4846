#include "game/table/Money.h"

#include <array>

#include "game/frame/ActionManager.h"
#include "game/util/GameObjectExtension.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr float POP_IN_SECONDS = 0.25f;
constexpr float FLIGHT_SECONDS = 1.0f;
constexpr float VANISH_SECONDS = 0.2f;
constexpr int FLIGHT_PATH_RESOLUTION = 10;
// The flight dips below and to the left of the counter before rising into it (orthographic world units).
const glm::vec3 DIP_FROM_COUNTER{-1.5f, -4.0f, 0.0f};
}  // namespace

void Money::Init(Transform& spawnPoint) {
    moneyBody = gameObject().GetComponent<Rigidbody>();
    const float x = Random::Range(-1.0f, 1.0f);
    const float z = Random::Range(0.3f, 1.0f);
    transform().SetPosition(spawnPoint.Position() + glm::vec3(x, 0.0f, z));
    Tweens::ScaleFrom(transform(), 0.0f, POP_IN_SECONDS).SetEase(Ease::OutBack);
}

void Money::MoveMoneyArea(Camera& orthoCam, Camera& mainCam, glm::vec3 moneyAreaPos) {
    if (Rigidbody* body = moneyBody.Get()) body->SetIsKinematic(true);
    // Same place on screen, but now in the orthographic camera's world at the counter's depth.
    const glm::vec3 screen = mainCam.WorldToScreenPoint(transform().Position());
    const glm::vec3 onUi = orthoCam.ScreenToWorldPoint(screen);
    transform().SetPosition({onUi.x, onUi.y, moneyAreaPos.z});
    GameObjectExtension::SetLayerRecursively(gameObject(), "UI");

    const std::array<glm::vec3, 3> path = {transform().Position(), moneyAreaPos + DIP_FROM_COUNTER,
                                           moneyAreaPos};
    Tweens::Path(transform(), path, FLIGHT_SECONDS, FLIGHT_PATH_RESOLUTION).SetEase(Ease::Linear).SetId(this);
    Tweens::Scale(transform(), 0.0f, VANISH_SECONDS)
        .SetDelay(FLIGHT_SECONDS)
        .SetEase(Ease::Linear)
        .SetId(this);
}

void Money::OnPointerDown() {
    if (!ActionManager::CollectAllMonies.IsEmpty()) ActionManager::CollectAllMonies.Invoke();
}
