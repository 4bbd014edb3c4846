#pragma once
// Base of the collider components (BoxCollider, SphereCollider, CapsuleCollider).
//
// A collider takes part in physics while it is enabled, its object is active in the hierarchy and its
// size at the transform's world scale (LossyScale, absolute values) is above zero on every axis it
// uses. A collider that shrinks to zero leaves the world and comes back when it grows again.
//
// Where it belongs, decided at every physics step from the scene tree:
//   - solid, with a Rigidbody on its object or an ancestor: part of that body and moved by it;
//   - solid, without a Rigidbody: static; it follows its transform when game code moves it;
//   - trigger: never blocks anything, and ray casts skip it unless asked to hit triggers. It reports
//     OnTriggerEnter once when contact with another collider begins, to every component of both
//     objects (see PhysicsWorld.h). A trigger follows its transform, also when it sits below a body.
// Contacts and trigger reports need at least one side with a Rigidbody: two static colliders never
// meet. Ray-cast masks test the collider's own object's layer; ignored layer pairs
// (Physics::IgnoreLayerCollision) test a lone collider's layer, and for a body's colliders the body
// object's layer.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTag.h"

class btCollisionObject;
class btCollisionShape;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    void Awake() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // Offset of the shape's centre in the object's local space (scaled with the object).
    glm::vec3 Center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    // The Rigidbody on this object or its nearest ancestor with one, as of the last physics sync: the
    // body a solid collider is part of, or the one a trigger rides on. nullptr for a static collider.
    Rigidbody* AttachedRigidbody() const { return attachedBody_; }
    // Whether the collider took part in the world at the last physics sync.
    bool InWorld() const { return mode_ != Mode::None; }

protected:
    Collider() = default;
    // Subclasses call this when their size parameters change.
    void MarkSizeChanged() { sizeDirty_ = true; }

private:
    friend class PhysicsWorld;

    // Fits `shape` (created here on first use, owned by the collider) to the collider's size at this
    // world scale (absolute values). Returns false when the collider has no volume at this scale; the
    // shape is then left as it was.
    virtual bool FitShape(const glm::vec3& worldScale, btCollisionShape*& shape) = 0;

    enum class Mode : uint8_t { None, Static, Trigger, InBody };

    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};

    // Physics-world state (PhysicsWorld.cpp).
    bool registered_ = false;
    bool sizeDirty_ = true;
    bool shapeValid_ = false;
    bool attachmentDirty_ = true;
    Mode mode_ = Mode::None;
    uint32_t serial_ = 0;
    btCollisionShape* shape_ = nullptr;
    btCollisionObject* object_ = nullptr;  // own Bullet object while static or a trigger
    Rigidbody* attachedBody_ = nullptr;
    PhysicsTag tag_;
    glm::vec3 worldScale_{-1.0f};
    uint64_t treeHash_ = 0;      // ancestors, to notice re-parenting
    uint64_t poseHash_ = 0;      // versions of the whole chain (lone colliders)
    uint64_t relativeHash_ = 0;  // versions up to the attached body (body colliders)
    int layer_ = 0;
    glm::vec3 offsetPosition_{0.0f};  // pose relative to the attached body's object
    glm::quat offsetRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};
