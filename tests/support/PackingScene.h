#pragma once
// Fixture for the packing phase of the real scene "Main": the game's own table, box (walls, flaps,
// trigger), cameras and drag, with a level written by the test and the tutorial already finished.
// Picks go through the hub as a chooser raises them; products are moved by real drags of the
// pointer, so they hover and fall as a player's do.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "content/look/Look.h"
#include "game/frame/ActionManager.h"
#include "game/frame/GameManager.h"
#include "game/screen/TutorialController.h"
#include "game/table/Box.h"
#include "game/table/BoxGeometry.h"
#include "game/table/Dragable.h"
#include "game/table/GameProduct.h"
#include "game/table/ProductManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/GameTest.h"

class PackingScene : public GameTest {
protected:
    static nlohmann::json Order(const char* color, const char* kind, int count) {
        return {{"colorType", color}, {"productType", kind}, {"orderCount", count}};
    }

    // Loads "Main" with a level of `orders` and waits until the game has started (the order list has
    // typed itself out).
    void StartLevel(const nlohmann::json& orders) {
        WriteLevel(1, orders);
        TutorialController::StoreStep(TutorialStep::Finished);
        Random::InitState(12345);
        LoadMain();
        for (int frame = 0; frame < 60 * 20 && !Started(); ++frame) Engine::Frame(FRAME);
        ASSERT_TRUE(Started()) << "the level never started";
        manager = ProductManager::Instance();
        ASSERT_NE(manager, nullptr);
        box = manager->box.Get();
        ASSERT_NE(box, nullptr);
    }

    // A pick on the production panel, as a chooser raises it; returns the new product.
    GameProduct* Pick(ProductType kind, LevelOrderColorType color) {
        ActionManager::ProductChoised.Invoke(kind, color, ProductMaterial(color).get());
        return manager->Products().empty() ? nullptr : manager->Products().back().Get();
    }

    // Once the last pick is in: waits for the box to grow and the camera to reach the packing view,
    // and for the products to settle on the table.
    void WaitForThePackingView() { RunSeconds(1.5f); }

    // Puts the product at rest on the table at world (x, z), out of the others' way.
    void PutOnTable(GameProduct& product, float x, float z) {
        product.transform().SetPosition({x, 0.3f, z});
        RunSeconds(0.5f);
    }

    glm::vec2 ScreenOf(const glm::vec3& world) const {
        return glm::vec2(Camera::Main()->WorldToScreenPoint(world));
    }
    // A point in the box's own units (its root's space, bottom at y 0), in world space.
    glm::vec3 InBox(const glm::vec3& local) const { return box->transform().TransformPoint(local); }

    // Presses on the product, carries it to the screen point `to`, holds it there until it has caught
    // up, lets go and waits `settle` seconds. Returns whether the press picked it up.
    bool DragTo(GameProduct& product, const glm::vec2& to, float settle = 1.5f) {
        ScriptedPointer pointer;
        const glm::vec2 from = ScreenOf(product.transform().Position());
        pointer.Press(from);
        constexpr int CARRY = 25;
        for (int step = 1; step <= CARRY; ++step) pointer.MoveTo(from + (to - from) * (float(step) / CARRY));
        bool held = false;
        for (int frame = 0; !pointer.Done(); ++frame) {
            Engine::Frame(FRAME);
            held = held || (product.dragable && product.dragable->CanDrag());
        }
        for (int hold = 0; hold < 40; ++hold) {
            pointer.MoveTo(to);
            Engine::Frame(FRAME);
        }
        pointer.Release();
        while (!pointer.Done()) Engine::Frame(FRAME);
        RunSeconds(settle);
        return held;
    }

    // Whether the main camera sees the product's centre past every wall and flap of the box: the line
    // of sight crosses none of their slabs (each a unit cube mesh scaled to its size).
    bool SeenByTheCamera(const GameProduct& product) const {
        const glm::vec3 eye = Camera::Main()->transform().Position();
        const glm::vec3 target = product.transform().Position();
        for (MeshRenderer* part : box->gameObject().GetComponentsInChildren<MeshRenderer>()) {
            const std::string& name = part->gameObject().Name();
            if (name.rfind("Wall", 0) != 0 && name != "Panel") continue;
            const glm::mat4 toLocal = part->transform().WorldToLocalMatrix();
            const glm::vec3 a = glm::vec3(toLocal * glm::vec4(eye, 1.0f));
            const glm::vec3 b = glm::vec3(toLocal * glm::vec4(target, 1.0f));
            if (SegmentCrossesUnitCube(a, b)) return false;
        }
        return true;
    }

    // Whether the product's centre lies within the box's walls, between its bottom and its rim.
    bool LiesInTheBox(const GameProduct& product) const {
        const glm::vec3 local = box->transform().InverseTransformPoint(product.transform().Position());
        const glm::vec3 half{0.5f * BoxGeometry::SIZE.x - BoxGeometry::WALL_THICKNESS, 0.0f,
                             0.5f * BoxGeometry::SIZE.z - BoxGeometry::WALL_THICKNESS};
        return std::abs(local.x) < half.x && std::abs(local.z) < half.z && local.y > 0.0f &&
               local.y < BoxGeometry::SIZE.y;
    }

    bool BoxIsClosing() const {
        const Animator* animator = box->gameObject().GetComponent<Animator>();
        return animator != nullptr && animator->IsInState(BOX_CLOSE_STATE);
    }

    ProductManager* manager = nullptr;
    Box* box = nullptr;

private:
    static bool Started() {
        const GameManager* game = GameManager::Instance();
        return game != nullptr && game->ExecuteGame();
    }

    // Slab test of the segment a-b against the cube -0.5 .. 0.5 on every axis, ends excluded.
    static bool SegmentCrossesUnitCube(const glm::vec3& a, const glm::vec3& b) {
        float enter = 0.0f;
        float leave = 1.0f;
        const glm::vec3 d = b - a;
        for (int axis = 0; axis < 3; ++axis) {
            if (std::abs(d[axis]) < 1e-7f) {
                if (std::abs(a[axis]) > 0.5f) return false;
                continue;
            }
            float t0 = (-0.5f - a[axis]) / d[axis];
            float t1 = (0.5f - a[axis]) / d[axis];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            if (enter > leave) return false;
        }
        return enter < 0.999f;
    }
};
