/*
 * Wraps one Bullet body per component. Velocities and forces go straight to that body, while mass,
 * gravity and kinematic changes are stored here first and then handed to the world through
 * BodyModeChanged. The body exists from construction, but the world learns of it in Awake. Waking
 * is gated on inWorld_ and on the body being dynamic.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/BulletHeaders.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
constexpr float ANGULAR_DAMPING = 0.05f;  // fraction of the spin lost per second
}  // namespace

Rigidbody::Rigidbody() {
    // The Bullet body exists from the start, so velocities and forces set before the body joins the
    // world (inside a scene build, on an inactive object) are kept.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, PhysicsWorld::PlaceholderShape(),
                                                  btVector3(mass_, mass_, mass_));
    info.m_friction = Physics::FRICTION;
    info.m_restitution = 0.0f;
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = ANGULAR_DAMPING;
    body_ = new btRigidBody(info);
    // The tag leads from the Bullet object back to this component, so it must live as long as
    // body_.
    body_->setUserPointer(&tag_);
    tag_.body = this;
    tag_.dynamic = true;
    tag_.noShape = true;
}

Rigidbody::~Rigidbody() {
    // Unregister comes first, while body_ still exists; the compound goes last because the body
    // may point to it as its shape.
    PhysicsWorld::Instance().Unregister(*this);
    delete body_;
    delete compound_;
}

void Rigidbody::Awake() {
    PhysicsWorld::Instance().Register(*this);
}

void Rigidbody::SetMass(float mass) {
    // The negated test also rejects NaN, which a plain mass <= 0 would let through.
    if (!(mass > 0.0f)) return;
    mass_ = mass;
    PhysicsWorld::Instance().BodyModeChanged(*this, false);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Without this return, repeating the current setting would wipe the body's velocity.
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    // A kinematic body's velocity comes from its moves; a body set free again starts at rest.
    body_->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body_->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body_->clearForces();
    PhysicsWorld::Instance().BodyModeChanged(*this, true);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity == useGravity_) return;
    useGravity_ = useGravity;
    PhysicsWorld::Instance().BodyModeChanged(*this, false);
}

glm::vec3 Rigidbody::Velocity() const {
    return ToGlm(body_->getLinearVelocity());
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    body_->setLinearVelocity(ToBullet(velocity));
    // Bullet does not wake a sleeping body when its velocity is set, so it would stay put.
    if (inWorld_ && !kinematic_) body_->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return ToGlm(body_->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    body_->setAngularVelocity(ToBullet(velocity));
    if (inWorld_ && !kinematic_) body_->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (kinematic_) return;
    // With mass 2 and a 0.02 s step, a value of 10 adds 0.1 to the speed as Force, 5 as Impulse
    // and 10 as VelocityChange.
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(ToBullet(force));
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(ToBullet(force));
            break;
        case ForceMode::VelocityChange:
            body_->setLinearVelocity(body_->getLinearVelocity() + ToBullet(force));
            break;
    }
    if (inWorld_) body_->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return inWorld_ && !kinematic_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (inWorld_ && !kinematic_) body_->activate(true);
}
