#pragma once
// A scene object: a name, an active flag, a layer, a hide-in-hierarchy flag, its transform and its
// components. Objects are owned by their scene; create them with `GameObject::Create` (or the scene's
// `CreateGameObject`) and remove them with `Object::Destroy`, which takes effect at the end of the frame.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class Scene;

class GameObject final : public Object {
public:
    // A new root object in the active scene (or below `parent`).
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active) { active_ = active; }

    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool HideInHierarchy() const { return hideInHierarchy_; }
    void SetHideInHierarchy(bool hide) { hideInHierarchy_ = hide; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    // True from `Object::Destroy` on; the object still exists until the end of the frame.
    bool IsDestroying() const { return destroying_; }

    // Adds a component. Inside a scene build or a template instantiation its creation call waits for
    // the end of the build; otherwise it runs before this returns.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsRemoving())
                return match;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsRemoving())
                found.push_back(match);
        }
        return found;
    }

    // This object's and its descendants' components, depth first in child order. Inactive objects
    // (and their subtrees) are skipped unless `includeInactive`.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        if (!includeInactive && !ActiveInHierarchy()) return found;
        CollectInChildren<T>(*this, true, found, includeInactive);
        return found;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform_.Children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t != nullptr; t = t->Parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Position among the scene's root objects (for a root object).
    int RootSiblingIndex() const;

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);

    template <class T>
    static void CollectInChildren(const GameObject& object, bool isStart, std::vector<T*>& found,
                                  bool includeInactive) {
        if (!isStart && !includeInactive && !object.ActiveSelf()) return;
        for (T* component : object.GetComponents<T>()) found.push_back(component);
        for (Transform* child : object.transform_.Children()) {
            CollectInChildren<T>(child->gameObject(), false, found, includeInactive);
        }
    }

    Scene* scene_;
    std::string name_;
    bool active_ = true;
    int layer_ = 0;
    bool hideInHierarchy_ = false;
    bool destroying_ = false;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};
