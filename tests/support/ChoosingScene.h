/*
 * Building goes through the scene manager: Register stores a factory under the name "Choosing",
 * Load asks for that name and runs a frame, and the factory calls Build, which creates the objects
 * and wires their components to each other. Build also leaves pointers to the main components in
 * public members, so a test acts on them directly once Load has returned. The constructor fills
 * the product and material catalogs beforehand, and each Build lends the same catalogs to the new
 * scene. WaitForThePanel comes after Load, since it reads the canvas that Build sets.
 */
#pragma once
// A compact scene with the choosing phase's real components, built in code so tests control every
// setting: the registry with catalogs, the game flow, the data manager, the HUD with its labels and
// panels, the product manager, the production panel with one group and one tab per listed kind (the
// first `freeTabs` tabs free, the others locked at `price`), the undo button outside the panel, and
// the order list. With style prices, also the styles row of the win panel with its shop (one swatch
// a style, the plain box first) and a box whose card BoxLook dresses (one material a style, the
// pattern one object a style).
#include <memory>
#include <string>
#include <vector>

#include "game/frame/GameManager.h"
#include "game/frame/LevelManager.h"
#include "game/frame/Managers.h"
#include "game/persistence/DataManager.h"
#include "game/production/MaterialManager.h"
#include "game/production/PrefabManager.h"
#include "game/production/ProductChoiser.h"
#include "game/production/ProductionChoiseManager.h"
#include "game/production/ProductsActiveButton.h"
#include "game/production/ProductsGroup.h"
#include "game/production/TextTypewriter.h"
#include "game/production/UndoButton.h"
#include "game/screen/CanvasManager.h"
#include "game/screen/StyleShop.h"
#include "game/screen/TutorialController.h"
#include "game/table/BoxLook.h"
#include "game/table/GameProduct.h"
#include "game/table/ProductManager.h"
#include "game/util/EnumExtension.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/GameTest.h"

// Register copies the settings into the factory, so changing them afterwards has no effect until
// they are registered again. With the defaults the lipstick and ring tabs are free and the phone
// tab is locked at 100.
struct ChoosingSceneSettings {
    std::vector<ProductType> kinds{ProductType::Lipstick, ProductType::Ring, ProductType::Phone};
    // Counted from the front of `kinds`: 0 locks every tab, and a number at or above the size of
    // `kinds` locks none.
    int freeTabs = 2;
    float price = 100.0f;
    bool withTutorial = false;
    // Handed to the typewriter as its delay. WaitForThePanel gives up after 600 frames, so a delay
    // that makes the list type longer than that leaves the panel closed.
    float typingDelay = 0.01f;
    std::vector<float> stylePrices;  // the plain box's (0) first; none: no styles
    // Each tab gets what it shows of what is new: the badge, the note, the colour picture, sparkles.
    bool whatIsNew = false;
};

// The loaded scene points into this object (its catalogs, level manager, style materials and tab
// sprites), and the registered factory keeps `this`. The object therefore has to stay at one
// address and outlive both the scene and any later load of "Choosing".
class ChoosingScene {
public:
    static constexpr float FRAME = 1.0f / 60.0f;
    // Prices of the test products: 10 per kind number plus 10 (a headphone is worth 10).
    static float PriceOf(ProductType kind) { return 10.0f * (static_cast<float>(kind) + 1.0f); }

    // Registers one template per product kind, named by its number ("Test Product 0" and so on),
    // the same names the constructor uses for the catalog. The factories capture nothing but the
    // kind, by value, so they do not depend on a particular ChoosingScene.
    static void RegisterTemplates() {
        // Counting from 0 to the length relies on the enum's values running from 0 without gaps;
        // the same holds for the loop in the constructor.
        for (int kind = 0; kind < EnumExtension::GetLenght<ProductType>(); ++kind) {
            const auto type = static_cast<ProductType>(kind);
            ObjectTemplate::Register("Test Product " + std::to_string(kind), [type](Scene& scene) {
                GameObject* root = scene.CreateGameObject(EnumExtension::ToDescription(type));
                GameProduct* product = root->AddComponent<GameProduct>();
                product->price = PriceOf(type);
                product->onTableScale = glm::vec3(1.0f);
                root->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.4f));
                return root;
            });
        }
        // Carries a renderer without a sprite; the sprites for each kind and colour are in the
        // material catalog.
        ObjectTemplate::Register("Test Chooser Picture", [](Scene& scene) {
            GameObject* picture = scene.CreateGameObject("picture");
            picture->AddComponent<SpriteRenderer>();
            return picture;
        });
    }

    // The catalogs cover every ProductType and not just the kinds a test lists, so one object can
    // serve any `kinds` setting.
    ChoosingScene() {
        RegisterTemplates();
        for (int kind = 0; kind < EnumExtension::GetLenght<ProductType>(); ++kind) {
            prefabs.productPrefabs.push_back(
                {static_cast<ProductType>(kind), ObjectTemplate("Test Product " + std::to_string(kind))});
            // The first number grows with the kind while the second stays 0.6: kind 0 gets 0.5 and
            // kind 2 gets 0.7, so entries of different kinds can be told apart.
            UIProductSprite pictures{static_cast<ProductType>(kind), {0.5f + 0.1f * kind, 0.6f}, {}};
            // Four sprites, to go with the four materials below and the four choosers Build puts
            // in each group. The name gives kind and colour index: "picture 2/1" is kind 2, second
            // colour.
            for (int colour = 0; colour < 4; ++colour) {
                pictures.sprites.push_back(std::make_shared<Sprite>("picture " + std::to_string(kind) + "/" +
                                                                    std::to_string(colour)));
            }
            // The entry is copied into the catalog, so its sprites have to be in place before this
            // line.
            materials.productSprites.push_back(pictures);
        }
        prefabs.uiProductPrefab = ObjectTemplate("Test Chooser Picture");
        // All four materials are plain white; a test tells them apart by name or by identity, not
        // by colour value.
        for (const char* colour : {"Blue", "Green", "Orange", "Yellow"}) {
            materials.productMaterials.push_back(std::make_shared<Material>(colour, glm::vec4(1.0f)));
        }
    }

    // Adds a RectTransform only where there is none, so it works both on bare objects and on ones
    // already laid out, whose size it keeps.
    static Label* AddLabel(GameObject* object) {
        if (object->GetComponent<RectTransform>() == nullptr) object->AddComponent<RectTransform>();
        return object->AddComponent<Label>();
    }

    // The factory runs on each load of the scene, so a reload builds fresh objects from the same
    // copied settings.
    void Register(const ChoosingSceneSettings& settings) {
        SceneManager::Register("Choosing", [this, settings](Scene& scene) { Build(scene, settings); });
    }
    // Registers the scene with `settings`, loads it and runs its first frame.
    void Load(const ChoosingSceneSettings& settings) {
        Register(settings);
        SceneManager::LoadScene("Choosing");
        // The load is carried out in this frame. Until it has run, the component pointers are null
        // or still those of an earlier scene.
        Engine::Frame(FRAME);
    }
    // Runs frames until the order list has typed itself out and the HUD has opened the production
    // panel, and one more.
    void WaitForThePanel() {
        // Stops after 600 frames, 10 seconds of game time, without reporting it, so a test that
        // depends on the open panel should check that it is active.
        for (int frame = 0; frame < 600 && !canvas->productionPanel->ActiveSelf(); ++frame)
            Engine::Frame(FRAME);
        Engine::Frame(FRAME);
    }

    void Build(Scene& scene, const ChoosingSceneSettings& settings) {
        // The two lists are appended to below, so without clearing them a reload would leave
        // pointers to the previous scene's components at the front. The shop and the box look are
        // set only when there are style prices, and null otherwise tells that this scene has none.
        groups.clear();
        tabs.clear();
        shop = nullptr;
        boxLook = nullptr;
        GameObject* services = scene.CreateGameObject("Managers");
        Managers* managers = services->AddComponent<Managers>();
        // These three are members of this object, not scene components: a change a test makes to
        // them carries over into the next load.
        managers->levelManager = &levelManager;
        managers->prefabManger = &prefabs;
        managers->materialManager = &materials;
        services->AddComponent<GameManager>();
        services->AddComponent<DataManager>();

        GameObject* hud = scene.CreateGameObject("HUD");
        canvas = hud->AddComponent<CanvasManager>();
        GameObject* moneyArea = scene.CreateGameObject("Money Area", &hud->transform());
        canvas->moneyText = AddLabel(moneyArea);
        canvas->levelText = AddLabel(hud);
        canvas->gameWinPanel = scene.CreateGameObject("Win", &hud->transform());
        canvas->gameFailPanel = scene.CreateGameObject("Fail", &hud->transform());

        GameObject* table = scene.CreateGameObject("Product Manager");
        productManager = table->AddComponent<ProductManager>();
        productManager->spawnPoint = &scene.CreateGameObject("Spawn", &table->transform())->transform();

        GameObject* panel = scene.CreateGameObject("Production Panel", &hud->transform());
        // This is the object whose active state WaitForThePanel watches.
        canvas->productionPanel = panel;
        choosing = panel->AddComponent<ProductionChoiseManager>();
        GameObject* groupsRoot = scene.CreateGameObject("Groups", &panel->transform());
        GameObject* tabsRoot = scene.CreateGameObject("Tabs", &panel->transform());
        // One group and one tab are added per pass, so groups[i] and tabs[i] both belong to
        // settings.kinds[i].
        for (size_t i = 0; i < settings.kinds.size(); ++i) {
            const ProductType kind = settings.kinds[i];
            GameObject* groupObject =
                scene.CreateGameObject(EnumExtension::ToDescription(kind), &groupsRoot->transform());
            ProductsGroup* group = groupObject->AddComponent<ProductsGroup>();
            group->productGroupType = kind;
            GameObject* choosers = scene.CreateGameObject("Choosers", &groupObject->transform());
            group->productsParent = &choosers->transform();
            group->backGround = &scene.CreateGameObject("Background", &groupObject->transform())->transform();
            for (int colour = 0; colour < 4; ++colour) {
                GameObject* chooser = scene.CreateGameObject("Chooser", &choosers->transform());
                chooser->AddComponent<RectTransform>();
                chooser->AddComponent<Button>();
                chooser->AddComponent<ProductChoiser>();
            }
            groups.push_back(group);

            GameObject* tabObject = scene.CreateGameObject("Tab", &tabsRoot->transform());
            tabObject->AddComponent<Button>();
            GameObject* picture = scene.CreateGameObject("Picture", &tabObject->transform());
            picture->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
            picture->AddComponent<Image>();
            AddLabel(tabObject);
            ProductsActiveButton* tab = tabObject->AddComponent<ProductsActiveButton>();
            tab->productGroupType = kind;
            // The position in the list decides, not the kind: with freeTabs 2, indices 0 and 1 are
            // purchased and index 2 is not. Every tab gets the price, the free ones too.
            tab->purchasedProduct = static_cast<int>(i) < settings.freeTabs;
            tab->openPrice = settings.price;
            tab->lockSprite = scene.CreateGameObject("Lock", &tabObject->transform());
            if (settings.whatIsNew) {
                tabSprites.push_back(std::make_shared<Sprite>("open " + std::to_string(i)));
                // The tab receives a bare pointer, so tabSprites has to keep the sprite alive.
                tab->openSprite = tabSprites.back().get();
                tabSprites.push_back(std::make_shared<Sprite>("closed " + std::to_string(i)));
                tab->closeSprite = tabSprites.back().get();
                GameObject* colour = scene.CreateGameObject("Colour Picture", &picture->transform());
                colour->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
                tab->colourPicture = colour->AddComponent<Image>();
                // The colour picture, the note and the sparkles start hidden, while the badge is
                // left active.
                colour->SetActive(false);
                tab->newBadge = scene.CreateGameObject("New Badge", &tabObject->transform());
                GameObject* note = scene.CreateGameObject("More Money", &tabObject->transform());
                tab->moreMoneyText = AddLabel(note);
                tab->moreMoneyNote = note;
                note->SetActive(false);
                for (int sparkle = 0; sparkle < 4; ++sparkle) {
                    GameObject* object = scene.CreateGameObject("Sparkle", &tabObject->transform());
                    object->SetActive(false);
                    tab->sparkles.emplace_back(&object->transform());
                }
            }
            tabs.push_back(tab);
        }

        // A child of the HUD and not of the production panel, so closing the panel does not hide
        // it.
        GameObject* undo = scene.CreateGameObject("Undo", &hud->transform());
        undo->AddComponent<Button>();
        undoButton = undo->AddComponent<UndoButton>();
        canvas->undoButton = undo;

        GameObject* orders = scene.CreateGameObject("Orders Panel", &hud->transform());
        canvas->ordersPanel = orders;
        GameObject* background = scene.CreateGameObject("Orders Background", &orders->transform());
        background->AddComponent<RectTransform>()->SetSizeDelta({800, 600});
        GameObject* list = scene.CreateGameObject("Orders", &orders->transform());
        AddLabel(list);
        typewriter = list->AddComponent<TextTypewriter>();
        typewriter->orderBackground = &background->transform();
        typewriter->delay = settings.typingDelay;

        // Has to follow the creation of the win panel, because the styles row becomes its child.
        if (!settings.stylePrices.empty()) BuildStyles(scene, settings);

        if (settings.withTutorial) {
            GameObject* guide = scene.CreateGameObject("Tutorial");
            tutorial = guide->AddComponent<TutorialController>();
            tutorial->tutorialHand = &scene.CreateGameObject("Hand")->transform();
            tutorial->productsPanel = &panel->transform();
            tutorial->undoButton = &undo->transform();
        }
    }

    // Swatch, box style and material are added together for each price, so index i means the same
    // style in shop->swatches, boxLook->styles and styleMaterials.
    void BuildStyles(Scene& scene, const ChoosingSceneSettings& settings) {
        // Frees the materials of an earlier load, so a material pointer a test kept from before a
        // reload is no longer valid.
        styleMaterials.clear();
        GameObject* row = scene.CreateGameObject("Styles", &canvas->gameWinPanel->transform());
        GameObject* shopObject = scene.CreateGameObject("Style Shop");
        shop = shopObject->AddComponent<StyleShop>();
        shop->row = row;
        GameObject* note = scene.CreateGameObject("More Money", &row->transform());
        shop->moreMoneyText = AddLabel(note);
        shop->moreMoneyNote = note;

        GameObject* boxObject = scene.CreateGameObject("Box");
        boxLook = boxObject->AddComponent<BoxLook>();
        GameObject* card = scene.CreateGameObject("Card", &boxObject->transform());
        boxCard = card->AddComponent<MeshRenderer>();
        boxLook->cardParts.emplace_back(boxCard);
        for (size_t i = 0; i < settings.stylePrices.size(); ++i) {
            GameObject* swatchObject = scene.CreateGameObject("Swatch", &row->transform());
            StyleShop::Swatch swatch;
            swatch.button = swatchObject->AddComponent<Button>();
            swatch.caption = AddLabel(scene.CreateGameObject("Caption", &swatchObject->transform()));
            swatch.chosenMark = scene.CreateGameObject("Chosen", &swatchObject->transform());
            swatch.price = settings.stylePrices[i];
            shop->swatches.push_back(swatch);

            // The vector holds pointers, so when it grows the materials themselves stay where they
            // are and the addresses already given to earlier styles remain good.
            styleMaterials.push_back(
                std::make_unique<Material>("Card " + std::to_string(i), glm::vec4(1.0f)));
            BoxLook::Style style;
            style.card = styleMaterials.back().get();
            style.pattern.emplace_back(scene.CreateGameObject("Pattern", &boxObject->transform()));
            // Copied into the list, so the card and the pattern have to be set first.
            boxLook->styles.push_back(style);
        }
    }

    PrefabManager prefabs;
    MaterialManager materials;
    LevelManager levelManager;
    // The bare pointers from here on refer to components owned by the scene; they are null before
    // the first load and must not be used once their scene is gone.
    CanvasManager* canvas = nullptr;
    ProductManager* productManager = nullptr;
    ProductionChoiseManager* choosing = nullptr;
    std::vector<ProductsGroup*> groups;
    std::vector<ProductsActiveButton*> tabs;
    UndoButton* undoButton = nullptr;
    TextTypewriter* typewriter = nullptr;
    TutorialController* tutorial = nullptr;
    StyleShop* shop = nullptr;
    BoxLook* boxLook = nullptr;
    MeshRenderer* boxCard = nullptr;
    std::vector<std::unique_ptr<Material>> styleMaterials;  // by style
    // Owns the open and closed pictures of the tabs, two per tab when whatIsNew is set, in the
    // order open, closed: tab 1 uses entries 2 and 3 after a first load.
    std::vector<std::shared_ptr<Sprite>> tabSprites;
};
