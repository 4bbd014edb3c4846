#pragma once
// A rigid body: its object (with the solid colliders on it and below it) moves under physics.
//
// Defaults: mass 1, dynamic, under gravity (0, -9.81, 0), no linear drag, angular drag 0.05,
// friction Physics::FRICTION, no bounce. It takes part while its object is active in the hierarchy (its
// enabled flag is not used). A body without any collider taking part still falls, touching nothing.
//
// Dynamic bodies: every physics step writes their pose back to the transform. Game code may still set
// the transform; the body is then moved there (keeping its velocity).
// Kinematic bodies (SetIsKinematic(true)): physics never moves them; they follow their transform and
// push dynamic bodies on the way. Turning a body dynamic again starts it at rest, so a body that was
// carried around drops where it is.
//
// Velocities are world units per second and radians per second. Values set while the body is not in the
// world (inactive object, no collider yet) are kept for when it comes in.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTag.h"

class btRigidBody;
class btCompoundShape;
class Collider;

enum class ForceMode : uint8_t {
    Force,           // newtons, applied over the next physics step
    Impulse,         // newton-seconds, at once
    VelocityChange,  // world units per second, at once, whatever the mass
};

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    void Awake() override;

    float Mass() const { return mass_; }
    // Values at or below zero are ignored.
    void SetMass(float mass);

    bool IsKinematic() const { return kinematic_; }
    void SetIsKinematic(bool kinematic);

    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);

    // Dynamic bodies only; a kinematic body ignores forces.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    // A dynamic body at rest for a while sleeps until something touches or moves it.
    bool IsSleeping() const;
    void WakeUp();

    // Whether the body took part in the world at the last physics sync.
    bool InWorld() const { return inWorld_; }

private:
    friend class PhysicsWorld;

    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool useGravity_ = true;

    // Physics-world state (PhysicsWorld.cpp).
    bool registered_ = false;
    bool inWorld_ = false;
    bool active_ = false;
    bool shapeDirty_ = true;
    uint32_t serial_ = 0;
    btRigidBody* body_ = nullptr;
    btCompoundShape* compound_ = nullptr;
    PhysicsTag tag_;
    std::vector<Collider*> attached_;        // colliders riding on this body (triggers too), by registration
    std::vector<Collider*> shapeColliders_;  // those in the Bullet shape, in compound child order
    uint64_t poseHash_ = 0;
    int layer_ = 0;
    glm::vec3 offsetPosition_{0.0f};  // Bullet body pose relative to the object (single collider)
    glm::quat offsetRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool restWritten_ = false;  // asleep, and its resting pose already written to the transform
};
