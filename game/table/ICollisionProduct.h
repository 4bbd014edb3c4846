#pragma once
class GameProduct;

// Implemented by a component on a trigger volume that takes products in: told once when a free product
// has come to rest inside it (the box trigger is the one implementation, and finds such products itself).
class ICollisionProduct {
public:
    virtual ~ICollisionProduct() = default;
    virtual void OnInteractEnter(GameProduct& product) = 0;
};
