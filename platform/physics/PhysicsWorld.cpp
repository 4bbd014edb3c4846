/*
 * Mirrors registered colliders and rigid bodies into one Bullet world. SyncTransforms compares
 * each of them with the hashes, scales and flags kept from the last sync and updates Bullet where
 * something differs. A fixed step runs the sync, the simulation, the write-back of dynamic bodies
 * to their transforms, the search for touching pairs and the trigger callbacks, in that order. Ray
 * casts sync first and then query the same world. A PhysicsTag on each Bullet object leads the
 * pair filter, the contact scan and the ray callback back to the components.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletHeaders.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr uint64_t HASH_SEED = 1469598103934665603ull;
constexpr uint64_t HASH_PRIME = 1099511628211ull;
// Rays longer than this (world units) are cut here, so an "infinite" ray stays finite inside Bullet.
constexpr float MAX_RAY_DISTANCE = 1.0e5f;
const btVector3 GRAVITY(0.0f, Physics::GRAVITY_Y, 0.0f);

// The multiply makes the order of the values count, so two ancestors trading places give another
// hash. The shift folds high bits into the low ones, which a multiply alone does not do.
uint64_t Mix(uint64_t hash, uint64_t value) {
    hash = (hash ^ value) * HASH_PRIME;
    return hash ^ (hash >> 29);
}

uint64_t Address(const Transform* transform) {
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(transform));
}

// One walk up the tree gives everything a step needs to know about a transform: whether it is active,
// its world scale, and hashes that change when the tree above it is rebuilt (`tree`) or when any local
// value on the way changes (`pose`; Transform::Version covers only the transform's own values).
struct Chain {
    // The start values are neutral: true for the AND, 1 for the product, and the seed, which is
    // also the hash of an empty walk.
    bool active = true;
    glm::vec3 scale{1.0f};
    uint64_t tree = HASH_SEED;
    uint64_t pose = HASH_SEED;
};

Chain Walk(const Transform& start) {
    Chain chain;
    for (const Transform* t = &start; t != nullptr; t = t->Parent()) {
        // One inactive ancestor makes the whole chain inactive. Scales multiply on the way up: 2
        // on the object and 0.5 on its parent give 1.
        chain.active = chain.active && t->gameObject().ActiveSelf();
        chain.scale *= t->LocalScale();
        chain.tree = Mix(chain.tree, Address(t));
        chain.pose = Mix(Mix(chain.pose, Address(t)), t->Version());
    }
    return chain;
}

// Must mix the same values in the same order as the `pose` part of Walk: WriteBack stores this
// result in poseHash_, and SyncBody compares it with Walk's. A difference would make each written
// pose look like a move by game code.
uint64_t PoseHash(const Transform& start) {
    uint64_t pose = HASH_SEED;
    for (const Transform* t = &start; t != nullptr; t = t->Parent())
        pose = Mix(Mix(pose, Address(t)), t->Version());
    return pose;
}

// Versions from `start` up to, not including, `stop`: what places a body's collider on the body.
uint64_t RelativeHash(const Transform& start, const Transform& stop) {
    uint64_t pose = HASH_SEED;
    // For a collider on the body's own object the loop ends at once and leaves the bare seed. The
    // body's own versions stay out, so its movement does not count as a change of its shape.
    for (const Transform* t = &start; t != nullptr && t != &stop; t = t->Parent()) {
        pose = Mix(Mix(pose, Address(t)), t->Version());
    }
    return pose;
}

const PhysicsTag* TagOf(const btCollisionObject* object) {
    return object == nullptr ? nullptr : static_cast<const PhysicsTag*>(object->getUserPointer());
}

// A lone collider's Bullet pose: its transform's, moved to the collider's (scaled) centre.
btTransform LonePose(const Collider& collider) {
    const Transform& t = collider.transform();
    const glm::quat rotation = t.Rotation();
    // The centre is scaled with its sign, though shapes are sized from absolute scales: without
    // rotation, a centre at x 1 under scale -2 lies at x -2 from the object.
    return ToBullet(t.Position() + rotation * (collider.Center() * t.LossyScale()), rotation);
}

// Bullet sets the broadphase handle when an object is added and clears it on removal, so this also
// answers for an object that is kept for later use.
bool InWorld(const btCollisionObject* object) {
    return object != nullptr && object->getBroadphaseHandle() != nullptr;
}

// The smaller serial goes into the high half, so both orders give one key: 7 and 3, or 3 and 7,
// become (3 << 32) | 7.
uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
}

struct WakeCallback final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const PhysicsTag* tag = TagOf(object);
        // Lone colliders and kinematic bodies have `dynamic` false, so this wakes dynamic bodies
        // alone.
        if (tag != nullptr && tag->dynamic && tag->collider == nullptr) object->activate();
        return true;
    }
};

// Bullet's default pools hold 4,096 contacts and collision algorithms (3.6 MB at once). A table holds
// a few dozen bodies; past the pool Bullet takes memory from the heap, so a smaller pool only saves.
constexpr int CONTACT_POOL_SIZE = 256;

btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = CONTACT_POOL_SIZE;
    info.m_defaultMaxCollisionAlgorithmPoolSize = CONTACT_POOL_SIZE;
    return info;
}
}  // namespace

// Members are built in this order and destroyed in reverse. The world takes pointers to the four
// above it, so it has to stay last.
struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

// Which Bullet objects may touch. Decided when their bounds first meet, so anything it reads (kind,
// trigger flag, layer) is re-applied by taking the object out of the world and adding it again.
struct PhysicsWorld::PairFilter final : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsWorld& owner) : world(owner) {}

    // With this callback set, Bullet skips its own group and mask test. A static floor (serial 0)
    // and a dynamic body (serial 7) get through to the layer test; the same floor and a solid
    // kinematic body stop at the test for a dynamic side.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const PhysicsTag* a = TagOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const PhysicsTag* b = TagOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        if (a == nullptr || b == nullptr) return true;
        if (a->noShape || b->noShape) return false;
        if (a->bodySerial == 0 && b->bodySerial == 0) return false;  // two static colliders
        if (a->bodySerial == b->bodySerial) return false;            // parts of one body
        // Solid against solid needs a dynamic side; a trigger reports any body, kinematic included.
        if (!a->trigger && !b->trigger && !a->dynamic && !b->dynamic) return false;
        return !world.IsLayerCollisionIgnored(a->layer, b->layer);
    }

    const PhysicsWorld& world;
};

struct PhysicsWorld::RayCallback final : btCollisionWorld::RayResultCallback {
    RayCallback(uint32_t mask, bool triggers) : layerMask(mask), hitTriggers(triggers) {
        // Bullet's default ray test against convex shapes is approximate (normals off by a degree or
        // so on spheres); the GJK cast is exact enough for drag points and presses.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    // Reads the collider's own object's layer, not the tag's, which for a body is the body
    // object's. The range check comes before the shift, since shifting a 32-bit value by 32 or
    // more is undefined.
    bool Accepts(const Collider& candidate) const {
        if (candidate.IsTrigger() && !hitTriggers) return false;
        const int layer = candidate.gameObject().Layer();
        return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsTag* tag = TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (tag == nullptr || tag->noShape) return false;
        // A body's colliders may lie on different layers; they are told apart per hit below.
        return tag->collider == nullptr || Accepts(*tag->collider);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const PhysicsTag* tag = TagOf(result.m_collisionObject);
        // Bullet reports the child of a compound in the triangle field. A plain shape brings no
        // shape info and gives -1, which ColliderOf does not look at when the body has a single
        // collider.
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* candidate = tag == nullptr ? nullptr : PhysicsWorld::ColliderOf(*tag, child);
        // Returning the old fraction leaves the ray at its present reach, so a collider behind the
        // rejected one can still be found.
        if (candidate == nullptr || !Accepts(*candidate)) return m_closestHitFraction;
        // The accepted hit shortens the ray, so a later accepted hit is no farther away and the
        // one stored last is the nearest.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        collider = candidate;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    uint32_t layerMask;
    bool hitTriggers;
    Collider* collider = nullptr;
    btVector3 normal{0.0f, 0.0f, 0.0f};
};

PhysicsWorld& PhysicsWorld::Instance() {
    // Never destroyed: components of a scene still alive at program exit unregister from it.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld()
    : bullet_(std::make_unique<Bullet>()), filter_(std::make_unique<PairFilter>(*this)) {
    bullet_->world.setGravity(GRAVITY);
    // Static objects are re-bounded by hand when they move; only awake ones are re-bounded per step.
    bullet_->world.setForceUpdateAllAabbs(false);
    // The filter has to be in place before the first object is added, because pairs are decided as
    // bounds meet and not asked about again.
    bullet_->world.getPairCache()->setOverlapFilterCallback(filter_.get());
}

PhysicsWorld::~PhysicsWorld() = default;

// One shape shared by all bodies that have no collider shape, and never freed. `noShape` in the
// tag goes with it and keeps such a body out of pairs and ray casts.
btCollisionShape* PhysicsWorld::PlaceholderShape() {
    static btEmptyShape* shape = new btEmptyShape();
    return shape;
}

// A compound's child index is also an index into shapeColliders_, because RebuildBody adds the
// children in that order. Callers must expect nullptr, for a body without colliders or an index
// outside the list.
Collider* PhysicsWorld::ColliderOf(const PhysicsTag& tag, int childIndex) {
    if (tag.collider != nullptr) return tag.collider;
    const Rigidbody* body = tag.body;
    if (body == nullptr || body->shapeColliders_.empty()) return nullptr;
    if (body->shapeColliders_.size() == 1) return body->shapeColliders_.front();
    if (childIndex < 0 || static_cast<size_t>(childIndex) >= body->shapeColliders_.size()) return nullptr;
    return body->shapeColliders_[static_cast<size_t>(childIndex)];
}

int PhysicsWorld::CollisionObjectCount() const {
    return bullet_->world.getNumCollisionObjects();
}

// ---- Registration -----------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
    if (collider.registered_) return;
    collider.registered_ = true;
    // Serials order a body's colliders and form the keys of touching pairs. A collider that
    // registers again gets a new one, so its contacts count as new.
    collider.serial_ = nextSerial_++;
    // Attaching and sizing wait for the next sync; these flags make sure it does both.
    collider.attachmentDirty_ = true;
    collider.sizeDirty_ = true;
    colliders_.push_back(&collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (!collider.registered_) return;
    // Comes first, while attachedBody_ is still set, so that a lone object leaves Bullet or the
    // body is marked for a rebuild.
    SetColliderMode(collider, Collider::Mode::None);
    if (Rigidbody* body = collider.attachedBody_) {
        auto& inShape = body->shapeColliders_;
        if (std::find(inShape.begin(), inShape.end(), &collider) != inShape.end()) {
            // The body's Bullet shape holds this collider's shape, which goes with it: the body leaves
            // the world now and is rebuilt without it at the next sync.
            if (body->inWorld_) RemoveBodyFromWorld(*body);
            body->body_->setCollisionShape(PlaceholderShape());
            if (body->compound_ != nullptr) {
                while (body->compound_->getNumChildShapes() > 0)
                    body->compound_->removeChildShapeByIndex(body->compound_->getNumChildShapes() - 1);
            }
            // The whole list goes, not just this collider, because the compound was emptied too.
            // The others are still in attached_, from which RebuildBody fills the list again.
            inShape.clear();
            body->tag_.noShape = true;
        }
        body->shapeDirty_ = true;
        std::erase(body->attached_, &collider);
        collider.attachedBody_ = nullptr;
    }
    std::erase(colliders_, &collider);
    collider.registered_ = false;
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (body.registered_) return;
    body.registered_ = true;
    body.serial_ = nextSerial_++;
    body.tag_.body = &body;
    body.tag_.bodySerial = body.serial_;
    body.shapeDirty_ = true;
    // On an active object the first SyncBody then sees the state change and builds the body.
    body.active_ = false;
    bodies_.push_back(&body);
    // Tree hashes cover transforms, not components, so a new body on an existing object would go
    // unnoticed. The flag makes every collider search for its body again.
    attachmentsDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    if (!body.registered_) return;
    if (body.inWorld_) RemoveBodyFromWorld(body);
    // The current shape belongs to a collider or is the compound. The placeholder is never freed,
    // so the Bullet body is not left pointing at a shape that goes first.
    body.body_->setCollisionShape(PlaceholderShape());
    for (Collider* collider : body.attached_) {
        // No Bullet object has to be removed for such a collider. From None, the next sync can
        // make it static or part of another body.
        if (collider->mode_ == Collider::Mode::InBody) collider->mode_ = Collider::Mode::None;
        collider->attachedBody_ = nullptr;
        // A trigger keeps its old bodySerial in the tag. The next sync finds that it differs from
        // the new body's serial, or from 0, and adds the trigger again.
        collider->tag_.body = nullptr;
        collider->attachmentDirty_ = true;
    }
    body.attached_.clear();
    body.shapeColliders_.clear();
    std::erase(bodies_, &body);
    body.registered_ = false;
    attachmentsDirty_ = true;
}

void PhysicsWorld::BodyModeChanged(Rigidbody& body, bool kindChanged) {
    if (kindChanged && body.inWorld_) {
        // Bullet sorts bodies by kind when they are added; the pair filter also reads the kind.
        RemoveBodyFromWorld(body);
        ApplyMassProps(body);
        AddBodyToWorld(body);
    } else {
        ApplyMassProps(body);
        // A sleeping body would otherwise not react to its new mass or gravity until something
        // touched it.
        if (body.inWorld_ && !body.kinematic_) body.body_->activate(true);
    }
}

// ---- Sync -------------------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    if (attachmentsDirty_) {
        for (Collider* collider : colliders_) collider->attachmentDirty_ = true;
        attachmentsDirty_ = false;
    }
    // Colliders go before bodies: they resize their shapes and set shapeDirty_, and SyncBody acts
    // on both in the same sync. refilterAll_ is read by both loops, so it is cleared after them.
    for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
    for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
    refilterAll_ = false;
}

Rigidbody* PhysicsWorld::FindBody(const Transform& start) {
    for (const Transform* t = &start; t != nullptr; t = t->Parent()) {
        for (const auto& component : t->gameObject().Components()) {
            // The search starts at the object itself, so the nearest body wins. One that has not
            // registered yet is passed over; its registration later sets attachmentsDirty_.
            if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body != nullptr && body->registered_)
                return body;
        }
    }
    return nullptr;
}

void PhysicsWorld::Attach(Collider& collider, Rigidbody* body) {
    if (Rigidbody* old = collider.attachedBody_) {
        std::erase(old->attached_, &collider);
        old->shapeDirty_ = true;
        // Resetting the mode makes SyncCollider see a change and go through SetColliderMode, which
        // marks the new body for a rebuild. A trigger keeps its mode, since its own Bullet object
        // can stay.
        if (collider.mode_ == Collider::Mode::InBody) collider.mode_ = Collider::Mode::None;
    }
    collider.attachedBody_ = body;
    if (body != nullptr) {
        auto& list = body->attached_;
        // Keeps the list sorted by serial, whatever the order of attaching: 4 goes into {2, 5}
        // between the two. Child indices in the compound follow this order.
        const auto at = std::find_if(list.begin(), list.end(),
                                     [&](const Collider* c) { return c->serial_ > collider.serial_; });
        list.insert(at, &collider);
        body->shapeDirty_ = true;
    }
}

// Works out what the collider should be now, compares that with the stored state and makes the
// smallest change that gets there. A body's shape is only marked here; SyncBody rebuilds it once,
// however many of its colliders changed.
void PhysicsWorld::SyncCollider(Collider& collider) {
    using Mode = Collider::Mode;
    const Transform& own = collider.transform();
    const Chain chain = Walk(own);

    bool attachmentChanged = false;
    // Searching for a body walks all components up the tree, so it is done only after re-parenting
    // or when a flag asks for it.
    if (collider.attachmentDirty_ || chain.tree != collider.treeHash_) {
        collider.attachmentDirty_ = false;
        collider.treeHash_ = chain.tree;
        Rigidbody* body = FindBody(own);
        if (body != collider.attachedBody_) {
            Attach(collider, body);
            attachmentChanged = true;
        }
    }
    const uint64_t relative = collider.attachedBody_ != nullptr
                                  ? RelativeHash(own, collider.attachedBody_->transform())
                                  : HASH_SEED;

    // Absolute values are never negative, so the initial worldScale_ of -1 differs from any of
    // them and the first sync fits the shape.
    const glm::vec3 scale = glm::abs(chain.scale);
    bool resized = false;
    if (collider.sizeDirty_ || scale != collider.worldScale_) {
        collider.sizeDirty_ = false;
        collider.worldScale_ = scale;
        collider.shapeValid_ = collider.FitShape(scale, collider.shape_);
        resized = true;
    }

    const bool takesPart = chain.active && collider.Enabled() && collider.shapeValid_;
    // The trigger test comes before the body test, so a trigger below a body keeps its own Bullet
    // object and does not become part of the body's shape.
    const Mode desired = !takesPart                          ? Mode::None
                         : collider.isTrigger_               ? Mode::Trigger
                         : collider.attachedBody_ != nullptr ? Mode::InBody
                                                             : Mode::Static;
    const int layer = collider.gameObject().Layer();
    const bool layerChanged = layer != collider.layer_;
    collider.layer_ = layer;

    if (desired != collider.mode_) {
        SetColliderMode(collider, desired);
    } else if (desired == Mode::Static || desired == Mode::Trigger) {
        const uint32_t bodySerial = collider.attachedBody_ != nullptr ? collider.attachedBody_->serial_ : 0;
        // The pair filter reads serial and layer, and adding the object again makes Bullet ask it
        // again. While no layer pair is ignored, a new layer cannot change the answer and the tag
        // alone is updated.
        if (collider.tag_.bodySerial != bodySerial || refilterAll_ || (layerChanged && anyIgnored_)) {
            RemoveLoneObject(collider);
            AddLoneObject(collider);
        } else {
            collider.tag_.layer = layer;
            // Moving keeps the object in the world along with its pairs. A resize needs it too,
            // since the bounds in the broadphase have to grow or shrink with the shape.
            if (resized || chain.pose != collider.poseHash_) PlaceLoneObject(collider);
        }
    } else if (desired == Mode::InBody) {
        // The relative hash covers the transforms below the body, so a moved child marks the shape
        // for a rebuild. Scaling the body itself shows up as `resized`.
        if (attachmentChanged || resized || relative != collider.relativeHash_)
            collider.attachedBody_->shapeDirty_ = true;
    }
    // Stored in every mode, even None; a collider that comes back is placed afresh by
    // AddLoneObject and does not depend on them.
    collider.poseHash_ = chain.pose;
    collider.relativeHash_ = relative;
}

// Leaves the old mode completely before entering the new one. InBody needs attachedBody_ to be
// set, which the choice in SyncCollider ensures.
void PhysicsWorld::SetColliderMode(Collider& collider, Collider::Mode mode) {
    using Mode = Collider::Mode;
    const Mode old = collider.mode_;
    if (old == Mode::Static || old == Mode::Trigger) RemoveLoneObject(collider);
    if (old == Mode::InBody && collider.attachedBody_ != nullptr) collider.attachedBody_->shapeDirty_ = true;
    // Has to be set before AddLoneObject, which derives the tag's trigger flag from it.
    collider.mode_ = mode;
    if (mode == Mode::Static || mode == Mode::Trigger) AddLoneObject(collider);
    if (mode == Mode::InBody) collider.attachedBody_->shapeDirty_ = true;
}

void PhysicsWorld::UpdateLoneTag(Collider& collider) {
    PhysicsTag& tag = collider.tag_;
    tag.collider = &collider;
    tag.body = collider.attachedBody_;
    tag.bodySerial = collider.attachedBody_ != nullptr ? collider.attachedBody_->serial_ : 0;
    tag.layer = collider.layer_;
    tag.trigger = collider.mode_ == Collider::Mode::Trigger;
    tag.dynamic = false;
    tag.noShape = false;
}

// The shape must have been fitted before, as it is handed to Bullet here. The Bullet object is
// made once and then kept by the collider through later removals.
void PhysicsWorld::AddLoneObject(Collider& collider) {
    if (collider.object_ == nullptr) {
        collider.object_ = new btCollisionObject();
        collider.object_->setUserPointer(&collider.tag_);
        collider.object_->setFriction(Physics::FRICTION);
    }
    btCollisionObject& object = *collider.object_;
    // The tag must be current before addCollisionObject, because pairs can form during that call
    // and the filter reads it.
    UpdateLoneTag(collider);
    object.setCollisionShape(collider.shape_);
    // A trigger riding on a body moves every step, so it is kinematic and never sleeps; everything else
    // lone is static and sleeps, so resting bodies on it cost nothing.
    const bool rides = collider.tag_.trigger && collider.attachedBody_ != nullptr;
    int flags = rides ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider.tag_.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);

    const btTransform pose = LonePose(collider);
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    bullet_->world.addCollisionObject(&object);
    object.forceActivationState(rides ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    // Sleeping bodies inside the new bounds are woken so that they meet the new object. A riding
    // trigger stays awake itself and does not need this.
    if (!rides && proxy != nullptr) WakeAround(proxy->m_aabbMin, proxy->m_aabbMax);
}

void PhysicsWorld::RemoveLoneObject(Collider& collider) {
    btCollisionObject* object = collider.object_;
    if (!InWorld(object)) return;
    // Copied, because removal destroys the proxy that holds the bounds. Bodies that rested on the
    // object are then woken in the space it leaves.
    const btVector3 aabbMin = object->getBroadphaseHandle()->m_aabbMin;
    const btVector3 aabbMax = object->getBroadphaseHandle()->m_aabbMax;
    bullet_->world.removeCollisionObject(object);
    WakeAround(aabbMin, aabbMax);
}

// Moves the object without removing it, so it keeps its pairs where bounds still overlap. Both
// poses are set, so Bullet derives no motion from the jump.
void PhysicsWorld::PlaceLoneObject(Collider& collider) {
    btCollisionObject* object = collider.object_;
    if (!InWorld(object)) return;
    const btVector3 oldMin = object->getBroadphaseHandle()->m_aabbMin;
    const btVector3 oldMax = object->getBroadphaseHandle()->m_aabbMax;
    const btTransform pose = LonePose(collider);
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    bullet_->world.updateSingleAabb(object);
    if (object->isStaticObject()) {
        // Sleeping bodies would not notice static geometry (or a static trigger) moving into them.
        btVector3 aabbMin = oldMin;
        btVector3 aabbMax = oldMax;
        // The box is widened to cover old and new place: a move from x 0..1 to x 5..6 wakes bodies
        // in 0..6, both those that lose support and those being hit.
        aabbMin.setMin(object->getBroadphaseHandle()->m_aabbMin);
        aabbMax.setMax(object->getBroadphaseHandle()->m_aabbMax);
        WakeAround(aabbMin, aabbMax);
    }
}

void PhysicsWorld::WakeAround(const btVector3& aabbMin, const btVector3& aabbMax) {
    WakeCallback wake;
    // Tests bounds only, so a body that is merely close may wake too; it falls asleep again by
    // itself.
    bullet_->broadphase.aabbTest(aabbMin, aabbMax, wake);
}

// Runs after all colliders are synced, so attached_ and their modes are up to date. A dirty shape
// takes the full rebuild, which also places the body; otherwise a changed pose hash only moves it.
void PhysicsWorld::SyncBody(Rigidbody& body) {
    const Chain chain = Walk(body.transform());
    if (chain.active != body.active_) {
        body.active_ = chain.active;
        body.shapeDirty_ = true;
    }
    const int layer = body.gameObject().Layer();
    const bool refilter = refilterAll_ || (layer != body.layer_ && anyIgnored_);
    body.layer_ = layer;
    body.tag_.layer = layer;
    if (refilter && body.inWorld_) {
        RemoveBodyFromWorld(body);
        // Marking the shape dirty is what brings the body back: RebuildBody adds an active body
        // that is out of the world.
        body.shapeDirty_ = true;
    }
    if (body.shapeDirty_) {
        RebuildBody(body);
    } else if (body.inWorld_ && chain.pose != body.poseHash_) {
        PlaceBody(body);  // game code moved it
    }
    body.poseHash_ = chain.pose;
}

// Builds the Bullet shape from the colliders that are InBody now, then sets mass, pose and world
// membership to match. Colliders' shapes are borrowed, never copied.
void PhysicsWorld::RebuildBody(Rigidbody& body) {
    body.shapeDirty_ = false;
    // An inactive body leaves its old shape list alone. Becoming active again sets shapeDirty_ in
    // SyncBody, so the list is built anew then.
    if (!body.active_) {
        if (body.inWorld_) RemoveBodyFromWorld(body);
        return;
    }
    body.shapeColliders_.clear();
    // attached_ also holds triggers and colliders that take no part at the moment; only solid ones
    // in use go into the shape.
    for (Collider* collider : body.attached_) {
        if (collider->mode_ == Collider::Mode::InBody) body.shapeColliders_.push_back(collider);
    }

    // Each collider's pose on the body, in world units, from the body object's origin.
    const Transform& bodyTransform = body.transform();
    const glm::vec3 bodyPosition = bodyTransform.Position();
    const glm::quat inverseBodyRotation = glm::inverse(bodyTransform.Rotation());
    for (Collider* collider : body.shapeColliders_) {
        const Transform& t = collider->transform();
        const glm::vec3 center = collider->center_ * t.LossyScale();
        // On the body's own object the offset is exact, with no rounding from an inverse rotation
        // times the rotation.
        if (&t == &bodyTransform) {
            collider->offsetRotation_ = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
            collider->offsetPosition_ = center;
        } else {
            collider->offsetRotation_ = inverseBodyRotation * t.Rotation();
            // With no rotation, a body at (0, 1, 0), a collider object at (2, 1, 0) and a scaled
            // centre of (0, 0.5, 0) give the offset (2, 0.5, 0).
            collider->offsetPosition_ =
                inverseBodyRotation * (t.Position() - bodyPosition) + collider->offsetRotation_ * center;
        }
    }

    btCollisionShape* shape = PlaceholderShape();
    body.offsetPosition_ = glm::vec3(0.0f);
    body.offsetRotation_ = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (body.shapeColliders_.size() == 1) {
        // One collider: the Bullet body is the collider itself, centred on it.
        const Collider& only = *body.shapeColliders_.front();
        shape = only.shape_;
        // The Bullet body's origin is its centre of mass. With one collider it lies at the
        // collider's centre; with several the offsets stay zero and it lies at the object's
        // origin.
        body.offsetPosition_ = only.offsetPosition_;
        body.offsetRotation_ = only.offsetRotation_;
    } else if (body.shapeColliders_.size() > 1) {
        if (body.compound_ == nullptr) body.compound_ = new btCompoundShape();
        btCompoundShape& compound = *body.compound_;
        // Removing children does not delete their shapes, which belong to the colliders. The
        // compound is refilled rather than replaced, so its address stays the same.
        while (compound.getNumChildShapes() > 0)
            compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
        for (Collider* collider : body.shapeColliders_) {
            compound.addChildShape(ToBullet(collider->offsetPosition_, collider->offsetRotation_),
                                   collider->shape_);
        }
        shape = &compound;
    }

    const bool noShape = body.shapeColliders_.empty();
    // Bullet caches collision algorithms by shape type for each pair; a new shape needs fresh pairs.
    if (body.inWorld_ && (body.body_->getCollisionShape() != shape || noShape != body.tag_.noShape)) {
        RemoveBodyFromWorld(body);
    }
    body.tag_.noShape = noShape;
    // The shape and `noShape` have to be set first, since ApplyMassProps computes the inertia from
    // them, and the pose and bounds follow from the new offsets.
    body.body_->setCollisionShape(shape);
    ApplyMassProps(body);
    PlaceBody(body);
    if (!body.inWorld_) {
        AddBodyToWorld(body);
    } else {
        bullet_->world.updateSingleAabb(body.body_);
        if (!body.kinematic_) body.body_->activate(true);
    }
}

// Brings mass, inertia, flags, gravity and the tag in line with the body's settings. It does not
// re-add the body, so a change of kind has to be wrapped in removal and adding by the caller.
void PhysicsWorld::ApplyMassProps(Rigidbody& body) {
    btRigidBody& rigid = *body.body_;
    int flags = rigid.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (body.kinematic_) {
        rigid.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT;
    } else {
        // Used as it stands when there is no shape, because the placeholder has no volume to
        // compute an inertia from.
        btVector3 inertia(body.mass_, body.mass_, body.mass_);
        if (!body.tag_.noShape) rigid.getCollisionShape()->calculateLocalInertia(body.mass_, inertia);
        rigid.setMassProps(body.mass_, inertia);
    }
    rigid.setCollisionFlags(flags);
    rigid.updateInertiaTensor();
    const int rigidFlags = rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    // Without this flag the world would give its own gravity to a dynamic body when it is added,
    // also to one that has gravity switched off.
    rigid.setFlags(body.useGravity_ ? rigidFlags : rigidFlags | BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(body.useGravity_ && !body.kinematic_ ? GRAVITY : btVector3(0.0f, 0.0f, 0.0f));
    body.tag_.dynamic = !body.kinematic_;
}

void PhysicsWorld::PlaceBody(Rigidbody& body) {
    const Transform& t = body.transform();
    const glm::quat rotation = t.Rotation();
    // The object's pose combined with the offset from RebuildBody. An object at y 2 with an offset
    // of 0.5 up and no rotation puts the Bullet body at y 2.5; WriteBack does the reverse.
    const btTransform pose =
        ToBullet(t.Position() + rotation * body.offsetPosition_, rotation * body.offsetRotation_);
    btRigidBody& rigid = *body.body_;
    rigid.setWorldTransform(pose);
    // A kinematic body keeps its previous pose as the interpolation pose: Bullet derives from the two
    // the velocity with which it pushes dynamic bodies.
    if (!body.kinematic_) rigid.setInterpolationWorldTransform(pose);
    // The pose has changed, so even a body that sleeps right away must be written back once more.
    body.restWritten_ = false;
    if (body.inWorld_) {
        bullet_->world.updateSingleAabb(&rigid);
        if (!body.kinematic_) rigid.activate(true);
    }
}

void PhysicsWorld::AddBodyToWorld(Rigidbody& body) {
    btRigidBody& rigid = *body.body_;
    // Gives a kinematic body a previous pose equal to its present one, so the jump to where it
    // joins is not taken for speed and does not throw other bodies.
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    bullet_->world.addRigidBody(&rigid);
    if (body.kinematic_) {
        // Comes after addRigidBody, which puts bodies with the static flag to sleep, and kinematic
        // ones carry that flag here. Asleep, it would not push what it moves into.
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0.0f);
    }
    // addRigidBody resets gravity for dynamic bodies.
    rigid.setGravity(body.useGravity_ && !body.kinematic_ ? GRAVITY : btVector3(0.0f, 0.0f, 0.0f));
    body.inWorld_ = true;
    body.restWritten_ = false;
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody& body) {
    btRigidBody* rigid = body.body_;
    // Cleared before the early return, so the flag is right even if Bullet did not hold the body.
    body.inWorld_ = false;
    if (!InWorld(rigid)) return;
    const btVector3 aabbMin = rigid->getBroadphaseHandle()->m_aabbMin;
    const btVector3 aabbMax = rigid->getBroadphaseHandle()->m_aabbMax;
    bullet_->world.removeRigidBody(rigid);
    WakeAround(aabbMin, aabbMax);  // whatever rested on it falls
}

// ---- Step -------------------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    SyncTransforms();
    // With zero sub-steps Bullet makes one step of exactly dt and keeps no time of its own, so
    // each call here is one physics step.
    bullet_->world.stepSimulation(dt, 0, dt);
    // Transforms are written before the callbacks run, so OnTriggerEnter sees objects where this
    // step left them.
    WriteBack();
    CollectTouchingPairs();
    DeliverTriggerEnters();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* body : bodies_) {
        // A kinematic body's transform is the source of its pose, so nothing is copied back.
        if (!body->inWorld_ || body->kinematic_) continue;
        const btRigidBody& rigid = *body->body_;
        const bool awake = rigid.isActive();
        if (!awake && body->restWritten_) continue;  // asleep, pose already written
        // The first step asleep still writes, which stores the final resting pose; later ones are
        // skipped until the body wakes or is placed again.
        body->restWritten_ = !awake;
        const btTransform& pose = rigid.getWorldTransform();
        const glm::quat rotation = ToGlm(pose.getRotation());
        // Undoes the offset in PlaceBody: rotation first, since the position needs the object's
        // rotation. A Bullet body at y 2.5 with an offset of 0.5 up gives the object y 2.
        const glm::quat objectRotation = rotation * glm::inverse(body->offsetRotation_);
        const glm::vec3 objectPosition = ToGlm(pose.getOrigin()) - objectRotation * body->offsetPosition_;
        Transform& t = body->transform();
        if (const Transform* parent = t.Parent(); parent != nullptr) {
            // Under a parent scaled to zero there is no local pose for it; the body is put back where
            // the transform says once the parent grows.
            const glm::vec3 parentScale = parent->LossyScale();
            if (parentScale.x == 0.0f || parentScale.y == 0.0f || parentScale.z == 0.0f) continue;
        }
        t.SetPosition(objectPosition);
        t.SetRotation(objectRotation);
        // Setting the transform changes its version. Storing the new hash keeps the next sync from
        // taking the write for a move by game code and waking the body.
        body->poseHash_ = PoseHash(t);
    }
}

// Finds all touching pairs that involve a trigger and queues a delivery for those that did not
// touch in the step before. Pairs are known by serials, so an object taken out and added again in
// one sync does not count as a new contact.
void PhysicsWorld::CollectTouchingPairs() {
    touching_.clear();
    btCollisionDispatcher& dispatcher = bullet_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const PhysicsTag* a = TagOf(manifold->getBody0());
        const PhysicsTag* b = TagOf(manifold->getBody1());
        if (a == nullptr || b == nullptr || (!a->trigger && !b->trigger)) continue;
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            if (point.getDistance() > 0.0f) continue;  // near, not touching
            Collider* first = ColliderOf(*a, point.m_index0);
            Collider* second = ColliderOf(*b, point.m_index1);
            if (first == nullptr || second == nullptr || first == second) continue;
            // Ordering by serial gives a pair the same first and second in each step, whichever
            // way round Bullet lists it.
            if (first->serial_ > second->serial_) std::swap(first, second);
            touching_.push_back({PairKey(first->serial_, second->serial_), first, second});
        }
    }
    // A pair with several contact points appears several times. Sorting puts equal keys side by
    // side for `unique` and in rising order for the walk below.
    std::sort(touching_.begin(), touching_.end());
    touching_.erase(std::unique(touching_.begin(), touching_.end(),
                                [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                    touching_.end());

    size_t old = 0;
    // Both lists rise, so one pass is enough. With previous keys 5 and 9 and present keys 5, 7 and
    // 9, only 7 is queued.
    for (const Pair& pair : touching_) {
        while (old < previous_.size() && previous_[old] < pair.key) ++old;
        if (old < previous_.size() && previous_[old] == pair.key) continue;  // still touching
        // At least one side is a trigger. If both are, the first takes that role, which changes
        // just the order of the calls, since both sides are notified.
        const bool firstIsTrigger = pair.first->mode_ == Collider::Mode::Trigger;
        Collider* trigger = firstIsTrigger ? pair.first : pair.second;
        Collider* other = firstIsTrigger ? pair.second : pair.first;
        deliveries_.push_back({Ref<Collider>(trigger), Ref<Collider>(other)});
    }
    // Keeps this step's keys only, so a pair that parts and meets again is reported again.
    previous_.clear();
    for (const Pair& pair : touching_) previous_.push_back(pair.key);
}

void PhysicsWorld::DeliverTriggerEnters() {
    // Indexed, with copies: a callback may destroy, add or move anything, even drop the scene.
    for (size_t i = 0; i < deliveries_.size(); ++i) {
        // The loop reads the size each time, so a callback that unloads the scene and empties the
        // list ends it cleanly.
        const Delivery delivery = deliveries_[i];
        Notify(delivery.trigger, delivery.other);
        Notify(delivery.other, delivery.trigger);
    }
    deliveries_.clear();
}

void PhysicsWorld::Notify(const Ref<Collider>& side, const Ref<Collider>& other) {
    Collider* collider = side.Get();
    if (collider == nullptr || !other) return;
    // Listeners are added after those already there and removed down to this mark, so a nested
    // call would not disturb an outer one.
    const size_t start = listeners_.size();
    GameObject& own = collider->gameObject();
    // Collected before any callback runs, because a callback may add or remove components and
    // upset a loop over the live list.
    for (const auto& component : own.Components()) listeners_.emplace_back(component.get());
    // The body's object hears of contacts of colliders below it. When the collider sits on that
    // same object its components are already listed, and adding them again would call them twice.
    if (const Rigidbody* body = collider->attachedBody_; body != nullptr && &body->gameObject() != &own) {
        for (const auto& component : body->gameObject().Components())
            listeners_.emplace_back(component.get());
    }
    for (size_t i = start; i < listeners_.size(); ++i) {
        Component* component = listeners_[i].Get();
        Collider* otherCollider = other.Get();
        // Looked up anew for each listener, since the one before may have destroyed the other
        // collider.
        if (otherCollider == nullptr) break;
        if (component == nullptr || component->IsRemoving() || component->gameObject().IsDestroying())
            continue;
        if (!component->IsActiveAndEnabled()) continue;
        component->OnTriggerEnter(*otherCollider);
    }
    // OnSceneUnload may have emptied the list during a callback; resizing then would add empty
    // entries instead of removing used ones.
    if (listeners_.size() > start) listeners_.resize(start);
}

// ---- Scene unload, queries, layers ------------------------------------------------------------------

void PhysicsWorld::OnSceneUnload() {
    // The scene's components have unregistered already; anything still here is taken out all the same.
    for (Collider* collider : colliders_) {
        // The collider stays registered, and the next sync decides its mode again.
        SetColliderMode(*collider, Collider::Mode::None);
        collider->attachmentDirty_ = true;
    }
    for (Rigidbody* body : bodies_) {
        if (body->inWorld_) RemoveBodyFromWorld(*body);
        body->shapeDirty_ = true;
    }
    // Pairs of the old scene are forgotten. If this runs inside a callback, the emptied lists also
    // stop the delivery loops.
    touching_.clear();
    previous_.clear();
    deliveries_.clear();
    listeners_.clear();
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit,
                           bool hitTriggers) {
    const float length = glm::length(ray.direction);
    // Written as negated comparisons so that NaN is refused as well. An infinite maxDistance
    // passes and is cut below.
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(length)) return false;
    SyncTransforms();
    const float distance = std::min(maxDistance, MAX_RAY_DISTANCE);
    const glm::vec3 direction = ray.direction / length;
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.origin + direction * distance);
    RayCallback callback(layerMask, hitTriggers);
    bullet_->world.rayTest(from, to, callback);
    if (callback.collider == nullptr) return false;
    hit.collider = callback.collider;
    // The fraction runs from 0 at the origin to 1 at the end of the cut ray: 0.25 on a ray of 20
    // units is 5 units. The direction was normalised, so its length plays no part.
    hit.distance = callback.m_closestHitFraction * distance;
    hit.point = ray.origin + direction * hit.distance;
    const glm::vec3 normal = ToGlm(callback.normal);
    // A zero normal cannot be normalised; the reverse of the ray direction stands in for it.
    hit.normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : -direction;
    return true;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    // The matrix is symmetric, so row `a` alone tells whether the pair changes. Ignoring 3 and 5
    // sets bit 5 in row 3 and bit 3 in row 5.
    const uint32_t before = ignoreMatrix_[a] & (1u << b);
    if (ignore) {
        ignoreMatrix_[a] |= 1u << b;
        ignoreMatrix_[b] |= 1u << a;
    } else {
        ignoreMatrix_[a] &= ~(1u << b);
        ignoreMatrix_[b] &= ~(1u << a);
    }
    // Repeating a setting ends here and spares the next sync from adding every object again.
    if (before == (ignoreMatrix_[a] & (1u << b))) return;
    // Recomputed over all rows, since clearing one pair may leave others ignored. Layer changes
    // skip the re-adding while this is false.
    anyIgnored_ = std::any_of(std::begin(ignoreMatrix_), std::end(ignoreMatrix_),
                              [](uint32_t row) { return row != 0; });
    refilterAll_ = true;  // existing pairs were filtered with the old matrix
}

bool PhysicsWorld::IsLayerCollisionIgnored(int a, int b) const {
    // Layers outside 0..31 have no row, so they collide with everything.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (ignoreMatrix_[a] & (1u << b)) != 0;
}
