// The floor and the wall behind the table.
#include "content/look/RoomModel.h"

#include <algorithm>
#include <cmath>

#include "content/look/LookMaterials.h"
#include "content/look/MeshKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

using meshkit::AddPart;
using meshkit::Pose;

namespace {
// World units. Wide and tall enough to fill every view of the table.
constexpr float ROOM_HALF_WIDTH = 16.0f;
constexpr float WALL_HEIGHT = 12.0f;
constexpr float FLOOR_NEAR_Z = 14.0f;  // behind the cameras
constexpr float SKIRTING_DEPTH = 0.08f;
constexpr float RAIL_THICKNESS = 0.08f;
constexpr float RAIL_DEPTH = 0.05f;
// The brightest spot of the wall: just above the table's back edge, as if a lamp lit the table.
const glm::vec2 WALL_GLOW{0.0f, TABLE_FLOOR_Y + 2.2f};

glm::vec4 Grey(float shade) {
    return {shade, shade, shade, 1.0f};
}

float SmoothStep(float from, float to, float x) {
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Darker away from the middle of the view (x), for the wall's vignette.
float SideShade(float x) {
    return 1.0f - 0.28f * SmoothStep(1.5f, 7.0f, std::abs(x));
}

// Where the floor and the wall are cut across x: close in the middle of the view, where the vignette
// turns, wide apart at the sides.
std::vector<float> RoomColumns() {
    std::vector<float> xs{0.0f};
    for (float x : {1.5f, 3.5f, 6.0f, 10.0f, ROOM_HALF_WIDTH}) xs.insert(xs.end(), {-x, x});
    std::sort(xs.begin(), xs.end());
    return xs;
}

// The wall's shade at (x, height y): a soft glow behind the table fading upward and to the sides.
float WallShade(float x, float y) {
    const float distance = glm::length(glm::vec2((x - WALL_GLOW.x) / 7.0f, (y - WALL_GLOW.y) / 3.5f));
    return 1.0f - 0.28f * SmoothStep(0.0f, 1.3f, distance);
}

// The wall between `heights` (above the floor, increasing), cut at `xs`: a grid standing at the
// wall's z, facing the table, shaded by WallShade times `groove` (1 outside a groove).
std::shared_ptr<const Mesh> WallMesh(const std::vector<float>& heights, const std::vector<float>& xs,
                                     float (*groove)(float x)) {
    // The grid lies in x-z; turned up about x its z becomes minus the height.
    std::vector<float> zs;
    for (auto height = heights.rbegin(); height != heights.rend(); ++height)
        zs.push_back(-(TABLE_FLOOR_Y + *height));
    auto paint = [groove](const glm::vec3& point, const glm::vec3&) {
        return Grey(WallShade(point.x, -point.z) * groove(point.x));
    };
    const auto grid = meshkit::Grid(xs, zs, paint);
    auto wall = std::make_shared<Mesh>();
    wall->Append(*grid, Pose({0.0f, 0.0f, ROOM_WALL_Z}, {90.0f, 0.0f, 0.0f}));
    return wall;
}

// The panelling's boards: a thin darker groove every GROOVE_PITCH across the view (about 4.5 units
// either side of the middle at the wall), symmetric about x = 0.
constexpr float GROOVE_PITCH = 1.6f;
constexpr int GROOVES_EACH_SIDE = 4;
constexpr float GROOVE_HALF_WIDTH = 0.035f;
constexpr float GROOVE_SHADE = 0.72f;

std::vector<float> PanellingColumns() {
    std::vector<float> xs = meshkit::Steps(-ROOM_HALF_WIDTH, ROOM_HALF_WIDTH, 8);
    for (int i = -GROOVES_EACH_SIDE; i < GROOVES_EACH_SIDE; ++i) {
        const float x = GROOVE_PITCH * (static_cast<float>(i) + 0.5f);
        xs.insert(xs.end(), {x - GROOVE_HALF_WIDTH, x, x + GROOVE_HALF_WIDTH});
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

float PanellingGroove(float x) {
    const float board = x / GROOVE_PITCH - 0.5f;
    const bool inGroove = std::abs(board - std::round(board)) * GROOVE_PITCH < 1e-3f &&
                          std::round(board) >= -GROOVES_EACH_SIDE && std::round(board) < GROOVES_EACH_SIDE;
    return inGroove ? GROOVE_SHADE : 1.0f;
}

float NoGroove(float) {
    return 1.0f;
}

// A long moulding along the wall (skirting, rail), shaded with the wall's vignette.
std::shared_ptr<const Mesh> Moulding(float height, float depth, float centreHeight) {
    // Cut where the wall's vignette turns (RoomColumns), as fractions of the length.
    auto paint = [](const glm::vec3& point, const glm::vec3& normal) {
        // The top catches the light and the front a little less.
        const float face = normal.y > 0.5f ? 1.0f : 0.9f;
        return Grey(face * SideShade(point.x * 2.0f * ROOM_HALF_WIDTH));
    };
    std::vector<float> inner;
    for (float x : RoomColumns()) {
        if (std::abs(x) < ROOM_HALF_WIDTH) inner.push_back(x / (2.0f * ROOM_HALF_WIDTH));
    }
    auto moulding = std::make_shared<Mesh>();
    moulding->Append(*meshkit::Panel({2.0f * ROOM_HALF_WIDTH, height, depth}, 2, 0, inner, paint, 1),
                     Pose({0.0f, TABLE_FLOOR_Y + centreHeight, ROOM_WALL_Z + 0.5f * depth}));
    return moulding;
}

// The floor: darker toward the wall (the corner's shade), to the sides and far from the table.
std::shared_ptr<const Mesh> FloorMesh() {
    const std::vector<float> zs{
        ROOM_WALL_Z, ROOM_WALL_Z + 0.35f, ROOM_WALL_Z + 1.2f, -8.5f, -6.5f, -4.0f, 0.0f, 6.0f, FLOOR_NEAR_Z};
    auto paint = [](const glm::vec3& point, const glm::vec3&) {
        const float corner = 0.78f + 0.22f * SmoothStep(0.0f, 1.2f, point.z - ROOM_WALL_Z);
        const float far = 1.0f - 0.12f * SmoothStep(-5.0f, ROOM_WALL_Z, point.z);
        return Grey(corner * far * SideShade(point.x));
    };
    auto floor = std::make_shared<Mesh>();
    floor->Append(*meshkit::Grid(RoomColumns(), zs, paint), Pose({0.0f, TABLE_FLOOR_Y, 0.0f}));
    return floor;
}
}  // namespace

GameObject* BuildRoomModel(Scene& scene) {
    static const std::shared_ptr<const Mesh> floor = FloorMesh();
    // Rows close together where the wall shows above the table, wide apart higher up.
    static const std::shared_ptr<const Mesh> panelling =
        WallMesh({0.0f, ROOM_RAIL_HEIGHT}, PanellingColumns(), PanellingGroove);
    static const std::shared_ptr<const Mesh> wall =
        WallMesh({ROOM_RAIL_HEIGHT, 2.4f, 3.3f, 4.5f, 7.0f, WALL_HEIGHT}, RoomColumns(), NoGroove);
    static const std::shared_ptr<const Mesh> skirting =
        Moulding(ROOM_SKIRTING_HEIGHT, SKIRTING_DEPTH, 0.5f * ROOM_SKIRTING_HEIGHT);
    static const std::shared_ptr<const Mesh> rail = Moulding(RAIL_THICKNESS, RAIL_DEPTH, ROOM_RAIL_HEIGHT);

    GameObject* room = scene.CreateGameObject("Room");
    Transform& root = room->transform();
    // The room lies outside the shadow map's box (the table top): it casts nothing that would show,
    // and no shadow reaches it.
    for (MeshRenderer* part :
         {AddPart(scene, root, "Floor", floor, SurfaceMaterial(Surface::Floor).get()),
          AddPart(scene, root, "Wall", wall, SurfaceMaterial(Surface::Wall).get()),
          AddPart(scene, root, "Panelling", panelling, SurfaceMaterial(Surface::WallPanel).get()),
          AddPart(scene, root, "Skirting", skirting, SurfaceMaterial(Surface::Skirting).get()),
          AddPart(scene, root, "Rail", rail, SurfaceMaterial(Surface::Skirting).get())}) {
        part->SetCastsShadows(false);
        part->SetReceivesShadows(false);
    }
    return room;
}
