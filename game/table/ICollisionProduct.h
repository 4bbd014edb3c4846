#pragma once
class GameProduct;

// Implemented by a component on a trigger collider that wants to hear when a free product enters it.
class ICollisionProduct {
public:
    virtual ~ICollisionProduct() = default;
    virtual void OnInteractEnter(GameProduct& product) = 0;
};
