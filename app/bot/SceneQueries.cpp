/*
 * Answers the bots' questions about the running scene by looking it up afresh on every call, so
 * nothing is remembered between calls and nothing in the scene is changed. The lookups build on
 * each other: an end panel counts as open only once its tween has settled, and the text for a
 * stuck level names the box's phase through the same tests the bots can call. A missing object
 * comes back as null, false or an empty optional, which callers must check before they aim the
 * pointer. Box positions are worked out in the box's own units and returned in world units.
 */
#include "app/bot/SceneQueries.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "game/frame/GameEndButton.h"
#include "game/frame/LevelController.h"
#include "game/frame/LevelScriptable.h"
#include "game/frame/Managers.h"
#include "game/frame/RestartButton.h"
#include "game/persistence/PrefManager.h"
#include "game/production/ProductionChoiseManager.h"
#include "game/production/ProductsActiveButton.h"
#include "game/production/ProductsGroup.h"
#include "game/table/Box.h"
#include "game/table/BoxGeometry.h"
#include "game/table/GameProduct.h"
#include "game/table/ProductManager.h"
#include "game/util/EnumExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"

namespace {
// Drop places in the box, as fractions of its half size, and half the box's inside in its own units.
constexpr std::array<glm::vec2, 8> DROP_PLACES = {{{-0.66f, -0.4f},
                                                   {-0.22f, -0.4f},
                                                   {0.22f, -0.4f},
                                                   {0.66f, -0.4f},
                                                   {-0.66f, 0.4f},
                                                   {-0.22f, 0.4f},
                                                   {0.22f, 0.4f},
                                                   {0.66f, 0.4f}}};
// Multiplied with a drop place, this gives an offset from the box's origin: {-0.66, -0.4} becomes
// x -0.396 and z -0.18.
const glm::vec2 BOX_HALF_INSIDE{0.6f, 0.45f};
}  // namespace

ProductsGroup* SceneQueries::GroupOf(ProductType kind) {
    // The search takes in inactive objects, so a group whose tab has not been pressed is still
    // found. The first match wins.
    for (ProductsGroup* group : SceneManager::ActiveScene().FindObjectsOfType<ProductsGroup>(true)) {
        if (group->productGroupType == kind) return group;
    }
    return nullptr;
}

ProductsActiveButton* SceneQueries::TabOf(ProductType kind) {
    // Unlike the search for groups, this one leaves out inactive objects, since a hidden tab
    // cannot be tapped.
    for (ProductsActiveButton* tab : SceneManager::ActiveScene().FindObjectsOfType<ProductsActiveButton>()) {
        if (tab->productGroupType == kind) return tab;
    }
    return nullptr;
}

// Null must give false here: the monkey reads the group's chooser list straight after a true
// answer.
bool SceneQueries::GroupShown(const ProductsGroup* group) {
    return group != nullptr && group->productsParent &&
           group->productsParent->gameObject().ActiveInHierarchy();
}

bool SceneQueries::Settled(const GameObject& shown) {
    return !Tweens::IsTweening(&shown.transform());
}

bool SceneQueries::PanelOpen(const Ref<GameObject>& panel) {
    // The scale alone is not enough, because an easing that overshoots passes 0.99 while the
    // pop-in is still running.
    return panel && panel->ActiveInHierarchy() && panel->transform().LocalScale().x > 0.99f &&
           Settled(*panel);
}

Button* SceneQueries::EndButton(const Ref<GameObject>& panel) {
    if (!panel) return nullptr;
    for (GameEndButton* end : panel->GetComponentsInChildren<GameEndButton>()) {
        // An end component without a Button on the same object is passed over and the search goes
        // on.
        if (Button* button = end->gameObject().GetComponent<Button>()) return button;
    }
    return nullptr;
}

std::optional<glm::vec2> SceneQueries::ScreenCentre(const Button* button) {
    std::array<glm::vec2, 4> corners{};
    if (button == nullptr || !InputSystem::ScreenCorners(*button, corners)) return std::nullopt;
    // The mean of the corners: (100, 50), (100, 90), (300, 90) and (300, 50) give (200, 70).
    return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
}

glm::vec3 SceneQueries::FreeDropPlace(const Box& box, ProductManager& table) {
    glm::vec3 best = box.transform().Position();
    // Below any real distance, so the first place tried always replaces the box's own position.
    float bestClearance = -1.0f;
    for (const glm::vec2& fraction : DROP_PLACES) {
        const glm::vec2 local = fraction * BOX_HALF_INSIDE;
        const glm::vec3 place = box.transform().TransformPoint({local.x, 0.0f, local.y});
        // Stays this large when the box is empty. All eight places then tie, and the strict
        // comparison below keeps the first.
        float clearance = 1e9f;
        for (const Ref<GameProduct>& product : table.Products()) {
            if (!product || !product->InBox()) continue;
            const glm::vec3 at = product->transform().Position();
            // Measured across x and z only: a product's height does not make a place any freer.
            clearance = std::min(clearance, glm::length(glm::vec2(at.x - place.x, at.z - place.z)));
        }
        if (clearance > bestClearance) {
            bestClearance = clearance;
            best = place;
        }
    }
    return best;
}

std::vector<glm::vec3> SceneQueries::FlapPlaces(const Box& box) {
    std::vector<glm::vec3> places;
    const Transform& root = box.transform();
    for (int i = 0; i < root.ChildCount(); ++i) {
        const Transform* flap = root.GetChild(i);
        // True for names that do not start with "Flap": rfind with position 0 can match only at
        // the very beginning.
        if (flap->gameObject().Name().rfind("Flap", 0) != 0 || !flap->gameObject().ActiveInHierarchy())
            continue;
        // The flap's object is its hinge; its panel lies beside it.
        places.push_back(flap->ChildCount() > 0 ? flap->GetChild(0)->Position() : flap->Position());
    }
    return places;
}

std::optional<glm::vec3> SceneQueries::OnAProductInTheBox(ProductManager& table, size_t pick) {
    std::vector<glm::vec3> inBox;
    for (const Ref<GameProduct>& product : table.Products()) {
        if (product && product->InBox()) inBox.push_back(product->transform().Position());
    }
    if (inBox.empty()) return std::nullopt;
    // The remainder lets a caller pass any number: with 3 products, pick 7 takes index 1. The
    // empty case has to return first, or this would divide by zero.
    return inBox[pick % inBox.size()] + glm::vec3(0.0f, 0.15f, 0.0f);
}

bool SceneQueries::PackingBegun(const Box& box) {
    // Compared with the box's own default scale, so the one per cent threshold holds for a box of
    // any size.
    return box.transform().LocalScale().x > 0.01f * box.defaultScale.x;
}

bool SceneQueries::Sealed(const Box& box) {
    // A box without a tape object counts as not sealed.
    return box.tape && box.tape->LocalPosition().x >= BoxGeometry::TAPE_SEAL_X;
}

RestartButton* SceneQueries::Restart() {
    return SceneManager::ActiveScene().FindObjectOfType<RestartButton>(true);
}

std::string SceneQueries::LevelState() {
    std::string state = "level " + std::to_string(PrefManager::GetLevel()) + ", tutorial step " +
                        std::to_string(PrefManager::GetTutorialIndex());
    if (const LevelScriptable* level = Managers::CurrentLevel()) {
        state += "; orders:";
        for (const LevelOrders& order : level->LevelOrders()) {
            state += " " + std::to_string(order.orderCount) + "x " +
                     EnumExtension::ToDescription(order.colorType) + " " +
                     EnumExtension::ToDescription(order.productType) + ",";
        }
        state.pop_back();
    }
    // Inactive objects are included, so the picks are still reported when the choosing object is
    // hidden.
    const auto* choosing = SceneManager::ActiveScene().FindObjectOfType<ProductionChoiseManager>(true);
    if (choosing != nullptr) {
        const LevelController* controller = Managers::CurrentLevelController();
        state += "; picks " + std::to_string(choosing->productChoisedCount) + " of " +
                 (controller ? std::to_string(controller->TotalProductCount()) : std::string("?"));
    }
    if (ProductManager* table = ProductManager::Instance()) {
        state += "; products:";
        if (table->Products().empty()) state += " none";
        for (const Ref<GameProduct>& product : table->Products()) {
            if (!product) continue;
            const glm::vec3 at = product->transform().Position();
            char place[160];
            // A description too long for the buffer is cut short, not written past its end.
            std::snprintf(place, sizeof(place), " %s %s at (%.2f, %.2f, %.2f)%s,",
                          EnumExtension::ToDescription(product->ColorType()).c_str(),
                          EnumExtension::ToDescription(product->ProductType()).c_str(), at.x, at.y, at.z,
                          product->InBox() ? " in the box" : "");
            state += place;
        }
        // Only a listed product leaves a comma; after " none", or when every entry was null, there
        // is nothing to strip.
        if (state.back() == ',') state.pop_back();
        if (const Box* box = table->box.Get()) {
            // The order of the tests matters: a sealed box whose canTouch is still set reads
            // "sealed", not "closed, waiting for the tape".
            state += std::string("; box ") + (!PackingBegun(*box) ? "not out yet"
                                              : Sealed(*box)      ? "sealed"
                                              : box->canTouch     ? "closed, waiting for the tape"
                                                                  : "open");
        }
    }
    return state;
}
