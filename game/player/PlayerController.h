#pragma once
// The player character's contact with finish objects: when its collider enters a trigger whose
// object carries an ICollisionGameEnd, that finish is told. One per scene: a second one removes its
// own object on creation.
#include "platform/core/Component.h"

class PlayerController : public Component {
public:
    // The claimed character; empty once its object is destroyed.
    static PlayerController* Instance();
    static void SetInstance(PlayerController* controller);

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
};
