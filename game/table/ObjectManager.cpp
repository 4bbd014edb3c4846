#include "game/table/ObjectManager.h"

#include "game/util/SceneSingleton.h"
#include "platform/core/GameObject.h"

ObjectManager* ObjectManager::Instance() { return SceneSingleton<ObjectManager>::Get(); }

void ObjectManager::Awake() {
    if (!SceneSingleton<ObjectManager>::Claim(this)) Object::Destroy(&gameObject());
}
