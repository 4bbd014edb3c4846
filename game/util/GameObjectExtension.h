#pragma once
// Operations on the scene tree: layers over a subtree, component searches that skip the searching
// object, nearest target, deep child search by name, centring a parent on its children, re-parenting
// with a reset, child picks and a delayed return to the object pool.
// Kept for the game's fixed interface: the packing game calls only SetLayerRecursively,
// GetComponentsInChildrenWithoutSelf and GetClosestTarget.
#include <cmath>
#include <glm/glm.hpp>
#include <limits>
#include <string_view>
#include <vector>

#include "game/util/EnumController.h"
#include "platform/core/GameObject.h"

class GameObjectExtension {
public:
    static void SetLayer(GameObject& obj, std::string_view layer);
    // `obj`, then each child's whole subtree in child order.
    static void SetLayerRecursively(GameObject& obj, std::string_view layer);

    // Components of type T on `self`'s object and its descendants (inactive descendants only with
    // `includeInActive`), in tree order, minus those on `self`'s own object.
    template <class T>
    static std::vector<T*> GetComponentsInChildrenWithoutSelf(const Transform& self, bool includeInActive) {
        std::vector<T*> found = self.gameObject().GetComponentsInChildren<T>(includeInActive);
        std::erase_if(found, [&](T* component) { return &component->gameObject() == &self.gameObject(); });
        return found;
    }

    // The transform of the target nearest to `transform`; the earlier one wins a tie; nullptr if none.
    template <class T>
    static Transform* GetClosestTarget(const Transform& transform, const std::vector<T*>& targets) {
        Transform* best = nullptr;
        float bestDistance = std::numeric_limits<float>::infinity();
        const glm::vec3 from = transform.Position();
        for (T* target : targets) {
            if (target == nullptr) continue;
            const float distance = glm::length(target->transform().Position() - from);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = &target->transform();
            }
        }
        return best;
    }

    // Direct children (or a slash path) first, then each child's subtree in child order.
    static Transform* FindDeepChild(const Transform& aParent, std::string_view aName);
    // Moves the parent to the average of its children's world positions (with 0.5 added to the sum of
    // heights); the children stay where they are in the world. Does nothing without children.
    static void CenterOnChildred(Transform& aParent);
    static void SetParentAndResetTransform(Transform& transform, Transform* parent);
    // nullptr when there are no children.
    static Transform* GetFirstChild(const Transform& transform);
    static Transform* GetLastChild(const Transform& transform);
    static Transform* GetRandomChild(const Transform& transform);
    // After `time` seconds, hands the object back to the pool through the hub, if a pool listens.
    static void ReturnPool(GameObject* particle, PoolType poolType, float time);
};
