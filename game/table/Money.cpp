#include "game/table/Money.h"

#include <array>
#include <glm/gtc/quaternion.hpp>

#include "game/frame/ActionManager.h"
#include "game/screen/CanvasManager.h"
#include "game/util/GameObjectExtension.h"
#include "platform/core/Random.h"
#include "platform/core/WhileAlive.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr float POP_IN_SECONDS = 0.25f;
constexpr float FLIGHT_SECONDS = 1.0f;
constexpr float VANISH_SECONDS = 0.2f;
constexpr int FLIGHT_PATH_RESOLUTION = 10;
constexpr float FACE_ON_DEGREES = 90.0f - Money::FACE_LEAN_DEGREES;
// The flight dips below and to the left of the counter before rising into it (orthographic world units).
const glm::vec3 DIP_FROM_COUNTER{-1.5f, -4.0f, 0.0f};

// How much larger a world unit at `position` looks through the perspective camera than through the
// orthographic one: the factor that keeps the object's size on screen across the change of worlds.
float ScreenSizeRatio(const Camera& orthoCam, const Camera& mainCam, const glm::vec3& position) {
    const glm::vec3 across = 0.5f * mainCam.transform().Right();
    const glm::vec3 a = mainCam.WorldToScreenPoint(position - across);
    const glm::vec3 b = mainCam.WorldToScreenPoint(position + across);
    const float perspectivePixels = glm::length(glm::vec2(b - a));
    const float orthoPixels = static_cast<float>(Screen::Height()) / (2.0f * orthoCam.OrthographicSize());
    if (!(perspectivePixels > 0.0f) || !(orthoPixels > 0.0f)) return 1.0f;
    return perspectivePixels / orthoPixels;
}
}  // namespace

void Money::Init(Transform& spawnPoint) {
    moneyBody = gameObject().GetComponent<Rigidbody>();
    const float x = Random::Range(SPAWN_X_MIN, SPAWN_X_MAX);
    const float z = Random::Range(SPAWN_Z_MIN, SPAWN_Z_MAX);
    transform().SetPosition(spawnPoint.Position() + glm::vec3(x, 0.0f, z));
    ownScale_ = transform().LocalScale();
    Tweens::ScaleFrom(transform(), 0.0f, POP_IN_SECONDS).SetEase(Ease::OutBack);
}

glm::vec3 Money::PileCentre(const Transform& spawnPoint) {
    return spawnPoint.Position() +
           glm::vec3(0.5f * (SPAWN_X_MIN + SPAWN_X_MAX), 0.0f, 0.5f * (SPAWN_Z_MIN + SPAWN_Z_MAX));
}

void Money::MoveMoneyArea(Camera& orthoCam, Camera& mainCam, glm::vec3 moneyAreaPos) {
    if (Rigidbody* body = moneyBody.Get()) body->SetIsKinematic(true);
    // Same place on screen, but now in the orthographic camera's world at the counter's depth.
    const glm::vec3 screen = mainCam.WorldToScreenPoint(transform().Position());
    const glm::vec3 onUi = orthoCam.ScreenToWorldPoint(screen);
    const glm::vec3 flightScale = ownScale_.value_or(transform().LocalScale()) *
                                  ScreenSizeRatio(orthoCam, mainCam, transform().Position());
    transform().SetLocalScale(flightScale);
    transform().SetPosition({onUi.x, onUi.y, moneyAreaPos.z});
    GameObjectExtension::SetLayerRecursively(gameObject(), "UI");

    // Seen from the orthographic camera as it was seen from the main one, then turned face-on: local
    // +y (the notes' print) towards the camera, leant back a little so that the light from above
    // still falls on it, the notes' length along the screen's width.
    const glm::quat orthoTurn = glm::normalize(orthoCam.transform().Rotation());
    const glm::quat asSeen =
        glm::normalize(orthoTurn * glm::inverse(glm::normalize(mainCam.transform().Rotation())) *
                       glm::normalize(transform().Rotation()));
    const glm::quat faceOn = glm::normalize(
        orthoTurn * glm::angleAxis(glm::radians(FACE_ON_DEGREES), glm::vec3(1.0f, 0.0f, 0.0f)));
    transform().SetRotation(asSeen);
    Ref<Transform> turned = &transform();
    Tweens::To([] { return 0.0f; },
               [turned, asSeen, faceOn, flightScale](float t) {
                   Transform* target = turned.Get();
                   if (target == nullptr) return;
                   target->SetRotation(glm::slerp(asSeen, faceOn, t));
                   // Outlasts a pop-in still running at take-off, which would shrink it to its table size.
                   target->SetLocalScale(flightScale);
               },
               1.0f, FACE_CAMERA_SECONDS)
        .SetEase(Ease::OutQuad)
        .SetId(this);

    const std::array<glm::vec3, 3> path = {transform().Position(), moneyAreaPos + DIP_FROM_COUNTER,
                                           moneyAreaPos};
    Tweens::Path(transform(), path, FLIGHT_SECONDS, FLIGHT_PATH_RESOLUTION)
        .SetEase(Ease::Linear)
        .SetId(this)
        .OnComplete(WhileAlive(this, [](Money&) {
            if (CanvasManager* hud = CanvasManager::Instance()) hud->OnMoneyArrived();
        }));
    Tweens::Scale(transform(), 0.0f, VANISH_SECONDS)
        .SetDelay(FLIGHT_SECONDS)
        .SetEase(Ease::Linear)
        .SetId(this);
}

void Money::OnPointerDown() {
    if (!ActionManager::CollectAllMonies.IsEmpty()) ActionManager::CollectAllMonies.Invoke();
}
