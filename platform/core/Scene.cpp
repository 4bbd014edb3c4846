/*
 * Runs the life of a scene's objects and components, from creation through the per-frame calls to
 * removal. A component is registered, gets Awake at once or when the outermost build closes, then
 * Start, and only then updates. Destroy requests are merely flagged and queued; DestroyPending
 * later calls OnDestroy and frees the memory. Objects own their components, while the scene's
 * component list holds plain pointers that must be dropped before their targets are freed.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <unordered_set>

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    DestroyAll();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    // Each object has its own allocation, so the returned pointer stays valid when the vector
    // grows.
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* created = objects_.back().get();
    if (parent != nullptr) created->transform().SetParent(parent, false);
    return created;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (object->transform().Parent() == nullptr) roots.push_back(object.get());
    }
    return roots;
}

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) {
    ++scene_.buildDepth_;
}

Scene::BuildScope::~BuildScope() {
    // Nested builds only lower the depth; the outermost one flushes. The depth is already 0 by
    // then, so a component added from an Awake outside a new build gets its own Awake immediately.
    if (--scene_.buildDepth_ == 0) scene_.FlushAwake();
}

void Scene::RegisterComponent(Component& component) {
    components_.push_back(&component);
    if (buildDepth_ > 0) {
        pendingAwake_.emplace_back(&component);
    } else {
        component.awoken_ = true;
        component.Awake();
    }
}

void Scene::FlushAwake() {
    // An Awake may open a build of its own (instantiating a template); that build flushes its own
    // components before returning, so taking the list first keeps the order intact.
    while (!pendingAwake_.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(pendingAwake_);
        for (Ref<Component>& ref : batch) {
            Component* component = ref.Get();
            // The reference reads null if the component was destroyed while it waited.
            if (component == nullptr || component->awoken_) continue;
            component->awoken_ = true;
            component->Awake();
        }
    }
}

void Scene::MarkForDestroy(GameObject& object) {
    object.destroying_ = true;
    // Repeated requests are queued as they come; DestroyPending filters out the duplicates.
    destroyObjects_.emplace_back(&object);
}

void Scene::MarkForDestroy(Component& component) {
    component.removing_ = true;
    destroyComponents_.emplace_back(&component);
}

void Scene::RunStartCalls() {
    // Indexed loop: a Start may add components, which then get their Start in this same step.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i];
        if (component == nullptr || component->started_ || !component->awoken_ || component->removing_)
            continue;
        // An inactive component stays unstarted and is tested again at the next call, so its Start
        // waits until it is first found active.
        if (!component->IsActiveAndEnabled()) continue;
        component->started_ = true;
        component->Start();
    }
}

void Scene::RunFixedUpdate() {
    // An index survives a call that appends to components_ and moves its storage. Destroy requests
    // erase nothing here, so positions do not shift.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i];
        if (component == nullptr || !component->started_ || component->removing_) continue;
        if (component->IsActiveAndEnabled()) component->FixedUpdate();
    }
}

void Scene::RunUpdate() {
    // A component created during this step has not had its Start yet; it waits for the next frame.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i];
        if (component == nullptr || !component->started_ || component->removing_) continue;
        if (component->IsActiveAndEnabled()) component->Update();
    }
}

void Scene::DestroyPending() {
    // An OnDestroy may destroy further objects; those go in the next round, still this frame.
    constexpr int MAX_ROUNDS = 16;
    // The cap stops a chain of OnDestroy calls that keep destroying more from holding up the frame
    // forever. Requests left after 16 rounds stay queued for the next call.
    for (int round = 0; round < MAX_ROUNDS && (!destroyObjects_.empty() || !destroyComponents_.empty());
         ++round) {
        std::vector<Ref<GameObject>> objectRequests;
        std::vector<Ref<Component>> componentRequests;
        // Swapping empties the member queues, so requests made by an OnDestroy below land in the
        // next round instead of changing the lists being walked.
        objectRequests.swap(destroyObjects_);
        componentRequests.swap(destroyComponents_);

        std::vector<GameObject*> doomedObjects;
        std::unordered_set<const GameObject*> doomedSet;
        std::vector<GameObject*> stack;
        for (Ref<GameObject>& ref : objectRequests) {
            GameObject* root = ref.Get();
            if (root == nullptr || doomedSet.count(root)) continue;
            stack.push_back(root);
            while (!stack.empty()) {
                GameObject* object = stack.back();
                stack.pop_back();
                // An object can be reached twice, for example when a child was requested before
                // its parent; the set lets it through once.
                if (!doomedSet.insert(object).second) continue;
                object->destroying_ = true;
                doomedObjects.push_back(object);
                const auto& children = object->transform().Children();
                // Children are pushed in reverse so that they pop in child order: a parent with
                // children A and B is listed as parent, A, A's subtree, B.
                for (auto it = children.rbegin(); it != children.rend(); ++it)
                    stack.push_back(&(*it)->gameObject());
            }
        }

        std::vector<Component*> doomedComponents;
        for (GameObject* object : doomedObjects) {
            for (auto& component : object->components_) doomedComponents.push_back(component.get());
        }
        std::vector<Component*> loneComponents;
        for (Ref<Component>& ref : componentRequests) {
            Component* component = ref.Get();
            // Components of a doomed object were collected above; skipping them here keeps
            // OnDestroy to one call each.
            if (component == nullptr || doomedSet.count(&component->gameObject())) continue;
            if (std::find(loneComponents.begin(), loneComponents.end(), component) != loneComponents.end())
                continue;
            loneComponents.push_back(component);
            doomedComponents.push_back(component);
        }

        // Hold references: an OnDestroy may not delete anything, but it may mark more for later.
        std::vector<Ref<Component>> calls(doomedComponents.begin(), doomedComponents.end());
        for (Ref<Component>& ref : calls) {
            // A component that never had its Awake is freed without an OnDestroy.
            if (Component* component = ref.Get(); component && component->awoken_) {
                component->removing_ = true;
                component->OnDestroy();
            }
        }

        std::unordered_set<const Component*> goneComponents(doomedComponents.begin(), doomedComponents.end());
        // The plain pointers leave the frame loop's list first, because the erasures below delete
        // the components themselves.
        std::erase_if(components_, [&](Component* c) { return goneComponents.count(c) > 0; });
        for (Component* component : loneComponents) {
            auto& owned = component->gameObject_->components_;
            std::erase_if(owned, [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
        }
        for (GameObject* object : doomedObjects) {
            Transform* parent = object->transform().Parent();
            // Only the top of a destroyed subtree has a surviving parent to leave. With A above B
            // above C, destroying B detaches B from A, while C goes together with B.
            if (parent != nullptr && !doomedSet.count(&parent->gameObject()))
                object->transform().DetachFromParent();
        }
        std::erase_if(objects_,
                      [&](const std::unique_ptr<GameObject>& o) { return doomedSet.count(o.get()) > 0; });
    }
}

void Scene::DestroyAll() {
    // The calls run over a copy, since an OnDestroy may add components and so change components_;
    // those additions get no OnDestroy here.
    std::vector<Ref<Component>> calls(components_.begin(), components_.end());
    for (Ref<Component>& ref : calls) {
        if (Component* component = ref.Get(); component && component->awoken_) {
            component->removing_ = true;
            component->OnDestroy();
        }
    }
    pendingAwake_.clear();
    destroyObjects_.clear();
    destroyComponents_.clear();
    components_.clear();
    // Children first, so no object outlives its parent even for a moment.
    while (!objects_.empty()) objects_.pop_back();
}
