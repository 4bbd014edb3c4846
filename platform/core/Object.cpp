/*
 * Routes a destroy request to the scene that holds the object, telling game objects from
 * components by dynamic_cast; null and other kinds of object are ignored.
 */
#include "platform/core/Object.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

void Object::Destroy(Object* object) {
    if (object == nullptr) return;
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        gameObject->scene().MarkForDestroy(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        component->gameObject().scene().MarkForDestroy(*component);
    }
}
