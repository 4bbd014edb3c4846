// The table, the gift box, the money and the tutorial hand.
#include "content/look/SceneModels.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "content/look/BoxStyleLooks.h"
#include "content/look/LookMaterials.h"
#include "content/look/MeshKit.h"
#include "content/look/Pictures.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

using meshkit::AddPart;
using meshkit::Pose;

namespace {
Material* Mat(Surface surface) {
    return SurfaceMaterial(surface).get();
}

glm::vec4 Grey(float shade) {
    return {shade, shade, shade, 1.0f};
}

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// ---- Table

constexpr int PLANKS = 9;

// The top as a unit cube (the object's scale sizes it) made of planks in slightly different tones,
// with thin dark seams between them.
std::shared_ptr<const Mesh> PlankTopMesh() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        auto top = std::make_shared<Mesh>();
        constexpr float TONES[] = {1.0f, 0.95f, 0.985f, 0.93f, 0.97f, 0.945f, 1.0f, 0.955f, 0.98f};
        const float width = 1.0f / PLANKS;
        for (int i = 0; i < PLANKS; ++i) {
            const float x = -0.5f + width * (static_cast<float>(i) + 0.5f);
            top->Append(*Mesh::Box({width, 1.0f, 1.0f}), Pose({x, 0.0f, 0.0f}), Grey(TONES[i]));
        }
        for (int i = 1; i < PLANKS; ++i) {
            const float x = -0.5f + width * static_cast<float>(i);
            top->Append(*Mesh::Box({0.0014f, 0.006f, 1.0f}), Pose({x, 0.5f, 0.0f}), Grey(0.74f));
        }
        return std::shared_ptr<const Mesh>(std::move(top));
    }();
    return mesh;
}

// ---- Box

constexpr float FLAP_THICKNESS = 0.012f;
constexpr float SIDE_FLAP_OPEN = 125.0f;  // degrees from shut
constexpr float BACK_FLAP_OPEN = 125.0f;
// The near flap folds right over and droops a little, so it never hides the inside from the camera.
constexpr float FRONT_FLAP_OPEN = 195.0f;
// The long flaps hinge a flap's thickness higher than the side flaps, so they close over them.
constexpr float LONG_HINGE_Y = BoxGeometry::SIZE.y + FLAP_THICKNESS;
// The side flaps fold during the first part of the close, the long flaps during the last.
constexpr float SIDE_FOLD_END = 0.55f;
constexpr float LONG_FOLD_START = 0.35f;

// The lit tape's colour, for the unlit ribbon that must match the finished strip.
const glm::vec4 TAPE_RIBBON_COLOR{1.0f, 0.88f, 0.64f, 0.75f};

// Corrugated card at phone size: faint bands a flute apart (a soft rise and fall of shade, so it never
// flickers), the inside a little darker than the printed outside, the cut edges
// darker still, and walls shaded down toward their foot, where the inside corner and the table meet.
constexpr float FLUTE_PITCH = 0.09f;     // box units from one flute to the next
constexpr float FLUTE_CONTRAST = 0.07f;  // how much darker the shade is between two flutes

struct CardShades {
    float outside = 1.0f;      // the printed face
    float inside = 0.86f;      // the face turned into the box
    float edge = 0.64f;        // the cut edges
    float outsideFoot = 1.0f;  // multiply the shade at the panel's lowest point, rising to 1 at its top
    float insideFoot = 1.0f;
    // The ends across the flutes are folds of the printed face (a wall's corners), not cut edges.
    bool foldedEnds = false;
};
constexpr CardShades WALL_SHADES{1.0f, 0.84f, 0.62f, 0.88f, 0.76f, true};
constexpr CardShades FLAP_SHADES{1.0f, 0.9f, 0.62f};
// The bottom, seen only from inside the box, sits deepest.
constexpr CardShades BOTTOM_SHADES{0.7f, 0.7f, 0.55f};

// Which faces of a piece the cameras see, and so carry the flutes (each band costs triangles, and the
// software renderer pays for every one): a flap both, the front wall its outside (sealed, the near face
// of the box), the other walls and the bottom their inside (open, looked into).
enum class CardSeen { Outside, Inside, Both };

// A piece of card: a unit cube mesh (its part's scale gives it `size`, in box units, so a default
// collider fits it), thin along `thinAxis`, printed on the side `outsideSign` of it, its flutes running
// along `fluteAxis` on the faces `seen`. Made once per kind of piece.
std::shared_ptr<const Mesh> CardPanel(const glm::vec3& size, int thinAxis, float outsideSign, int fluteAxis,
                                      const CardShades& shades, CardSeen seen) {
    using Key = std::tuple<float, float, float, int, float, int, const CardShades*, CardSeen>;
    static std::map<Key, std::shared_ptr<const Mesh>> made;
    const Key key{size.x, size.y, size.z, thinAxis, outsideSign, fluteAxis, &shades, seen};
    if (auto found = made.find(key); found != made.end()) return found->second;

    const int bandAxis = 3 - thinAxis - fluteAxis;
    // A cut at every half flute: the crests and the valleys between them.
    const int flutes = std::max(1, static_cast<int>(std::lround(size[bandAxis] / FLUTE_PITCH)));
    std::vector<float> cuts;
    for (int k = 1; k < 2 * flutes; ++k) cuts.push_back(static_cast<float>(k) / (2.0f * flutes) - 0.5f);
    auto paint = [=](const glm::vec3& point, const glm::vec3& normal) {
        float shade = shades.edge;
        float foot = 1.0f;
        const bool outside = point[thinAxis] * outsideSign > 0.0f;
        if (std::abs(normal[thinAxis]) > 0.5f) {
            shade = outside ? shades.outside : shades.inside;
            foot = outside ? shades.outsideFoot : shades.insideFoot;
            const long half = std::lround((point[bandAxis] + 0.5f) * 2.0f * static_cast<float>(flutes));
            if (half % 2 == 1) shade *= 1.0f - FLUTE_CONTRAST;
        } else if (shades.foldedEnds && std::abs(normal[bandAxis]) > 0.5f) {
            shade = shades.outside;
            foot = shades.outsideFoot;
        }
        return Grey(shade * (foot + (1.0f - foot) * (point.y + 0.5f)));
    };
    const int cutSides =
        seen == CardSeen::Both ? 0 : (seen == CardSeen::Outside ? 1 : -1) * (outsideSign > 0.0f ? 1 : -1);
    auto mesh = std::shared_ptr<const Mesh>(
        meshkit::Panel(glm::vec3(1.0f), thinAxis, bandAxis, cuts, paint, cutSides));
    made.emplace(key, mesh);
    return mesh;
}

GameObject* CardPart(Scene& scene, Transform& parent, std::string name, Material* material,
                     const glm::vec3& centre, const glm::vec3& size, std::shared_ptr<const Mesh> mesh) {
    MeshRenderer* renderer =
        AddPart(scene, parent, std::move(name), std::move(mesh), material, centre, glm::vec3(0.0f), size);
    return &renderer->gameObject();
}

// The finished tape: the strip a shade lighter inside a crisp, slightly darker edge on each side.
std::shared_ptr<const Mesh> TapeStripMesh() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        constexpr float EDGE = 0.07f;   // of the width, each side
        constexpr float SHARP = 0.01f;  // of the width: the step from edge to middle
        constexpr float EDGE_SHADE = 0.84f;
        const std::vector<float> cuts{-0.5f + EDGE, -0.5f + EDGE + SHARP, 0.5f - EDGE - SHARP, 0.5f - EDGE};
        auto paint = [](const glm::vec3& point, const glm::vec3&) {
            return Grey(std::abs(point.y) > 0.5f - EDGE - 0.5f * SHARP ? EDGE_SHADE : 1.0f);
        };
        // Length along x, width along y, thickness along z (the strip's up).
        return std::shared_ptr<const Mesh>(
            meshkit::Panel({1.0f, BoxGeometry::TAPE_WIDTH, 0.003f}, 2, 1, cuts, paint));
    }();
    return mesh;
}

// A hinge pivot with its panel below it; returns the panel. A flap is printed on its upper side (the
// outside once shut) and its flutes run from the hinge out.
GameObject* Flap(Scene& scene, Transform& box, std::string name, const glm::vec3& hinge,
                 const glm::vec3& panelCentre, const glm::vec3& panelSize, int fluteAxis) {
    GameObject* pivot = scene.CreateGameObject(std::move(name), &box);
    pivot->transform().SetLocalPosition(hinge);
    return CardPart(scene, pivot->transform(), "Panel", Mat(Surface::Cardboard), panelCentre, panelSize,
                    CardPanel(panelSize, 1, 1.0f, fluteAxis, FLAP_SHADES, CardSeen::Both));
}

void BuildTape(Scene& scene, BoxModel& box, float scale) {
    GameObject* tape = scene.CreateGameObject("Tape", &box.root->transform());
    tape->transform().SetLocalPosition(BoxGeometry::TAPE_START);
    constexpr float WIDTH = BoxGeometry::TAPE_WIDTH;
    constexpr float ROLL_RADIUS = 0.085f;
    const glm::vec3 rollCentre{0.0f, ROLL_RADIUS + 0.002f, 0.0f};
    box.tapeRollParts.push_back(AddPart(scene, tape->transform(), "Roll",
                                        Mesh::Cylinder(ROLL_RADIUS, WIDTH, 32), Mat(Surface::TapeRoll),
                                        rollCentre, {90.0f, 0.0f, 0.0f}));
    box.printParts.push_back(AddPart(scene, tape->transform(), "Core",
                                     Mesh::Cylinder(0.05f, WIDTH + 0.008f, 24), Mat(Surface::CardboardDark),
                                     rollCentre, {90.0f, 0.0f, 0.0f}));

    // The ribbon lies across its object's local z; turned -90 degrees about x that axis points up,
    // so the tape is laid flat on the box's top.
    GameObject* trailObject = scene.CreateGameObject("Tape Trail", &tape->transform());
    trailObject->transform().SetLocalPosition({0.0f, 0.002f, 0.0f});
    trailObject->transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto* trail = trailObject->AddComponent<TrailRenderer>();
    trail->SetAlignment(TrailRenderer::Alignment::TransformZ);
    trail->SetWidth(WIDTH * scale);  // world units
    trail->SetColor(TAPE_RIBBON_COLOR);
    trail->SetTime(3600.0f);  // seconds: the strip stays however slowly it is pulled
    trail->SetMinVertexDistance(0.01f * scale);

    // The finished strip reaches back from the trail's origin one unit along x: width along the
    // trail's y (the box's z), thickness along its z (the box's up).
    MeshRenderer* strip = AddPart(scene, trailObject->transform(), "Tape Strip", TapeStripMesh(),
                                  Mat(Surface::Tape), {-0.5f, 0.0f, 0.0f});
    strip->gameObject().SetActive(false);
    tape->SetActive(false);

    box.tape = &tape->transform();
    box.tapeTrail = trail;
    box.tapeStrip = &strip->transform();
    box.tapeStripRenderer = strip;
}

void BuildLabel(Scene& scene, BoxModel& box) {
    GameObject* label = scene.CreateGameObject("Label", &box.root->transform());
    label->transform().SetLocalPosition({0.3f, LONG_HINGE_Y + FLAP_THICKNESS + 0.0015f, 0.3f});
    label->transform().SetLocalEulerAngles({0.0f, -4.0f, 0.0f});
    AddPart(scene, label->transform(), "Paper", meshkit::RoundedSlab(0.36f, 0.2f, 0.003f, 0.02f),
            Mat(Surface::LabelPaper));
    auto print = std::make_shared<Mesh>();
    // Address lines on the left, a bar code on the right.
    const float lines[][2] = {{-0.085f, 0.16f}, {-0.105f, 0.12f}, {-0.095f, 0.14f}};
    for (int i = 0; i < 3; ++i) {
        print->Append(*Mesh::Box({lines[i][1], 0.002f, 0.018f}),
                      Pose({lines[i][0], 0.0025f, -0.05f + 0.045f * i}));
    }
    const float bars[] = {0.008f, 0.004f, 0.012f, 0.004f, 0.006f, 0.01f, 0.004f, 0.008f, 0.004f, 0.012f};
    float x = 0.05f;
    for (float width : bars) {
        print->Append(*Mesh::Box({width, 0.002f, 0.12f}), Pose({x + 0.5f * width, 0.0025f, 0.0f}));
        x += width + 0.006f;
    }
    AddPart(scene, label->transform(), "Print", print, Mat(Surface::Ink));
    label->SetActive(false);
    box.label = &label->transform();
}

// Printed on the front: a darker panel with two "this way up" arrows.
MeshRenderer* BuildPrint(Scene& scene, Transform& root) {
    auto mark = std::make_shared<Mesh>();
    for (float x : {-0.42f, -0.3f}) {
        mark->Append(*meshkit::Prism({{-0.04f, 0.0f}, {0.04f, 0.0f}, {0.0f, -0.06f}}, 0.003f),
                     Pose({x, 0.0f, -0.06f}));
        mark->Append(*Mesh::Box({0.024f, 0.003f, 0.07f}), Pose({x, 0.0f, 0.0f}));
    }
    mark->Append(*meshkit::RoundedSlab(0.42f, 0.16f, 0.003f, 0.04f), Pose({0.14f, 0.0f, -0.01f}));
    // Lying in x-z it is turned up onto the front face (+z), 0.3 up the wall.
    return AddPart(scene, root, "Print", mark, Mat(Surface::CardboardDark),
                   {0.0f, 0.32f, 0.5f * BoxGeometry::SIZE.z + 0.0016f}, {90.0f, 0.0f, 0.0f});
}

}  // namespace

TableModel BuildTableModel(Scene& scene) {
    TableModel table;
    table.root = scene.CreateGameObject("Table");
    Transform& root = table.root->transform();
    // The table only receives shadows: nothing lies below its top for it to shade.
    MeshRenderer* top = AddPart(scene, root, "Table Top", PlankTopMesh(), Mat(Surface::TableWood),
                                TABLE_TOP_CENTER, glm::vec3(0.0f), TABLE_TOP_SIZE);
    top->SetCastsShadows(false);
    table.top = &top->transform();

    // A rim just below the top's surface, so nothing on the table ever catches on it.
    const glm::vec3 half = 0.5f * TABLE_TOP_SIZE;
    constexpr float RIM = 0.12f;
    constexpr float RIM_HEIGHT = 0.34f;
    auto rim = std::make_shared<Mesh>();
    const float rimY = -0.01f - 0.5f * RIM_HEIGHT;
    rim->Append(*Mesh::Box({2.0f * half.x + 2.0f * RIM, RIM_HEIGHT, RIM}),
                Pose({0.0f, rimY, TABLE_TOP_CENTER.z + half.z + 0.5f * RIM}));
    rim->Append(*Mesh::Box({2.0f * half.x + 2.0f * RIM, RIM_HEIGHT, RIM}),
                Pose({0.0f, rimY, TABLE_TOP_CENTER.z - half.z - 0.5f * RIM}));
    for (float side : {-1.0f, 1.0f}) {
        rim->Append(*Mesh::Box({RIM, RIM_HEIGHT, 2.0f * half.z}),
                    Pose({side * (half.x + 0.5f * RIM), rimY, TABLE_TOP_CENTER.z}));
    }
    constexpr float LEG_HEIGHT = -0.25f - TABLE_FLOOR_Y;
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) {
            rim->Append(*Mesh::Box({0.3f, LEG_HEIGHT, 0.3f}),
                        Pose({x * (half.x - 0.3f), -0.25f - 0.5f * LEG_HEIGHT,
                              TABLE_TOP_CENTER.z + z * (half.z - 0.3f)}),
                        Grey(0.85f));
        }
    }
    // Below the top, so outside the shadow map's box: it neither casts nor receives.
    MeshRenderer* frame = AddPart(scene, root, "Table Frame", rim, Mat(Surface::TableEdge));
    frame->SetCastsShadows(false);
    frame->SetReceivesShadows(false);
    return table;
}

BoxModel BuildBoxModel(Scene& scene, float scale) {
    BoxModel box;
    box.root = scene.CreateGameObject("Gift Box");
    box.root->transform().SetLocalScale(glm::vec3(scale));
    Transform& root = box.root->transform();
    const glm::vec3 size = BoxGeometry::SIZE;
    constexpr float T = BoxGeometry::WALL_THICKNESS;
    const float wallY = 0.5f * size.y;

    // Each wall is printed on its outer side, its flutes upright; the bottom's run front to back.
    auto wall = [&](BoxWall which, const char* name, const glm::vec3& centre, const glm::vec3& extent,
                    int thinAxis, float outsideSign, int fluteAxis, const CardShades& shades, CardSeen seen) {
        GameObject* part = CardPart(scene, root, name, Mat(Surface::Cardboard), centre, extent,
                                    CardPanel(extent, thinAxis, outsideSign, fluteAxis, shades, seen));
        box.walls[static_cast<size_t>(which)] = &part->transform();
        box.cardParts.push_back(part->GetComponent<MeshRenderer>());
    };
    wall(BoxWall::Bottom, "Bottom", {0.0f, 0.5f * T, 0.0f}, {size.x, T, size.z}, 1, -1.0f, 2, BOTTOM_SHADES,
         CardSeen::Inside);
    wall(BoxWall::Left, "Wall Left", {-0.5f * size.x + 0.5f * T, wallY, 0.0f}, {T, size.y, size.z}, 0, -1.0f,
         1, WALL_SHADES, CardSeen::Inside);
    wall(BoxWall::Right, "Wall Right", {0.5f * size.x - 0.5f * T, wallY, 0.0f}, {T, size.y, size.z}, 0, 1.0f,
         1, WALL_SHADES, CardSeen::Inside);
    wall(BoxWall::Back, "Wall Back", {0.0f, wallY, -0.5f * size.z + 0.5f * T}, {size.x - 2.0f * T, size.y, T},
         2, -1.0f, 1, WALL_SHADES, CardSeen::Inside);
    wall(BoxWall::Front, "Wall Front", {0.0f, wallY, 0.5f * size.z - 0.5f * T},
         {size.x - 2.0f * T, size.y, T}, 2, 1.0f, 1, WALL_SHADES, CardSeen::Outside);

    // The long flaps hinge a flap's thickness above the walls; the card between fills that gap, so no
    // sliver of the table shows through under the open back flap.
    auto hinges = std::make_shared<Mesh>();
    for (float side : {-1.0f, 1.0f}) {
        hinges->Append(*Mesh::Box({size.x, FLAP_THICKNESS, T}),
                       Pose({0.0f, size.y + 0.5f * FLAP_THICKNESS, side * (0.5f * size.z - 0.5f * T)}),
                       Grey(FLAP_SHADES.edge));
    }
    box.cardParts.push_back(AddPart(scene, root, "Hinges", hinges, Mat(Surface::Cardboard)));
    box.printParts.push_back(BuildPrint(scene, root));

    const float sideDepth = size.z - 2.0f * T;
    const float longReach = BoxGeometry::LONG_FLAP_REACH;
    const float sideReach = BoxGeometry::SIDE_FLAP_REACH;
    auto flap = [&](BoxFlap which, const char* name, const glm::vec3& hinge, const glm::vec3& panelCentre,
                    const glm::vec3& panelSize, int fluteAxis) {
        GameObject* part = Flap(scene, root, name, hinge, panelCentre, panelSize, fluteAxis);
        Transform& panel = part->transform();
        box.cardParts.push_back(part->GetComponent<MeshRenderer>());
        box.flapPanels[static_cast<size_t>(which)] = &panel;
        box.flaps[static_cast<size_t>(which)] = panel.Parent();
    };
    flap(BoxFlap::Left, "Flap Left", {-0.5f * size.x, size.y, 0.0f},
         {0.5f * sideReach, 0.5f * FLAP_THICKNESS, 0.0f}, {sideReach, FLAP_THICKNESS, sideDepth}, 0);
    flap(BoxFlap::Right, "Flap Right", {0.5f * size.x, size.y, 0.0f},
         {-0.5f * sideReach, 0.5f * FLAP_THICKNESS, 0.0f}, {sideReach, FLAP_THICKNESS, sideDepth}, 0);
    flap(BoxFlap::Back, "Flap Back", {0.0f, LONG_HINGE_Y, -0.5f * size.z},
         {0.0f, 0.5f * FLAP_THICKNESS, 0.5f * longReach}, {size.x, FLAP_THICKNESS, longReach}, 2);
    flap(BoxFlap::Front, "Flap Front", {0.0f, LONG_HINGE_Y, 0.5f * size.z},
         {0.0f, 0.5f * FLAP_THICKNESS, -0.5f * longReach}, {size.x, FLAP_THICKNESS, longReach}, 2);
    PoseBoxFlaps(box, 0.0f);

    BuildTape(scene, box, scale);
    BuildLabel(scene, box);
    return box;
}

std::vector<GameObject*> BuildBoxPattern(Scene& scene, const BoxModel& box, BoxPattern pattern,
                                         Material* material) {
    std::vector<GameObject*> pieces;
    if (pattern == BoxPattern::None || material == nullptr) return pieces;
    // Just off the card, under the print, the label and the tape, which lie further out.
    constexpr float LIFT = 0.0008f;
    if (const Transform* front = box.walls[static_cast<size_t>(BoxWall::Front)]) {
        const glm::vec3 centre = front->LocalPosition();
        const glm::vec3 size = front->LocalScale();
        // Lying in x-z it is turned up onto the wall's outside (+z).
        MeshRenderer* piece =
            AddPart(scene, box.root->transform(), "Pattern Front", BoxPatternMesh(pattern, {size.x, size.y}),
                    material, centre + glm::vec3(0.0f, 0.0f, 0.5f * size.z + LIFT), {90.0f, 0.0f, 0.0f});
        pieces.push_back(&piece->gameObject());
    }
    for (size_t i = 0; i < box.flaps.size(); ++i) {
        Transform* pivot = box.flaps[i];
        const Transform* panel = box.flapPanels[i];
        if (pivot == nullptr || panel == nullptr) continue;
        const glm::vec3 centre = panel->LocalPosition();
        const glm::vec3 size = panel->LocalScale();
        MeshRenderer* piece = AddPart(scene, *pivot, "Pattern", BoxPatternMesh(pattern, {size.x, size.z}),
                                      material, centre + glm::vec3(0.0f, 0.5f * size.y + LIFT, 0.0f));
        pieces.push_back(&piece->gameObject());
    }
    for (GameObject* piece : pieces) {
        // Printed ink: it takes the card's shadows but casts none of its own.
        piece->GetComponent<MeshRenderer>()->SetCastsShadows(false);
        piece->SetActive(false);
    }
    return pieces;
}

void PoseBoxFlaps(const BoxModel& box, float closed) {
    const float side = 1.0f - SmoothStep(closed / SIDE_FOLD_END);
    const float along = 1.0f - SmoothStep((closed - LONG_FOLD_START) / (1.0f - LONG_FOLD_START));
    auto set = [&](BoxFlap flap, const glm::vec3& euler) {
        if (Transform* pivot = box.flaps[static_cast<size_t>(flap)]) pivot->SetLocalEulerAngles(euler);
    };
    set(BoxFlap::Left, {0.0f, 0.0f, SIDE_FLAP_OPEN * side});
    set(BoxFlap::Right, {0.0f, 0.0f, -SIDE_FLAP_OPEN * side});
    set(BoxFlap::Back, {-BACK_FLAP_OPEN * along, 0.0f, 0.0f});
    set(BoxFlap::Front, {FRONT_FLAP_OPEN * along, 0.0f, 0.0f});
}

Animator* AddBoxCloseAnimation(const BoxModel& box, std::function<void()> onClosed) {
    // The poses reach the flaps through weak references: a flap destroyed on its own is skipped.
    std::array<Ref<Transform>, 4> flaps;
    for (size_t i = 0; i < flaps.size(); ++i) flaps[i] = Ref<Transform>(box.flaps[i]);
    auto pose = [flaps](float closed) {
        BoxModel live;
        for (size_t i = 0; i < flaps.size(); ++i) live.flaps[i] = flaps[i].Get();
        PoseBoxFlaps(live, closed);
    };
    auto* animator = box.root->AddComponent<Animator>();
    animator->AddState(
        BOX_OPEN_STATE, 1.0f, [pose](float) { pose(0.0f); }, true);
    animator->AddState(BOX_CLOSE_STATE, BOX_CLOSE_SECONDS, pose);
    animator->AddTriggerTransition(BOX_OPEN_STATE, BOX_CLOSE_STATE, BoxGeometry::CLOSE_TRIGGER);
    if (onClosed) animator->AddEvent(BOX_CLOSE_STATE, 1.0f, std::move(onClosed));
    return animator;
}

MoneyModel BuildMoneyModel(Scene& scene) {
    static const std::shared_ptr<const Mesh> notes = [] {
        auto mesh = std::make_shared<Mesh>();
        const auto note = meshkit::RoundedSlab(0.3f, 0.15f, 0.012f, 0.012f, 3);
        const float yaw[] = {-5.0f, 4.0f, 0.0f};
        for (int i = 0; i < 3; ++i) {
            mesh->Append(*note,
                         Pose({0.0f, 0.006f + 0.013f * static_cast<float>(i), 0.0f}, {0.0f, yaw[i], 0.0f}),
                         Grey(i == 2 ? 1.0f : 0.9f));
        }
        // Print on the top note: an oval portrait frame and the corner numbers.
        const float top = 0.006f + 0.026f + 0.0065f;
        mesh->Append(*meshkit::RoundedSlab(0.085f, 0.085f, 0.002f, 0.0425f, 6),
                     Pose({0.0f, top, 0.0f}, {}, {1.3f, 1.0f, 1.0f}), Grey(0.68f));
        for (float x : {-0.115f, 0.115f}) {
            for (float z : {-0.045f, 0.045f}) {
                mesh->Append(*Mesh::Cylinder(0.014f, 0.002f, 12), Pose({x, top, z}), Grey(0.7f));
            }
        }
        return std::shared_ptr<const Mesh>(std::move(mesh));
    }();
    MoneyModel money;
    money.root = scene.CreateGameObject("Money");
    // The stack's bounds centred on the root: notes from y 0 to 0.0385, the band a little wider.
    constexpr float BAND_HEIGHT = 0.046f;
    const glm::vec3 centre{0.0f, 0.0195f, 0.0f};
    AddPart(scene, money.root->transform(), "Notes", notes, Mat(Surface::MoneyGreen), -centre);
    AddPart(scene, money.root->transform(), "Band", Mesh::Box({0.07f, BAND_HEIGHT, 0.158f}),
            Mat(Surface::MoneyBand), glm::vec3(0.0f));
    glm::vec3 min(0.0f);
    glm::vec3 max(0.0f);
    meshkit::LocalBounds(*money.root, min, max);
    money.colliderSize = glm::max(glm::abs(min), glm::abs(max)) * 2.0f;
    return money;
}

GameObject* BuildHandModel(Scene& scene) {
    GameObject* hand = scene.CreateGameObject("Tutorial Hand");
    GameObject* picture = scene.CreateGameObject("Picture", &hand->transform());
    picture->transform().SetLocalPosition(glm::vec3(0.5f * (HAND_PICTURE_MIN + HAND_PICTURE_MAX), 0.0f));
    auto* renderer = picture->AddComponent<SpriteRenderer>();
    renderer->SetSprite(HandPicture().get());
    renderer->SetSize(HAND_PICTURE_MAX - HAND_PICTURE_MIN);
    return hand;
}
