#pragma once
// Implemented by a component on a finish object: the player character calls it when it touches the
// object's trigger.
class ICollisionGameEnd {
public:
    virtual ~ICollisionGameEnd() = default;
    virtual void OnInteractGameEnd() = 0;
};
