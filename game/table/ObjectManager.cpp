/*
 * Registers the scene service on waking, or destroys its own object when the claim fails.
 */
#include "game/table/ObjectManager.h"

#include "platform/core/GameObject.h"

void ObjectManager::Awake() {
    if (!ClaimInstance()) Object::Destroy(&gameObject());
}
