/*
 * Lays out the track from the constants in RunnerScene.h: floor, obstacles and finish. The
 * obstacles and the finish line both go through Finish, which makes a trigger box that differs in
 * place, size and the end it reports. Colours come from Paint, so parts asking for the same name
 * share one material, also when the scene is built again.
 */
#include "content/runner/RunnerTrack.h"

#include <memory>
#include <string>
#include <vector>

#include "content/look/MeshKit.h"
#include "content/runner/RunnerScene.h"
#include "game/player/FinishController.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace {
Material* Paint(const char* name, glm::vec4 color) {
    // Materials are assets kept for the whole run; one per name.
    static std::vector<std::shared_ptr<Material>> made;
    for (const auto& material : made) {
        // A name already made wins and the colour passed in is then ignored, so two colours need
        // two names. The pointer stays valid as the list grows, since the list holds shared
        // pointers and not the materials themselves.
        if (material->Name() == name) return material.get();
    }
    made.push_back(std::make_shared<Material>(name, color));
    return made.back().get();
}
Material* Road() {
    return Paint("Runner Road", {0.55f, 0.60f, 0.70f, 1.0f});
}
Material* Rail() {
    return Paint("Runner Rail", {0.98f, 0.80f, 0.25f, 1.0f});
}
Material* Mark() {
    return Paint("Runner Lane Mark", {0.92f, 0.94f, 0.98f, 1.0f});
}
Material* Grass() {
    return Paint("Runner Grass", {0.45f, 0.75f, 0.40f, 1.0f});
}
Material* Danger() {
    return Paint("Runner Obstacle", {0.90f, 0.24f, 0.22f, 1.0f});
}
Material* DangerStripe() {
    return Paint("Runner Obstacle Stripe", {1.0f, 1.0f, 1.0f, 1.0f});
}
Material* Checker() {
    return Paint("Runner Finish Dark", {0.12f, 0.12f, 0.14f, 1.0f});
}
Material* Banner() {
    return Paint("Runner Banner", {0.36f, 0.72f, 0.38f, 1.0f});
}

constexpr float ROAD_THICKNESS = 0.2f;

void BuildFloor(Scene& scene) {
    using namespace runner;
    GameObject* floor = scene.CreateGameObject("Track");
    const float length = TRACK_START_Z - TRACK_END_Z;
    const float middle = (TRACK_START_Z + TRACK_END_Z) * 0.5f;
    Transform& track = floor->transform();
    // The length is 118 and the middle -51. Centring the box half its thickness down puts its top
    // at y = 0, where the character's feet are.
    meshkit::AddPart(scene, track, "Road", Mesh::Box({TRACK_HALF_WIDTH * 2.0f, ROAD_THICKNESS, length}),
                     Road(), {0.0f, -ROAD_THICKNESS * 0.5f, middle});
    meshkit::AddPart(scene, track, "Ground", Mesh::Plane(80.0f, length + 40.0f), Grass(),
                     {0.0f, -0.3f, middle});
    // Each rail is 0.2 wide, so a centre 0.1 past the edge puts its inner face right on the road's
    // edge.
    for (float side : {-1.0f, 1.0f}) {
        meshkit::AddPart(scene, track, side < 0.0f ? "Left Rail" : "Right Rail",
                         Mesh::Box({0.2f, 0.3f, length}), Rail(),
                         {side * (TRACK_HALF_WIDTH + 0.1f), 0.0f, middle});
    }
    // Dashes down the middle show the speed.
    int dash = 0;
    // Runs from z = 6 down to -106: 29 dashes, each 1.6 long with a gap of 2.4.
    for (float z = TRACK_START_Z - 2.0f; z > TRACK_END_Z; z -= 4.0f) {
        meshkit::AddPart(scene, track, "Lane Mark " + std::to_string(dash++), Mesh::Box({0.14f, 0.02f, 1.6f}),
                         Mark(), {0.0f, 0.0f, z});
    }
}

// A finish object: a trigger box with its FinishController; its looks are children, so they go
// when it hides itself.
GameObject* Finish(Scene& scene, const std::string& name, const glm::vec3& center, const glm::vec3& size,
                   FinishController::GameEndType kind) {
    GameObject* object = scene.CreateGameObject(name);
    object->transform().SetPosition(center);
    BoxCollider* trigger = object->AddComponent<BoxCollider>();
    trigger->SetSize(size);
    // A trigger reports the touch without pushing the character back.
    trigger->SetIsTrigger(true);
    object->AddComponent<FinishController>()->gameEndType = kind;
    return object;
}

void BuildObstacles(Scene& scene) {
    int index = 0;
    // The first block covers x from -2.5 to 0.1, so a capsule of radius 0.35 passes with its
    // centre beyond 0.45. The outer side stays shut, as that would need x below -2.85 and the
    // clamp stops at -2.5.
    for (const runner::Obstacle& obstacle : runner::OBSTACLES) {
        GameObject* object = Finish(scene, "Obstacle " + std::to_string(++index), obstacle.center,
                                    obstacle.size, FinishController::GameEndType::GameFail);
        Transform& at = object->transform();
        meshkit::AddPart(scene, at, "Block", Mesh::RoundedBox(obstacle.size, 0.08f), Danger());
        // The stripes stand out 0.01 from the block on each side; faces in the same plane would
        // flicker.
        for (float y : {-0.18f, 0.18f}) {
            meshkit::AddPart(scene, at, "Stripe",
                             Mesh::Box({obstacle.size.x + 0.02f, 0.12f, obstacle.size.z + 0.02f}),
                             DangerStripe(), {0.0f, y * obstacle.size.y, 0.0f});
        }
    }
}

void BuildFinish(Scene& scene) {
    using namespace runner;
    // The line spans the whole track and reaches well up, so no run can pass it untouched.
    const glm::vec3 size{TRACK_HALF_WIDTH * 2.0f, 2.4f, 0.6f};
    GameObject* line = Finish(scene, "Finish Line", {0.0f, size.y * 0.5f, FINISH_Z}, size,
                              FinishController::GameEndType::GameWin);
    // A checkered strip on the road.
    constexpr int SQUARES = 12;
    const float square = size.x / SQUARES;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < SQUARES; ++column) {
            const bool dark = (row + column) % 2 == 0;
            // Positions are relative to the line's centre, 1.2 above the road, so y is -1.19 to
            // lay the squares at 0.01. Squares of 0.5 put the columns at x -2.75 to 2.75 and the
            // rows at z -0.25 and 0.25 about the line.
            meshkit::AddPart(
                scene, line->transform(), "Square", Mesh::Box({square, 0.02f, square}),
                dark ? Checker() : Mark(),
                {-size.x * 0.5f + (column + 0.5f) * square, 0.01f - size.y * 0.5f, (row - 0.5f) * square});
        }
    }

    // A separate object, not a child of the line, so it stays standing when the finish line hides
    // itself.
    GameObject* gate = scene.CreateGameObject("Finish Gate");
    gate->transform().SetPosition({0.0f, 0.0f, FINISH_Z});
    for (float side : {-1.0f, 1.0f}) {
        meshkit::AddPart(scene, gate->transform(), "Post", Mesh::Cylinder(0.12f, 3.2f), Rail(),
                         {side * (TRACK_HALF_WIDTH + 0.3f), 1.6f, 0.0f});
    }
    meshkit::AddPart(scene, gate->transform(), "Banner",
                     Mesh::Box({TRACK_HALF_WIDTH * 2.0f + 0.8f, 0.6f, 0.1f}), Banner(), {0.0f, 3.0f, 0.0f});
}
}  // namespace

void runner::BuildTrack(Scene& scene) {
    BuildFloor(scene);
    BuildObstacles(scene);
    BuildFinish(scene);
}
