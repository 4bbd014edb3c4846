#pragma once
// The trigger inside the box. A free product that falls into it is marked as in the box, loses its
// glow and is reported to the product manager found on this object or its nearest ancestor with one
// (the box sits below the product manager's object).
#include "game/table/ICollisionProduct.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ProductManager;

class BoxTrigger : public Component, public ICollisionProduct {
public:
    Ref<ProductManager> productManager;  // before the first frame

    void Start() override;
    void OnInteractEnter(GameProduct& product) override;
};
