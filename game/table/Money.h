#pragma once
// One money object of the payout: pops in near the spawn point, turns a press into the collection of
// all money, and flies from where it lies on screen to the money counter when the collection reaches it.
#include <glm/glm.hpp>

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
};
