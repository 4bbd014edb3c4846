#pragma once
// Fixture for the packing phase: a small table scene built in the test, as the scene editor would lay
// it out. Services (Managers with a level loaded from a test level file, GameManager, ObjectManager,
// CanvasManager with a money counter, ParticleManager with a spark and a glow), a top-down main camera
// over a table on the layer "Table", an orthographic UI camera far away, a DragController, and the
// product manager with its spawn point and the box below it (Animator with a "Close" clip that calls
// BoxClosed at its end, tape head with a trail and a finished strip, label, trigger).
//
// Products come from per-kind templates with distinct prices (PRICE_*); the money template has a
// body and a collider. The fixture records GameFail, GameWin, SetMoney, OrderComplated and
// GiveTheMoney with the game time at which they were raised.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/frame/ActionManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/LevelManager.h"
#include "game/frame/Managers.h"
#include "game/pools/ParticleManager.h"
#include "game/production/PrefabManager.h"
#include "game/screen/CanvasManager.h"
#include "game/table/Box.h"
#include "game/table/BoxGeometry.h"
#include "game/table/BoxTrigger.h"
#include "game/table/DragController.h"
#include "game/table/GameProduct.h"
#include "game/table/Money.h"
#include "game/table/ObjectManager.h"
#include "game/table/ProductManager.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Pointer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Label.h"
#include "tests/support/GameTest.h"

class TableScene : public GameTest {
protected:
    static constexpr float PRICE_NAIL_POLISH = 1.25f;
    static constexpr float PRICE_RING = 2.5f;
    static constexpr float PRICE_LIPSTICK = 0.1f;
    static constexpr float PRODUCT_SIZE = 0.3f;  // world units, lying on the table
    static constexpr float CLOSE_CLIP_SECONDS = 0.5f;
    inline static const glm::vec3 SPAWN{0.0f, 0.3f, 0.0f};
    inline static const glm::vec3 BOX_POSITION{3.0f, 0.0f, 0.0f};

    struct Raise {
        float time = 0.0f;
        float amount = 0.0f;  // SetMoney only
    };

    void SetUp() override {
        GameTest::SetUp();
        Random::InitState(12345);
        Pointer::Reset();
        RegisterTemplates();
    }

    // An order as a level file holds it.
    static nlohmann::json Order(const char* color, const char* kind, int count) {
        return {{"colorType", color}, {"productType", kind}, {"orderCount", count}};
    }

    // Writes Level 1 with `orders`, builds the scene and runs its first frame.
    void BuildTable(const nlohmann::json& orders) {
        WriteLevel(1, orders);
        {
            Scene::BuildScope build(SceneManager::ActiveScene());
            BuildServices();
            BuildCameras();
            BuildWorld();
        }
        game->GameFail += [this] { fails.push_back({Time::time(), 0.0f}); };
        game->GameWin += [this] { wins.push_back({Time::time(), 0.0f}); };
        ActionManager::SetMoney += [this](float amount) { payouts.push_back({Time::time(), amount}); };
        ActionManager::OrderComplated += [this] { orderComplated.push_back({Time::time(), 0.0f}); };
        ActionManager::GiveTheMoney += [this] { moneyGiven.push_back({Time::time(), 0.0f}); };
        Engine::Frame(FRAME);
    }

    Material& MaterialFor(LevelOrderColorType color) { return materials_[static_cast<int>(color)]; }

    // A pick on the production panel, as a chooser raises it; returns the new product.
    GameProduct* Pick(ProductType kind, LevelOrderColorType color) {
        ActionManager::ProductChoised.Invoke(kind, color, &MaterialFor(color));
        return manager->Products().empty() ? nullptr : manager->Products().back().Get();
    }

    // The end of picking: the box grows into view; waits until it has grown.
    void OpenBox() {
        ActionManager::ProductChoisingComplated.Invoke();
        RunSeconds(0.4f);
    }

    // Places a free product above the box trigger and lets it fall in.
    void DropIntoBox(GameProduct& product, float zOffset = 0.0f) {
        product.transform().SetPosition(BOX_POSITION + glm::vec3(0.0f, 1.6f, zOffset));
        RunSeconds(1.0f);
    }

    // The pixel under a world point, as the main camera sees it.
    glm::vec2 ScreenOf(const glm::vec3& world) const { return glm::vec2(mainCam->WorldToScreenPoint(world)); }

    bool BoxIsClosing() const { return animator->IsInState("Close"); }

    // The box is closed once the close clip has played (its end event calls BoxClosed).
    void CloseBoxThroughAnimation() {
        box->Close();
        RunSeconds(CLOSE_CLIP_SECONDS + 0.05f);
    }

    ProductManager* manager = nullptr;
    Box* box = nullptr;
    BoxTrigger* trigger = nullptr;
    Animator* animator = nullptr;
    Transform* tapeHead = nullptr;
    Transform* label = nullptr;
    TrailRenderer* trail = nullptr;
    Transform* strip = nullptr;
    Transform* spawnPoint = nullptr;
    Transform* moneyArea = nullptr;
    Camera* mainCam = nullptr;
    Camera* orthoCam = nullptr;
    GameManager* game = nullptr;
    ParticleManager* particles = nullptr;
    CanvasManager* canvas = nullptr;
    DragController* drag = nullptr;

    std::vector<Raise> fails;
    std::vector<Raise> wins;
    std::vector<Raise> payouts;
    std::vector<Raise> orderComplated;
    std::vector<Raise> moneyGiven;

private:
    static void RegisterProduct(const std::string& name, float price) {
        ObjectTemplate::Register(name, [price](Scene& scene) {
            GameObject* root = scene.CreateGameObject("Product");
            auto* product = root->AddComponent<GameProduct>();
            product->price = price;
            product->onTableScale = glm::vec3(PRODUCT_SIZE);
            root->AddComponent<BoxCollider>();
            GameObject* mesh = scene.CreateGameObject("Mesh", &root->transform());
            mesh->AddComponent<MeshRenderer>();
            // Templates may come in on any layer; the table wants them on "Default".
            mesh->SetLayer(Layers::NameToLayer("Props"));
            return root;
        });
    }

    static void RegisterTemplates() {
        RegisterProduct("Table Test NailPolish", PRICE_NAIL_POLISH);
        RegisterProduct("Table Test Ring", PRICE_RING);
        RegisterProduct("Table Test Lipstick", PRICE_LIPSTICK);
        ObjectTemplate::Register("Table Test Money", [](Scene& scene) {
            GameObject* root = scene.CreateGameObject("Money");
            root->AddComponent<Money>();
            root->AddComponent<BoxCollider>()->SetSize({0.4f, 0.1f, 0.25f});
            root->AddComponent<Rigidbody>();
            return root;
        });
        ObjectTemplate::Register("Table Test Spark",
                                 [](Scene& scene) { return scene.CreateGameObject("Spark"); });
        ObjectTemplate::Register("Table Test Glow",
                                 [](Scene& scene) { return scene.CreateGameObject("Glow"); });
    }

    void BuildServices() {
        prefabs_.productPrefabs = {
            {ProductType::NailPolish, ObjectTemplate("Table Test NailPolish")},
            {ProductType::Ring, ObjectTemplate("Table Test Ring")},
            {ProductType::Lipstick, ObjectTemplate("Table Test Lipstick")},
        };
        prefabs_.moneyPrefab = ObjectTemplate("Table Test Money");

        GameObject* services = GameObject::Create("Managers");
        auto* managers = services->AddComponent<Managers>();
        managers->levelManager = &levels_;
        managers->prefabManger = &prefabs_;
        game = services->AddComponent<GameManager>();

        GameObject* pool = GameObject::Create("Particles");
        particles = pool->AddComponent<ParticleManager>();
        particles->pooledParticles = {
            {ParticleType::ObjectChoised, 1, {ObjectTemplate("Table Test Spark")}},
            {ParticleType::ProductsOnTable, 1, {ObjectTemplate("Table Test Glow")}},
        };
    }

    void BuildCameras() {
        GameObject* eye = GameObject::Create("Main Camera");
        eye->transform().SetPosition({1.5f, 10.0f, 0.5f});
        eye->transform().SetEulerAngles({270.0f, 0.0f, 0.0f});  // straight down, screen-right = +x
        mainCam = eye->AddComponent<Camera>();
        mainCam->SetIsMain(true);
        mainCam->SetCullingMask(Layers::ALL & ~(1u << Layers::UI));

        // The UI world lies far from the table, so the two never meet in physics.
        GameObject* uiEye = GameObject::Create("UI Camera");
        uiEye->transform().SetPosition({100.0f, 0.0f, 10.0f});
        orthoCam = uiEye->AddComponent<Camera>();
        orthoCam->SetOrthographic(true);
        orthoCam->SetOrthographicSize(5.0f);
        orthoCam->SetCullingMask(1u << Layers::UI);
        orthoCam->SetDepth(1.0f);
        auto* objects = uiEye->AddComponent<ObjectManager>();
        objects->orthoCamera = orthoCam;

        GameObject* hud = GameObject::Create("Canvas");
        hud->transform().SetPosition({100.0f, 0.0f, 0.0f});
        GameObject* area = GameObject::Create("Money Area", &hud->transform());
        area->transform().SetPosition({102.0f, 4.0f, 0.0f});
        moneyArea = &area->transform();
        GameObject* text = GameObject::Create("Money Text", &area->transform());
        canvas = hud->AddComponent<CanvasManager>();
        canvas->moneyText = text->AddComponent<Label>();
    }

    void BuildWorld() {
        GameObject* table = GameObject::Create("Table");
        table->SetLayer(Layers::NameToLayer("Table"));
        table->transform().SetPosition({0.0f, -0.5f, 0.0f});
        table->AddComponent<BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});

        GameObject* dragging = GameObject::Create("Drag Controller");
        drag = dragging->AddComponent<DragController>();
        drag->layerMask = Layers::Mask("Table");

        GameObject* root = GameObject::Create("Product Manager");
        manager = root->AddComponent<ProductManager>();
        GameObject* spawn = GameObject::Create("Spawn Point", &root->transform());
        spawn->transform().SetPosition(SPAWN);
        spawnPoint = &spawn->transform();
        manager->spawnPoint = spawnPoint;

        GameObject* boxObject = GameObject::Create("Box", &root->transform());
        boxObject->transform().SetPosition(BOX_POSITION);
        animator = boxObject->AddComponent<Animator>();
        box = boxObject->AddComponent<Box>();
        manager->box = box;
        animator->AddState("Open", 0.3f);
        animator->AddState("Close", CLOSE_CLIP_SECONDS);
        animator->AddTriggerTransition(Animator::ANY_STATE, "Close", BoxGeometry::CLOSE_TRIGGER);
        animator->AddEvent("Close", 1.0f, [ref = Ref<Box>(box)] {
            if (ref) ref->BoxClosed();
        });

        GameObject* head = GameObject::Create("Tape", &boxObject->transform());
        head->transform().SetLocalPosition(BoxGeometry::TAPE_START);
        tapeHead = &head->transform();
        box->tape = tapeHead;
        GameObject* trailObject = GameObject::Create("Tape Trail", &head->transform());
        trail = trailObject->AddComponent<TrailRenderer>();
        GameObject* finished = GameObject::Create("Finished Strip", &trailObject->transform());
        finished->SetActive(false);
        strip = &finished->transform();
        GameObject* sticker = GameObject::Create("Label", &boxObject->transform());
        label = &sticker->transform();
        box->label = label;

        GameObject* inside = GameObject::Create("Box Trigger", &boxObject->transform());
        auto* collider = inside->AddComponent<BoxCollider>();
        collider->SetIsTrigger(true);
        collider->SetCenter({0.0f, 0.5f, 0.0f});
        collider->SetSize({1.2f, 1.0f, 1.2f});
        trigger = inside->AddComponent<BoxTrigger>();
    }

    LevelManager levels_;
    PrefabManager prefabs_;
    std::vector<Material> materials_{
        Material("Blue", {0.2f, 0.4f, 1.0f, 1.0f}),
        Material("Green", {0.2f, 0.8f, 0.3f, 1.0f}),
        Material("Orange", {1.0f, 0.5f, 0.1f, 1.0f}),
        Material("Yellow", {1.0f, 0.9f, 0.2f, 1.0f}),
    };
};
