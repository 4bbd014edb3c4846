#pragma once
// One money object of the payout: pops in near the spawn point, turns a press into the collection of
// all money, and flies from where it lies on screen to the money counter when the collection reaches it.
//
// In the orthographic camera's world the notes would lie edge-on to the view (their broad face up,
// the camera looking across it), so on take-off the object keeps the size and turn it had on screen
// and then, in the flight's first moments, turns its broad face (local +y) to the camera. Its arrival
// makes the counter pulse (CanvasManager::OnMoneyArrived).
#include <glm/glm.hpp>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Camera;
class Rigidbody;

class Money : public Component {
public:
    Ref<Rigidbody> moneyBody;

    void Init(Transform& spawnPoint);
    void MoveMoneyArea(Camera& orthoCam, Camera& mainCam, glm::vec3 moneyAreaPos);

    void OnPointerDown() override;

    // Where Init places the object, as an offset from the spawn point along world x and z (world units).
    static constexpr float SPAWN_X_MIN = -1.0f;
    static constexpr float SPAWN_X_MAX = 1.0f;
    static constexpr float SPAWN_Z_MIN = 0.3f;
    static constexpr float SPAWN_Z_MAX = 1.0f;
    // The middle of the pile that twenty objects make around the spawn point.
    static glm::vec3 PileCentre(const Transform& spawnPoint);

    // Seconds from take-off until the broad face looks at the camera.
    static constexpr float FACE_CAMERA_SECONDS = 0.3f;
    // Degrees by which the flying face leans back from facing the camera squarely.
    static constexpr float FACE_LEAN_DEGREES = 20.0f;

private:
    // The object's own scale, before its pop-in: the flight sizes it from this even when the pop-in
    // has not finished (the pop-in tween carries no identifier to complete it by).
    std::optional<glm::vec3> ownScale_;
};
