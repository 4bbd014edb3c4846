#pragma once
// A scene owns its game objects. It keeps every component in creation order (the order in which the
// frame loop calls them) and the queue of objects and components to destroy at the end of the frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    std::vector<GameObject*> RootObjects() const;
    size_t ObjectCount() const { return objects_.size(); }

    // Every component of type T in the scene, in creation order. Without `includeInactive` only those
    // whose object is active in the hierarchy.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* component : components_) {
            if (component == nullptr || component->IsRemoving()) continue;
            if (!includeInactive && !component->gameObject().ActiveInHierarchy()) continue;
            if (auto* match = dynamic_cast<T*>(component)) found.push_back(match);
        }
        return found;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto found = FindObjectsOfType<T>(includeInactive);
        return found.empty() ? nullptr : found.front();
    }

    // Creation calls of components added while a build is open wait until the outermost build closes;
    // then they run in creation order. Scene builders and template factories run inside a build.
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene_;
    };

    // Frame-loop steps (Engine.cpp).
    void RunStartCalls();
    void RunFixedUpdate();
    void RunUpdate();
    void DestroyPending();
    void DestroyAll();

private:
    friend class GameObject;
    friend class Object;
    void RegisterComponent(Component& component);
    void MarkForDestroy(GameObject& object);
    void MarkForDestroy(Component& component);
    void FlushAwake();

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; roots in sibling order
    std::vector<Component*> components_;                // creation order; nullptr once gone
    std::vector<Ref<Component>> pendingAwake_;
    int buildDepth_ = 0;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
};
