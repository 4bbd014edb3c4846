#pragma once
// Base of every behaviour attached to a game object.
//
// Which call comes when (the frame loop in Engine.h runs them):
//   Awake        creation call. For a freshly built scene or template: after the whole tree is built
//                and its fields are set, in creation order, whether or not the object is active.
//                A component added during play gets it before AddComponent returns.
//   Start        before the first frame: once, in the first frame in which the object is active,
//                always before the component's first Update.
//   FixedUpdate  every physics step (0.02 s of game time), before the physics world steps.
//   OnPointerDown / OnPointerUp  a press that began over this object's collider / the end of it.
//   OnTriggerEnter  this object's collider began touching a trigger collider (or is one).
//   Update       every frame.
//   OnDestroy    at the end of the frame in which the component or its object was destroyed, or when
//                the scene is replaced.
// All but Awake and OnDestroy go only to enabled components whose object is active in the hierarchy.
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class GameObject;
class Transform;
class Collider;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // True once Object::Destroy was called on this component or its object.
    bool IsRemoving() const { return removing_; }

    // Starts a waiting routine hosted by this component; its first step runs before this returns.
    void StartRoutine(Routine routine);
    void StopAllRoutines();
    bool HasRoutines() const;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool removing_ = false;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};
