#include "app/bot/SceneQueries.h"

#include <algorithm>
#include <array>

#include "game/frame/GameEndButton.h"
#include "game/production/ProductsActiveButton.h"
#include "game/production/ProductsGroup.h"
#include "game/table/Box.h"
#include "game/table/GameProduct.h"
#include "game/table/ProductManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"

namespace {
// Drop places in the box, as fractions of its half size, and half the box's inside in its own units.
constexpr std::array<glm::vec2, 8> DROP_PLACES = {{{-0.66f, -0.4f}, {-0.22f, -0.4f}, {0.22f, -0.4f}, {0.66f, -0.4f},
                                                   {-0.66f, 0.4f},  {-0.22f, 0.4f},  {0.22f, 0.4f},  {0.66f, 0.4f}}};
const glm::vec2 BOX_HALF_INSIDE{0.6f, 0.45f};
}  // namespace

ProductsGroup* SceneQueries::GroupOf(ProductType kind) {
    for (ProductsGroup* group : SceneManager::ActiveScene().FindObjectsOfType<ProductsGroup>(true)) {
        if (group->productGroupType == kind) return group;
    }
    return nullptr;
}

ProductsActiveButton* SceneQueries::TabOf(ProductType kind) {
    for (ProductsActiveButton* tab : SceneManager::ActiveScene().FindObjectsOfType<ProductsActiveButton>()) {
        if (tab->productGroupType == kind) return tab;
    }
    return nullptr;
}

bool SceneQueries::GroupShown(const ProductsGroup* group) {
    return group != nullptr && group->productsParent && group->productsParent->gameObject().ActiveInHierarchy();
}

bool SceneQueries::PanelOpen(const Ref<GameObject>& panel) {
    return panel && panel->ActiveInHierarchy() && panel->transform().LocalScale().x > 0.99f;
}

Button* SceneQueries::EndButton(const Ref<GameObject>& panel) {
    if (!panel) return nullptr;
    for (GameEndButton* end : panel->GetComponentsInChildren<GameEndButton>()) {
        if (Button* button = end->gameObject().GetComponent<Button>()) return button;
    }
    return nullptr;
}

std::optional<glm::vec2> SceneQueries::ScreenCentre(const Button* button) {
    std::array<glm::vec2, 4> corners{};
    if (button == nullptr || !InputSystem::ScreenCorners(*button, corners)) return std::nullopt;
    return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
}

glm::vec3 SceneQueries::FreeDropPlace(const Box& box, ProductManager& table) {
    glm::vec3 best = box.transform().Position();
    float bestClearance = -1.0f;
    for (const glm::vec2& fraction : DROP_PLACES) {
        const glm::vec2 local = fraction * BOX_HALF_INSIDE;
        const glm::vec3 place = box.transform().TransformPoint({local.x, 0.0f, local.y});
        float clearance = 1e9f;
        for (const Ref<GameProduct>& product : table.Products()) {
            if (!product || !product->InBox()) continue;
            const glm::vec3 at = product->transform().Position();
            clearance = std::min(clearance, glm::length(glm::vec2(at.x - place.x, at.z - place.z)));
        }
        if (clearance > bestClearance) {
            bestClearance = clearance;
            best = place;
        }
    }
    return best;
}
