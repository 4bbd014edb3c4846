#pragma once
// Placement of a game object: local position, rotation and scale relative to its parent, and the
// parent/children tree with sibling order. World values are derived through the parent chain.
// Euler angles are degrees and compose as R = Ry * Rx * Rz (z applied first).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string_view>
#include <vector>

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    // A transform lives exactly as long as its game object (lets `Ref<Transform>` work).
    std::weak_ptr<void> LifetimeToken() const;

    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& position);
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);

    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);

    // Angles in degrees, each in [0, 360).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& scale);
    // The world scale, ignoring shear from rotated, non-uniformly scaled parents.
    glm::vec3 LossyScale() const;

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 Forward() const;  // world +z of this object
    glm::vec3 Right() const;    // world +x
    glm::vec3 Up() const;       // world +y

    Transform* Parent() const { return parent_; }
    // With `worldPositionStays` the object keeps its world placement; otherwise it keeps its local
    // values and moves with the new parent. A parent of nullptr makes it a root. Parenting to itself or
    // to one of its own descendants is refused (it would cut the object off the tree).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // A direct child by name, or a slash-separated path of names ("Panel/Button"); nullptr if none.
    Transform* Find(std::string_view path) const;

    // Increases whenever this transform's local values change (the physics sync reads it).
    unsigned long Version() const { return version_; }

private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();
    void Touch() { ++version_; }

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    unsigned long version_ = 0;
};

// Rotation for Euler angles in degrees, R = Ry * Rx * Rz.
glm::quat EulerToQuat(const glm::vec3& degrees);
// Euler angles in degrees, each in [0, 360), of a rotation (inverse of EulerToQuat).
glm::vec3 QuatToEuler(const glm::quat& rotation);
