/*
 * Walks and edits the scene tree through Transform links. The layer and name functions recurse
 * down from a node, while centring and re-parenting rewrite links and positions. ReturnPool
 * instead waits on a timer and then reaches the pool through ActionManager's hub.
 */
#include "game/util/GameObjectExtension.h"

#include "game/frame/ActionManager.h"
#include "game/util/RunExtension.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"

void GameObjectExtension::SetLayer(GameObject& obj, std::string_view layer) {
    obj.SetLayer(Layers::NameToLayer(layer));
}

void GameObjectExtension::SetLayerRecursively(GameObject& obj, std::string_view layer) {
    SetLayer(obj, layer);
    for (Transform* child : obj.transform().Children()) SetLayerRecursively(child->gameObject(), layer);
}

Transform* GameObjectExtension::FindDeepChild(const Transform& aParent, std::string_view aName) {
    // A match among the direct children wins over a deeper one, even one below an earlier child.
    if (Transform* direct = aParent.Find(aName)) return direct;
    for (Transform* child : aParent.Children()) {
        if (Transform* found = FindDeepChild(*child, aName)) return found;
    }
    return nullptr;
}

void GameObjectExtension::CenterOnChildred(Transform& aParent) {
    // With no children there is no centre; the parent stays put instead of moving to a 0/0 position.
    const std::vector<Transform*> children = aParent.Children();
    if (children.empty()) return;
    // The 0.5 is divided along with the sum, so the lift shrinks as children are added: 0.5 for
    // one child, 0.25 for two.
    glm::vec3 sum(0.0f, 0.5f, 0.0f);
    for (Transform* child : children) {
        sum += child->Position();
        // Detached with the world pose kept, so that moving the parent does not drag the children
        // along. The loop runs over the local vector, which detaching does not alter.
        child->SetParent(nullptr, true);
    }
    aParent.SetPosition(sum / static_cast<float>(children.size()));
    for (Transform* child : children) child->SetParent(&aParent, true);
}

void GameObjectExtension::SetParentAndResetTransform(Transform& transform, Transform* parent) {
    transform.SetParent(parent);
    // Local values are relative to the current parent, so the reset has to follow SetParent.
    transform.SetLocalPosition(glm::vec3(0.0f));
    transform.SetLocalEulerAngles(glm::vec3(0.0f));
    transform.SetLocalScale(glm::vec3(1.0f));
}

Transform* GameObjectExtension::GetFirstChild(const Transform& transform) {
    return transform.GetChild(0);
}

Transform* GameObjectExtension::GetLastChild(const Transform& transform) {
    return transform.GetChild(transform.ChildCount() - 1);
}

Transform* GameObjectExtension::GetRandomChild(const Transform& transform) {
    if (transform.ChildCount() == 0) return nullptr;
    return transform.GetChild(Random::Range(0, transform.ChildCount()));
}

void GameObjectExtension::ReturnPool(GameObject* particle, PoolType poolType, float time) {
    // Captures a Ref because a raw pointer could dangle if the object were destroyed during the
    // wait. Whether a pool listens is checked when the time is up, not when the call is made.
    RunExtension::After(time, [particle = Ref<GameObject>(particle), poolType] {
        if (!ActionManager::ReturnItemToPool.IsEmpty())
            ActionManager::ReturnItemToPool.Invoke(particle.Get(), poolType);
    });
}
