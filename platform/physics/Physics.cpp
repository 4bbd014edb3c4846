/*
 * Forwards each call to the one PhysicsWorld instance, which holds all the state.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

void Physics::Install() {
    // The instance is never destroyed, so this pointer stays valid until exit.
    Engine::AddSystem(&PhysicsWorld::Instance());
}

bool Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit,
                      bool hitTriggers) {
    // This syncs the world first, so it can change Bullet's state.
    return PhysicsWorld::Instance().Raycast(ray, maxDistance, layerMask, hit, hitTriggers);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld::Instance().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return PhysicsWorld::Instance().IsLayerCollisionIgnored(a, b);
}
