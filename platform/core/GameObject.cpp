/*
 * Carries out the game object work that involves its scene or its ancestors: creation is handed to
 * the active scene, a new component is registered with the owning scene, and activity is decided
 * by walking up the parents.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return SceneManager::ActiveScene().CreateGameObject(std::move(name), parent);
}

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->Parent()) {
        if (!t->gameObject().ActiveSelf()) return false;
    }
    return true;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    // The owner must be set before RegisterComponent, which may call Awake at once.
    added.gameObject_ = this;
    components_.push_back(std::move(component));
    scene_->RegisterComponent(added);
}

int GameObject::RootSiblingIndex() const {
    int index = 0;
    for (GameObject* root : scene_->RootObjects()) {
        if (root == this) return index;
        ++index;
    }
    return -1;
}
