#include "content/MainSceneParts.h"
#include "content/look/Look.h"
#include "game/table/Box.h"
#include "game/table/BoxTrigger.h"
#include "game/table/DragController.h"
#include "game/table/ProductManager.h"
#include "game/table/TableEdge.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"

namespace {
// Where the box waits for the products (its swipe runs along world x there) and where picks land.
const glm::vec3 BOX_POSITION{0.0f, 0.0f, -2.5f};
// Picks appear just above the table: a product still growing from zero size must not fall far.
const glm::vec3 SPAWN_POSITION{0.0f, 0.3f, -0.5f};
// Big enough for a level's products side by side: a product that lands on another stays above the
// trigger and would never be counted.
constexpr float BOX_SCALE = 1.5f;
// In the box's own units. The trigger lies low: a product carried over it at hover height (0.35, the
// thickest product's underside at 0.185) must not touch it, or it could never be counted (it only
// counts by entering while free).
const glm::vec3 TRIGGER_CENTER{0.0f, 0.07f, 0.0f};
const glm::vec3 TRIGGER_SIZE{1.15f, 0.08f, 0.85f};
}  // namespace

MainScene::Table MainScene::BuildTable(Scene& scene) {
    TableModel table = BuildTableModel(scene);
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
    GameObject* triggerObject = scene.CreateGameObject("Box Trigger", &model.root->transform());
    BoxCollider* trigger = triggerObject->AddComponent<BoxCollider>();
    trigger->SetCenter(TRIGGER_CENTER);
    trigger->SetSize(TRIGGER_SIZE);
    trigger->SetIsTrigger(true);
    triggerObject->AddComponent<BoxTrigger>();

    Box* box = model.root->AddComponent<Box>();
    box->tape = model.tape;
    box->label = model.label;
    Ref<Box> boxRef(box);
    AddBoxCloseAnimation(model, [boxRef] {
        if (boxRef) boxRef->BoxClosed();
    });
    manager->box = box;

    GameObject* drag = scene.CreateGameObject("Drag Controller");
    drag->AddComponent<DragController>()->layerMask = Layers::Mask(TABLE_LAYER);
    return {box, &spawn->transform()};
}
