#pragma once
// The physics world: an engine system that mirrors the scene's colliders and rigid bodies in Bullet.
//
// One fixed step (FixedStep), in this order:
//   1. sync: colliders and bodies follow the scene — joining or leaving the world as their objects turn
//      active or inactive, their sizes follow world scale, static colliders, triggers and kinematic
//      bodies move to their transforms, dynamic bodies that game code moved are moved there;
//   2. one Bullet step of `dt`;
//   3. dynamic bodies' poses are written back to their transforms (SetPosition / SetRotation);
//   4. trigger-enter reports: every pair of a trigger and another collider that began touching in this
//      step, ordered by the colliders' creation order. For each pair, first every component of the
//      trigger's object gets OnTriggerEnter(other), then every component of the other collider's object
//      gets OnTriggerEnter(trigger). When a collider is part of a body on an ancestor, that body's object
//      is told as well. Only components that are active and enabled, and not being destroyed, are
//      called. A pair that stays in touch is not reported again; one that separates and touches again is.
//      A collider that leaves the world (inactive, disabled, shrunk to zero) ends its contacts.
//
// Components may be destroyed, added or moved from any callback. A collider or body takes its Bullet
// objects out of the world in its destructor, and the world keeps no pointer to a component that is
// gone. OnSceneUnload leaves the world empty.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

class Collider;
class Rigidbody;
class Transform;
class btCollisionShape;
class btVector3;

class PhysicsWorld final : public EngineSystem {
public:
    static PhysicsWorld& Instance();

    void FixedStep(float dt) override;
    void OnSceneUnload() override;

    // Step 1 of FixedStep on its own: brings Bullet up to date with the scene without stepping.
    void SyncTransforms();

    bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit, bool hitTriggers);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool IsLayerCollisionIgnored(int a, int b) const;

    // Bullet collision objects now in the world (tests and diagnostics).
    int CollisionObjectCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Bullet;
    struct PairFilter;
    struct RayCallback;

    PhysicsWorld();
    ~PhysicsWorld() override;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    // After SetIsKinematic (`kindChanged`), SetMass or SetUseGravity.
    void BodyModeChanged(Rigidbody& body, bool kindChanged);
    // The shape a body uses while none of its colliders takes part.
    static btCollisionShape* PlaceholderShape();
    // The collider behind a Bullet object's tag; `childIndex` picks the child of a compound body.
    static Collider* ColliderOf(const PhysicsTag& tag, int childIndex);
    // The nearest registered body on this transform or above it.
    static Rigidbody* FindBody(const Transform& start);

    void SyncCollider(Collider& collider);
    void SyncBody(Rigidbody& body);
    void Attach(Collider& collider, Rigidbody* body);
    void SetColliderMode(Collider& collider, Collider::Mode mode);
    void AddLoneObject(Collider& collider);
    void RemoveLoneObject(Collider& collider);
    void PlaceLoneObject(Collider& collider);
    void UpdateLoneTag(Collider& collider);
    void RebuildBody(Rigidbody& body);
    void AddBodyToWorld(Rigidbody& body);
    void RemoveBodyFromWorld(Rigidbody& body);
    void ApplyMassProps(Rigidbody& body);
    void PlaceBody(Rigidbody& body);
    void WriteBack();
    void CollectTouchingPairs();
    void DeliverTriggerEnters();
    void Notify(const Ref<Collider>& side, const Ref<Collider>& other);
    // Wakes the sleeping dynamic bodies whose bounds meet this box, after static geometry changed.
    void WakeAround(const btVector3& aabbMin, const btVector3& aabbMax);

    struct Pair {
        uint64_t key;  // lower serial in the high half
        Collider* first;
        Collider* second;
        bool operator<(const Pair& other) const { return key < other.key; }
    };
    struct Delivery {
        Ref<Collider> trigger;
        Ref<Collider> other;
    };

    std::unique_ptr<Bullet> bullet_;
    std::unique_ptr<PairFilter> filter_;
    std::vector<Collider*> colliders_;  // registration order
    std::vector<Rigidbody*> bodies_;    // registration order
    std::vector<Pair> touching_;        // this step's touching trigger pairs, sorted by key
    std::vector<uint64_t> previous_;    // last step's, sorted
    std::vector<Delivery> deliveries_;
    std::vector<Ref<Component>> listeners_;
    uint32_t ignoreMatrix_[32] = {};
    bool anyIgnored_ = false;
    bool refilterAll_ = false;
    bool attachmentsDirty_ = false;
    uint32_t nextSerial_ = 1;
};
