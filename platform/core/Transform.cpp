/*
 * Stores only local placement and works out world values by walking up the parent chain at each
 * call, so a moved parent shows in its descendants at once with nothing to refresh. World setters
 * convert into the parent's space and end in the local setters, which raise the version through
 * Touch. A change to a parent does not raise its children's versions. SetParent and
 * DetachFromParent change both ends of a link together, because the upward walks and the sibling
 * functions rely on the two agreeing.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace {
// fmod keeps the sign of its input: -90 stays -90 and gains a full turn to give 270, while 725
// gives 5.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a tiny negative number can round up to exactly 360.
    if (wrapped >= 360.0f) wrapped = 0.0f;
    return wrapped;
}
}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first, so z turns before x and x before y; QuatToEuler relies on
    // this order.
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
    // For R = Ry * Rx * Rz: m[2][1] (row 1, column 2 in math notation) = -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can carry the value slightly past 1, where asin would return NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    // The limit is reached at about 89.2 degrees. Below it, both atan2 arguments for y carry the
    // same positive factor cos(x), which cancels; nearer to 90 degrees that factor approaches zero
    // and the quotient is mostly rounding noise.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only y - z (or y + z) is determined; put it all in y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

std::weak_ptr<void> Transform::LifetimeToken() const {
    return gameObject_->LifetimeToken();
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    Touch();
}

glm::vec3 Transform::Position() const {
    if (parent_ == nullptr) return localPosition_;
    return glm::vec3(parent_->LocalToWorldMatrix() * glm::vec4(localPosition_, 1.0f));
}

void Transform::SetPosition(const glm::vec3& position) {
    if (parent_ == nullptr) {
        SetLocalPosition(position);
    } else {
        SetLocalPosition(glm::vec3(parent_->WorldToLocalMatrix() * glm::vec4(position, 1.0f)));
    }
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // Normalizing on every store keeps repeated multiplications from drifting away from unit
    // length, which the matrix conversion expects.
    localRotation_ = glm::normalize(rotation);
    Touch();
}

glm::quat Transform::Rotation() const {
    if (parent_ == nullptr) return localRotation_;
    return glm::normalize(parent_->Rotation() * localRotation_);
}

void Transform::SetRotation(const glm::quat& rotation) {
    if (parent_ == nullptr) {
        SetLocalRotation(rotation);
    } else {
        // Solves parent * local = world for local, so the inverse has to stand on the left.
        SetLocalRotation(glm::inverse(parent_->Rotation()) * rotation);
    }
}

glm::vec3 Transform::LocalEulerAngles() const {
    return QuatToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}
glm::vec3 Transform::EulerAngles() const {
    return QuatToEuler(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    Touch();
}

glm::vec3 Transform::LossyScale() const {
    if (parent_ == nullptr) return localScale_;
    return parent_->LossyScale() * localScale_;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    // Read from the right: a point is scaled, then rotated, then moved, so the object's own scale
    // does not stretch its position.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    if (parent_ == nullptr) return local;
    return parent_->LocalToWorldMatrix() * local;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform itself, so a transform counts as its own child; SetParent
    // needs that to refuse self-parenting.
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::DetachFromParent() {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent != nullptr && parent->IsChildOf(*this)) return;
    // World values must be read while the old parent is still linked; after the detach they would
    // come out relative to nothing.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
        glm::vec3 scale = worldScale;
        for (int axis = 0; axis < 3; ++axis) {
            // A world scale of 2 under a parent scale of 4 becomes a local 0.5. On an axis where
            // the parent's scale is zero no local value can restore the world scale, so the world
            // number is kept as it is.
            if (parentScale[axis] != 0.0f) scale[axis] = worldScale[axis] / parentScale[axis];
        }
        SetLocalScale(scale);
    }
    // Needed when the local values were kept: they are unchanged, but the world placement may
    // differ. One call can raise the version several times, so only a difference between versions
    // has meaning, not its size.
    Touch();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return gameObject_->RootSiblingIndex();
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    // The index counts positions in the list without this transform. Moving A to index 1 in A, B,
    // C leaves B, C first and then gives B, A, C.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // ChildCount is one past the end of the list once this transform is taken out; the clamp in
    // SetSiblingIndex brings it back to the end.
    if (parent_ != nullptr) SetSiblingIndex(parent_->ChildCount());
}

// Goes down one level per name: "Panel/Button" first finds the child Panel, then looks for Button
// among its children. Among equal names the first sibling wins, and there is no turning back to a
// later one if the rest of the path fails below it. An empty path gives nullptr, not this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->gameObject_->Name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}
