#pragma once
// The player character's contact with finish objects: when its collider enters a trigger whose
// object carries an ICollisionGameEnd, that finish is told. One per scene: a second one removes its
// own object on creation.
#include "game/util/SceneService.h"
#include "platform/core/Component.h"

class PlayerController : public Component, public SceneService<PlayerController> {
public:
    using SceneService<PlayerController>::SetInstance;  // Instance is settable from outside too

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
};
