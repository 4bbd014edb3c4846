#include "platform/physics/Collider.h"

#include "platform/physics/BulletHeaders.h"
#include "platform/physics/PhysicsWorld.h"

Collider::~Collider() {
    // Out of the world before the Bullet objects go, so nothing in Bullet points at them.
    PhysicsWorld::Instance().Unregister(*this);
    delete object_;
    delete shape_;
}

void Collider::Awake() {
    PhysicsWorld::Instance().Register(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    MarkSizeChanged();
}
