#include <array>

#include "content/BoxStyleRows.h"
#include "content/MainSceneParts.h"
#include "content/look/BoxStyleLooks.h"
#include "content/look/FeedbackMarks.h"
#include "content/look/Look.h"
#include "game/table/Box.h"
#include "game/table/BoxBlindSpots.h"
#include "game/table/BoxGeometry.h"
#include "game/table/BoxLook.h"
#include "game/table/BoxTrigger.h"
#include "game/table/DragController.h"
#include "game/table/Dragable.h"
#include "game/table/ProductManager.h"
#include "game/table/TableEdge.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace {
// Where the box waits for the products (its swipe runs along world x there) and where picks land.
const glm::vec3 BOX_POSITION{0.0f, 0.0f, -2.5f};
// Picks appear just above the table: a product still growing from zero size must not fall far.
const glm::vec3 SPAWN_POSITION{0.0f, 0.3f, -0.5f};
// Big enough for a level's products side by side.
constexpr float BOX_SCALE = 1.5f;
// The box's measures, in its own units.
constexpr glm::vec3 BOX_SIZE = BoxGeometry::SIZE;
constexpr float BOX_WALL_THICKNESS = BoxGeometry::WALL_THICKNESS;
// In the box's own units: the whole inside, from the top of the bottom to the rim. A product counts
// once it rests with its centre in there, on the bottom or on other products.
const glm::vec3 TRIGGER_CENTER{0.0f, 0.5f * (BOX_WALL_THICKNESS + BOX_SIZE.y), 0.0f};
const glm::vec3 TRIGGER_SIZE{BOX_SIZE.x - 2.0f * BOX_WALL_THICKNESS, BOX_SIZE.y - BOX_WALL_THICKNESS,
                             BOX_SIZE.z - 2.0f * BOX_WALL_THICKNESS};
// Where a product hidden by the box comes back to, in the box's own units: on the table in front of
// the drooping front flap, clear of it by about a product's half size, at the height a held product
// hovers; within the box's width; carried there well above the open flaps.
constexpr float PRODUCT_CLEARANCE = 0.25f;
const glm::vec3 RETURN_PLACE{0.0f, Dragable::HOLD_HEIGHT / BOX_SCALE,
                             0.5f * BOX_SIZE.z + BoxGeometry::LONG_FLAP_REACH + PRODUCT_CLEARANCE};
constexpr float RETURN_HALF_WIDTH = 0.5f * BOX_SIZE.x - PRODUCT_CLEARANCE;
constexpr float CARRY_HEIGHT = BOX_SIZE.y + BoxGeometry::SIDE_FLAP_REACH + PRODUCT_CLEARANCE;

// What a pattern is printed on, held weakly until the style is worn.
struct PatternParts {
    Ref<GameObject> root;
    Ref<Transform> front;
    std::array<Ref<Transform>, 4> flaps;
    std::array<Ref<Transform>, 4> flapPanels;
};
PatternParts BoxPatternParts(const BoxModel& model) {
    PatternParts parts;
    parts.root = model.root;
    parts.front = model.walls[static_cast<size_t>(BoxWall::Front)];
    for (size_t i = 0; i < parts.flaps.size(); ++i) {
        parts.flaps[i] = model.flaps[i];
        parts.flapPanels[i] = model.flapPanels[i];
    }
    return parts;
}

// The box styles of the win panel; a style's pattern is printed on the box when it is worn.
void AddBoxLook(const BoxModel& model) {
    BoxLook* look = model.root->AddComponent<BoxLook>();
    for (MeshRenderer* part : model.cardParts) look->cardParts.emplace_back(part);
    for (MeshRenderer* part : model.printParts) look->printParts.emplace_back(part);
    for (MeshRenderer* part : model.tapeRollParts) look->tapeRollParts.emplace_back(part);
    look->tapeParts.emplace_back(model.tapeStripRenderer);
    look->ribbon = model.tapeTrail;
    for (size_t i = 0; i < BoxStyleRows::COUNT; ++i) {
        const BoxStyleRow& row = BoxStyleRows::ROWS[i];
        const BoxStyleMaterials materials = StyleMaterials(i);
        BoxLook::Style style;
        style.card = materials.card;
        style.print = materials.print;
        style.tape = materials.tape;
        style.tapeRoll = materials.tapeRoll;
        style.ribbonColor = model.tapeTrail ? model.tapeTrail->StartColor() : glm::vec4(1.0f);
        if (i > 0)
            style.ribbonColor = glm::vec4(glm::min(glm::vec3(row.tape) * 1.08f, glm::vec3(1.0f)), row.tape.a);
        style.tapeStripMesh = row.stripedTape ? StripedTapeMesh() : model.tapeStripRenderer->GetMesh();
        if (row.pattern != BoxPattern::None) {
            style.buildPattern = [parts = BoxPatternParts(model), pattern = row.pattern,
                                  material = materials.pattern]() -> std::vector<GameObject*> {
                // The pieces lie on the box's parts, which live as long as the box and its look.
                if (!parts.root) return {};
                BoxModel live;
                live.root = parts.root.Get();
                live.walls[static_cast<size_t>(BoxWall::Front)] = parts.front.Get();
                for (size_t i = 0; i < live.flaps.size(); ++i) {
                    live.flaps[i] = parts.flaps[i].Get();
                    live.flapPanels[i] = parts.flapPanels[i].Get();
                }
                return BuildBoxPattern(live.root->scene(), live, pattern, material);
            };
        }
        look->styles.push_back(std::move(style));
    }
}
}  // namespace

MainScene::Table MainScene::BuildTable(Scene& scene) {
    TableModel table = BuildTableModel(scene);
    // The room is made after the table, so it is drawn after it: the floor under the table then fails
    // the depth test at once instead of being shaded and painted over (on a software renderer, a
    // third of the frame).
    BuildRoomModel(scene);
    table.top->gameObject().SetLayer(Layers::NameToLayer(TABLE_LAYER));
    table.top->gameObject().AddComponent<BoxCollider>();
    table.root->AddComponent<TableEdge>();

    GameObject* managerObject = scene.CreateGameObject("Product Manager");
    ProductManager* manager = managerObject->AddComponent<ProductManager>();
    GameObject* spawn = scene.CreateGameObject("Spawn Point", &managerObject->transform());
    spawn->transform().SetPosition(SPAWN_POSITION);
    manager->spawnPoint = &spawn->transform();

    BoxModel model = BuildBoxModel(scene, BOX_SCALE);
    model.root->SetName("Box");
    model.root->transform().SetParent(&managerObject->transform(), false);
    model.root->transform().SetLocalPosition(BOX_POSITION);
    for (Transform* wall : model.walls) wall->gameObject().AddComponent<BoxCollider>();
    // Solid like the walls: a press or a look through an open flap stops at it, as it does for the eye.
    for (Transform* flap : model.flapPanels) flap->gameObject().AddComponent<BoxCollider>();
    GameObject* triggerObject = scene.CreateGameObject("Box Trigger", &model.root->transform());
    BoxCollider* trigger = triggerObject->AddComponent<BoxCollider>();
    trigger->SetCenter(TRIGGER_CENTER);
    trigger->SetSize(TRIGGER_SIZE);
    trigger->SetIsTrigger(true);
    triggerObject->AddComponent<BoxTrigger>();

    BoxBlindSpots* blindSpots = model.root->AddComponent<BoxBlindSpots>();
    blindSpots->returnPlace = RETURN_PLACE;
    blindSpots->returnHalfWidth = RETURN_HALF_WIDTH;
    blindSpots->carryHeight = CARRY_HEIGHT;

    AddBoxLook(model);
    Box* box = model.root->AddComponent<Box>();
    box->tape = model.tape;
    box->label = model.label;
    GameObject* arrow = BuildSwipeArrow(scene);
    arrow->transform().SetParent(&model.root->transform(), false);
    // Just over the closed flaps, across the middle, where the tape runs.
    arrow->transform().SetLocalPosition(BoxGeometry::TAPE_START + glm::vec3(0.0f, 0.15f, 0.0f));
    arrow->transform().SetLocalScale(glm::vec3(1.0f / BOX_SCALE));
    box->swipeArrow = &arrow->transform();
    Ref<Box> boxRef(box);
    AddBoxCloseAnimation(model, [boxRef] {
        if (boxRef) boxRef->BoxClosed();
    });
    manager->box = box;

    GameObject* drag = scene.CreateGameObject("Drag Controller");
    drag->AddComponent<DragController>()->layerMask = Layers::Mask(TABLE_LAYER);
    return {box, &spawn->transform()};
}
