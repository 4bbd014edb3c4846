#include "game/table/BoxTrigger.h"

#include "game/table/GameProduct.h"
#include "game/table/ProductManager.h"
#include "platform/core/GameObject.h"

void BoxTrigger::Start() { productManager = gameObject().GetComponentInParent<ProductManager>(); }

void BoxTrigger::OnInteractEnter(GameProduct& product) {
    product.SetInBox(true);
    product.CloseGlow();
    if (ProductManager* manager = productManager.Get()) manager->ProductInBox(product);
}
