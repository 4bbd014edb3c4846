#include <string>

#include "content/BoxStyleRows.h"
#include "content/Catalogs.h"
#include "content/ColourSymbolMark.h"
#include "content/LargeCaption.h"
#include "content/LargeOrderList.h"
#include "content/MainSceneParts.h"
#include "content/ProductKinds.h"
#include "content/SceneBuilding.h"
#include "content/audio/SoundSwitch.h"
#include "content/look/BoxStyleLooks.h"
#include "content/look/FeedbackMarks.h"
#include "content/look/Look.h"
#include "content/look/SymbolLooks.h"
#include "game/frame/GameEndButton.h"
#include "game/frame/RestartButton.h"
#include "game/production/ProductChoiser.h"
#include "game/production/ProductionChoiseManager.h"
#include "game/production/ProductsActiveButton.h"
#include "game/production/ProductsGroup.h"
#include "game/production/TextTypewriter.h"
#include "game/production/UndoButton.h"
#include "game/screen/CanvasManager.h"
#include "game/screen/StyleShop.h"
#include "game/table/CountdownController.h"
#include "game/table/PayoutLabel.h"
#include "game/table/ProgressBar.h"
#include "game/util/EnumExtension.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasEdgeAnchor.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

using namespace SceneBuilding;

namespace {
// Colours of the HUD's own parts (the shared ones are in SceneBuilding).
const glm::vec4 GROUP_BACK{0.96f, 0.90f, 0.82f, 1.0f};
const glm::vec4 CHOOSER_BACK{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 TRACK{0.85f, 0.80f, 0.74f, 1.0f};
const glm::vec4 RING{0.98f, 0.76f, 0.18f, 1.0f};
const glm::vec4 DIM{0.0f, 0.0f, 0.0f, 0.4f};
const glm::vec4 PAYOUT_GREEN{0.16f, 0.58f, 0.24f, 1.0f};
const glm::vec4 BADGE_RED{0.90f, 0.20f, 0.28f, 1.0f};
const glm::vec4 NOTE_BACK{0.27f, 0.20f, 0.34f, 0.94f};
const glm::vec4 SPARKLE_GOLD{1.0f, 0.86f, 0.30f, 1.0f};

// Layout in canvas units of the 1080 x 1920 reference (origin at the screen's centre, y up).
constexpr float PANEL_BOTTOM = -950.0f;
const glm::vec2 PANEL_SIZE{1060.0f, 770.0f};
constexpr float GROUP_ROW_Y = 590.0f;  // above the panel's bottom
constexpr float CHOOSER_SIZE = 225.0f;
constexpr float CHOOSER_SPACING = 250.0f;
// The colour symbol's badge in a chooser's top right corner, over the edge of the product's picture.
const glm::vec2 CHOOSER_SYMBOL_POSITION{72.0f, 72.0f};
constexpr float CHOOSER_SYMBOL_SIZE = 92.0f;
// The choosers of a group stand in a row centred on the group, in colour order.
constexpr float MIDDLE_CHOOSER = 0.5f * static_cast<float>(ProductKinds::COLOR_COUNT - 1);
constexpr float TAB_ROW_1_Y = 330.0f;
constexpr float TAB_ROW_2_Y = 150.0f;
const glm::vec2 TAB_SIZE{185.0f, 165.0f};
constexpr float TAB_SPACING = 200.0f;
constexpr float TAB_CAPTION_Y = -62.0f;  // the caption's middle, below the tab's picture
constexpr int TABS_IN_FIRST_ROW = 5;
constexpr int TABS_IN_SECOND_ROW = static_cast<int>(ProductKinds::COUNT) - TABS_IN_FIRST_ROW;
constexpr float COIN_X = -115.0f;  // the coin's place in the money area
constexpr int TAB_SPARKLES = 6;
// The styles row under the win panel: one swatch a style, side by side.
constexpr float STYLES_ROW_Y = -470.0f;  // in the win panel
const glm::vec2 STYLES_ROW_SIZE{860.0f, 290.0f};
constexpr float SWATCH_SIZE = 108.0f;
constexpr float SWATCH_SPACING = 121.0f;
// The top bar: the level caption from the left edge, then the sound, restart and settings buttons
// (the settings' gear at MainScene::SETTINGS_BUTTON_X), then the money towards the right edge.
constexpr float TOP_BAR_Y = MainScene::TOP_BAR_Y;
constexpr float SOUND_X = -150.0f;
constexpr float RESTART_X = -20.0f;
constexpr float MONEY_X = 345.0f;
const glm::vec2 COUNTDOWN_POSITION{0.0f, -150.0f};
constexpr float COUNTDOWN_SIZE = 260.0f;

Image* Backdrop(Scene& scene, Transform* parent, glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    return UiImage(scene, "Background", parent, position, size, PanelBackground(size).get(), color);
}

// On a screen taller than the reference, the HUD keeps to the top and the panel to the bottom.
void AnchorTo(GameObject& object, CanvasEdgeAnchor::Edge edge) {
    object.AddComponent<CanvasEdgeAnchor>()->SetEdge(edge);
}

// A small rounded plate with one line of text on it.
Label* Plate(Scene& scene, const char* name, Transform* parent, glm::vec2 position, glm::vec2 size,
             glm::vec4 color, float fontSize) {
    Image* plate = UiImage(scene, name, parent, position, size, ButtonBackground(size).get(), color);
    Label* text = UiLabel(scene, "Text", &plate->transform(), {0.0f, 2.0f}, size, fontSize, WHITE);
    text->SetWordWrap(false);
    return text;
}

// What a tab shows of what is new, drawn over its picture, caption and lock: the colour picture that
// sweeps in over the grey one when the tab is bought, the "NEW" badge, the "$X more" note above the
// tab and the sparkles of the unlock moment.
void AddWhatIsNew(Scene& scene, ProductsActiveButton& tab, Image& picture) {
    Transform& root = tab.transform();
    Image* colour = UiImage(scene, "Colour Picture", &picture.transform(), {0.0f, 0.0f},
                            picture.gameObject().GetComponent<RectTransform>()->SizeDelta(), nullptr);
    colour->gameObject().SetActive(false);
    tab.colourPicture = colour;

    Label* badge = Plate(scene, "New Badge", &root, {-56.0f, 62.0f}, {100.0f, 50.0f}, BADGE_RED, 32.0f);
    badge->SetText("NEW");
    tab.newBadge = badge->transform().Parent()->gameObject();
    tab.newBadge->SetActive(false);

    Label* more = Plate(scene, "More Money", &root, {0.0f, 128.0f}, {250.0f, 66.0f}, NOTE_BACK, 36.0f);
    tab.moreMoneyText = more;
    tab.moreMoneyNote = more->transform().Parent()->gameObject();
    tab.moreMoneyNote->SetActive(false);

    GameObject* sparkles = UiObject(scene, "Sparkles", &root, {0.0f, 12.0f}, {0.0f, 0.0f});
    for (int i = 0; i < TAB_SPARKLES; ++i) {
        Image* sparkle = UiImage(scene, "Sparkle", &sparkles->transform(), {0.0f, 0.0f}, {52.0f, 52.0f},
                                 SparkSprite().get(), SPARKLE_GOLD);
        sparkle->gameObject().SetActive(false);
        tab.sparkles.emplace_back(&sparkle->transform());
    }
}

// The box and tape styles under the win panel (StyleShop), and the shop that sells them.
void BuildStyles(Scene& scene, Transform* canvas, Transform& winPanel) {
    GameObject* row = UiObject(scene, "Styles", &winPanel, {0.0f, STYLES_ROW_Y}, STYLES_ROW_SIZE);
    UiImage(scene, "Background", &row->transform(), {0.0f, 0.0f}, STYLES_ROW_SIZE,
            PanelBackground(STYLES_ROW_SIZE).get(), PANEL);
    UiLabel(scene, "Title", &row->transform(), {0.0f, 100.0f}, {800.0f, 70.0f}, 50.0f, INK)
        ->SetText("Box styles");

    GameObject* shopObject = UiObject(scene, "Style Shop", canvas, {0.0f, 0.0f}, {0.0f, 0.0f});
    StyleShop* shop = shopObject->AddComponent<StyleShop>();
    shop->row = row;
    const float middle = 0.5f * static_cast<float>(BoxStyleRows::COUNT - 1);
    for (size_t i = 0; i < BoxStyleRows::COUNT; ++i) {
        const float x = (static_cast<float>(i) - middle) * SWATCH_SPACING;
        Image* face =
            UiImage(scene, BoxStyleRows::ROWS[i].name, &row->transform(), {x, 5.0f}, glm::vec2(SWATCH_SIZE),
                    ButtonBackground(glm::vec2(SWATCH_SIZE)).get(), CHOOSER_BACK);
        StyleShop::Swatch swatch;
        swatch.button = face->gameObject().AddComponent<Button>();
        UiImage(scene, "Picture", &face->transform(), {0.0f, 2.0f}, glm::vec2(SWATCH_SIZE - 10.0f),
                StyleSwatchPicture(i).get());
        Image* tick =
            UiImage(scene, "Chosen", &face->transform(), {42.0f, 42.0f}, {46.0f, 46.0f}, TickPicture().get());
        swatch.chosenMark = &tick->gameObject();
        Label* caption =
            UiLabel(scene, "Caption", &row->transform(), {x, -88.0f}, {SWATCH_SPACING, 44.0f}, 22.0f, INK);
        caption->SetWordWrap(false);
        swatch.caption = caption;
        swatch.price = BoxStyleRows::ROWS[i].price;
        shop->swatches.push_back(swatch);
    }
    Label* more =
        Plate(scene, "More Money", &row->transform(), {0.0f, 150.0f}, {250.0f, 66.0f}, NOTE_BACK, 36.0f);
    shop->moreMoneyText = more;
    shop->moreMoneyNote = more->transform().Parent()->gameObject();
}

Transform* BuildProductionPanel(Scene& scene, Transform* canvas, MainScene::Hud& hud) {
    GameObject* panel = UiObject(scene, "Production Panel", canvas, {0.0f, PANEL_BOTTOM}, PANEL_SIZE);
    panel->GetComponent<RectTransform>()->SetPivot({0.5f, 0.0f});  // it unfolds upward from the bottom
    Backdrop(scene, &panel->transform(), {0.0f, PANEL_SIZE.y * 0.5f}, PANEL_SIZE, PANEL);
    panel->AddComponent<ProductionChoiseManager>();

    GameObject* groups =
        UiObject(scene, "Groups", &panel->transform(), {0.0f, GROUP_ROW_Y}, {PANEL_SIZE.x, 270.0f});
    GameObject* tabs = UiObject(scene, "Tabs", &panel->transform(), {0.0f, 0.0f}, {PANEL_SIZE.x, 400.0f});
    int index = 0;
    for (const ProductKind& row : ProductKinds::ROWS) {
        const ProductType kind = row.type;
        const std::string kindName = EnumExtension::ToDescription(kind);
        GameObject* groupObject =
            UiObject(scene, kindName + " Group", &groups->transform(), {0.0f, 0.0f}, {1040.0f, 260.0f});
        ProductsGroup* group = groupObject->AddComponent<ProductsGroup>();
        group->productGroupType = kind;
        group->backGround =
            &Backdrop(scene, &groupObject->transform(), {0.0f, 0.0f}, {1030.0f, 255.0f}, GROUP_BACK)
                 ->transform();
        GameObject* choosers =
            UiObject(scene, "Choosers", &groupObject->transform(), {0.0f, 0.0f}, {1040.0f, 260.0f});
        group->productsParent = &choosers->transform();
        for (size_t colour = 0; colour < ProductKinds::COLOR_COUNT; ++colour) {
            const float x = (static_cast<float>(colour) - MIDDLE_CHOOSER) * CHOOSER_SPACING;
            Image* face =
                UiImage(scene, EnumExtension::ToDescription(static_cast<LevelOrderColorType>(colour)),
                        &choosers->transform(), {x, 0.0f}, glm::vec2(CHOOSER_SIZE),
                        ButtonBackground(glm::vec2(CHOOSER_SIZE)).get(), CHOOSER_BACK);
            face->gameObject().AddComponent<Button>();
            ProductChoiser* chooser = face->gameObject().AddComponent<ProductChoiser>();
            Image* symbol = UiImage(scene, "Colour Symbol", &face->transform(), CHOOSER_SYMBOL_POSITION,
                                    glm::vec2(CHOOSER_SYMBOL_SIZE),
                                    SymbolPicture(static_cast<LevelOrderColorType>(colour)).get());
            symbol->gameObject().SetActive(false);
            face->gameObject().AddComponent<ColourSymbolMark>()->mark = &symbol->gameObject();
            if (index == 0) hud.firstGroupChoosers[colour] = chooser;
            if (index == 1) hud.secondGroupChoosers[colour] = chooser;
        }

        const bool firstRow = index < TABS_IN_FIRST_ROW;
        const int inRow = firstRow ? index : index - TABS_IN_FIRST_ROW;
        const int rowLength = firstRow ? TABS_IN_FIRST_ROW : TABS_IN_SECOND_ROW;
        const float x = (static_cast<float>(inRow) - static_cast<float>(rowLength - 1) * 0.5f) * TAB_SPACING;
        GameObject* tabObject = UiObject(scene, kindName + " Tab", &tabs->transform(),
                                         {x, firstRow ? TAB_ROW_1_Y : TAB_ROW_2_Y}, TAB_SIZE);
        tabObject->AddComponent<Button>();
        Image* picture =
            UiImage(scene, "Picture", &tabObject->transform(), {0.0f, 12.0f}, {150.0f, 120.0f}, nullptr);
        Label* caption = UiLabel(scene, "Caption", &tabObject->transform(), {0.0f, TAB_CAPTION_Y},
                                 {TAB_SIZE.x + 20.0f, 44.0f}, 34.0f, INK);
        caption->SetWordWrap(false);
        // At the large text size the caption grows, inside its tab.
        LargeCaption* large = caption->gameObject().AddComponent<LargeCaption>();
        large->fitMin = glm::vec2(0.0f, -TAB_CAPTION_Y) - 0.5f * TAB_SIZE;
        large->fitMax = glm::vec2(0.0f, -TAB_CAPTION_Y) + 0.5f * TAB_SIZE;
        Image* lock =
            UiImage(scene, "Lock", &tabObject->transform(), {58.0f, 48.0f}, {64.0f, 64.0f}, LockIcon().get());
        ProductsActiveButton* tab = tabObject->AddComponent<ProductsActiveButton>();
        if (!row.freeTab) AddWhatIsNew(scene, *tab, *picture);  // a free tab is never new nor bought
        tab->productGroupType = kind;
        tab->purchasedProduct = row.freeTab;
        tab->openPrice = row.tabPrice;
        tab->openSprite = TabPicture(kind, false).get();
        tab->closeSprite = TabPicture(kind, true).get();
        tab->lockSprite = &lock->gameObject();
        hud.tabs[index] = tab;
        ++index;
    }
    return &panel->transform();
}

Transform* BuildOrders(Scene& scene, Transform* canvas) {
    GameObject* orders = UiObject(scene, "Orders Panel", canvas, {0.0f, 560.0f}, {780.0f, 440.0f});
    Image* background = UiImage(scene, "Orders Background", &orders->transform(), {0.0f, 230.0f},
                                {780.0f, 440.0f}, PanelBackground({780.0f, 440.0f}).get(), PANEL);
    background->gameObject().GetComponent<RectTransform>()->SetPivot(
        {0.5f, 1.0f});  // long lists grow downward
    UiLabel(scene, "Orders Title", &orders->transform(), {0.0f, 175.0f}, {700.0f, 70.0f}, 54.0f, INK)
        ->SetText("Orders");
    Label* list =
        UiLabel(scene, "Order List", &orders->transform(), {0.0f, -40.0f}, {680.0f, 330.0f}, 50.0f, INK);
    list->SetHorizontalAlignment(HorizontalAlignment::Left);
    list->SetVerticalAlignment(VerticalAlignment::Top);
    TextTypewriter* typewriter = list->gameObject().AddComponent<TextTypewriter>();
    typewriter->orderBackground = &background->transform();
    typewriter->delay = 0.03f;
    Label* measure = UiLabel(scene, "Order List Measure", &orders->transform(), {0.0f, -40.0f},
                             {680.0f, 330.0f}, 50.0f, INK);
    measure->gameObject().SetActive(false);
    LargeOrderList* large = list->gameObject().AddComponent<LargeOrderList>();
    large->typewriter = typewriter;
    large->background = background->gameObject().GetComponent<RectTransform>();
    large->measure = measure;
    return &orders->transform();
}

// The restart button between the sound switch and the settings, over the wall, where it hides no part
// of the table, and the panel that asks before the level starts over.
GameObject* BuildRestart(Scene& scene, Transform* canvas) {
    const glm::vec2 size{110.0f, 110.0f};
    Image* face = UiImage(scene, "Restart Button", canvas, {RESTART_X, TOP_BAR_Y}, size,
                          ButtonBackground(size).get(), RETRY_BUTTON);
    face->gameObject().AddComponent<Button>();
    UiImage(scene, "Icon", &face->transform(), {0.0f, 4.0f}, {88.0f, 88.0f}, RestartIcon().get());
    AnchorTo(face->gameObject(), CanvasEdgeAnchor::Edge::Top);

    GameObject* confirm = UiObject(scene, "Restart Confirm", canvas, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    // Hidden from the start: the restart button's own first frame, which also hides it, waits until the
    // button first shows (the HUD keeps the button hidden until the level starts).
    confirm->SetActive(false);
    // Far past the reference screen, so that it dims (and takes the taps of) any taller or wider one.
    Image* dim = UiImage(scene, "Dim", &confirm->transform(), {0.0f, 0.0f}, {4000.0f, 6000.0f}, nullptr, DIM);
    Button* outside = dim->gameObject().AddComponent<Button>();
    const glm::vec2 panelSize{820.0f, 500.0f};
    GameObject* panel = UiObject(scene, "Panel", &confirm->transform(), {0.0f, 80.0f}, panelSize);
    UiImage(scene, "Background", &panel->transform(), {0.0f, 0.0f}, panelSize,
            PanelBackground(panelSize).get(), PANEL);
    UiLabel(scene, "Title", &panel->transform(), {0.0f, 135.0f}, {760.0f, 110.0f}, 78.0f, INK)
        ->SetText("Restart the level?");
    UiLabel(scene, "Text", &panel->transform(), {0.0f, 40.0f}, {760.0f, 70.0f}, 44.0f, INK)
        ->SetText("The picks of this level are lost.");
    Button* restart = TextButton(scene, "Restart", &panel->transform(), {-190.0f, -120.0f}, {330.0f, 140.0f},
                                 "Restart", RETRY_BUTTON);
    restart->gameObject().AddComponent<GameEndButton>()->buttonType = GameEndButton::ButtonType::Retry;
    Button* cancel = TextButton(scene, "Cancel", &panel->transform(), {190.0f, -120.0f}, {330.0f, 140.0f},
                                "Cancel", ACTION_BUTTON);

    RestartButton* button = face->gameObject().AddComponent<RestartButton>();
    button->confirmPanel = confirm;
    button->cancelButton = cancel;
    button->outsideButton = outside;
    return &face->gameObject();
}

// The sound switch left of the restart button, between it and the level caption, over the wall.
void BuildSoundSwitch(Scene& scene, Transform* canvas) {
    const glm::vec2 size{110.0f, 110.0f};
    Image* face = UiImage(scene, "Sound Button", canvas, {SOUND_X, TOP_BAR_Y}, size,
                          ButtonBackground(size).get(), RETRY_BUTTON);
    face->gameObject().AddComponent<Button>();
    Image* icon =
        UiImage(scene, "Icon", &face->transform(), {0.0f, 4.0f}, {88.0f, 88.0f}, SpeakerIcon(true).get());
    AnchorTo(face->gameObject(), CanvasEdgeAnchor::Edge::Top);
    SoundSwitch* sound = face->gameObject().AddComponent<SoundSwitch>();
    sound->icon = icon;
    sound->onSprite = SpeakerIcon(true).get();
    sound->offSprite = SpeakerIcon(false).get();
}

// The camera that draws the money counter under the payout's flying money (CanvasManager): the
// interface camera's view, drawn just before it, disabled until the money flies.
Camera* BuildCounterCamera(Scene& scene, const Camera& uiCamera) {
    GameObject* object = scene.CreateGameObject("Counter Camera");
    object->transform().SetPosition(uiCamera.transform().Position());
    object->transform().SetRotation(uiCamera.transform().Rotation());
    Camera* camera = object->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(uiCamera.OrthographicSize());
    camera->SetNearClipPlane(uiCamera.NearClipPlane());
    camera->SetFarClipPlane(uiCamera.FarClipPlane());
    camera->SetCullingMask(Layers::Mask(CanvasManager::COUNTER_LAYER));
    camera->SetDepth(uiCamera.Depth() - 0.5f);
    camera->SetEnabled(false);
    return camera;
}

GameObject* BuildGameEndPanel(Scene& scene, Transform* canvas, const char* name, const char* title,
                              const char* buttonText, glm::vec4 buttonColor, GameEndButton::ButtonType type) {
    const EndPanel end = BuildEndPanel(scene, canvas, name, {0.0f, 80.0f}, title, buttonText, buttonColor);
    end.button->gameObject().AddComponent<GameEndButton>()->buttonType = type;
    return end.panel;
}
}  // namespace

MainScene::Hud MainScene::BuildHud(Scene& scene, Camera& uiCamera) {
    Hud hud;
    GameObject* canvasObject = scene.CreateGameObject("Canvas");
    canvasObject->SetLayer(Layers::UI);
    hud.canvas = canvasObject->AddComponent<Canvas>();
    hud.canvas->SetCamera(&uiCamera);
    Transform* canvas = &canvasObject->transform();
    CanvasManager* manager = canvasObject->AddComponent<CanvasManager>();
    hud.manager = manager;

    // Left-aligned from the screen's left edge, ending clear of the sound switch.
    Label* level = UiLabel(scene, "Level", canvas, {-365.0f, TOP_BAR_Y}, {290.0f, 90.0f}, 64.0f, INK);
    level->SetHorizontalAlignment(HorizontalAlignment::Left);
    manager->levelText = level;
    AnchorTo(level->gameObject(), CanvasEdgeAnchor::Edge::Top);
    GameObject* moneyArea = UiObject(scene, "Money Area", canvas, {MONEY_X, TOP_BAR_Y}, {330.0f, 100.0f});
    Backdrop(scene, &moneyArea->transform(), {0.0f, 0.0f}, {330.0f, 100.0f}, PANEL);
    // The counter proper, the money label's parent, has its origin at the coin: the payout's money
    // flies to this point, into the coin, and the coin and the label pulse together as it arrives.
    GameObject* counter =
        UiObject(scene, "Counter", &moneyArea->transform(), {COIN_X, 0.0f}, {330.0f, 100.0f});
    UiImage(scene, "Coin", &counter->transform(), {0.0f, 0.0f}, {76.0f, 76.0f}, MoneyIcon().get());
    Label* money =
        UiLabel(scene, "Money", &counter->transform(), {30.0f - COIN_X, 0.0f}, {240.0f, 90.0f}, 58.0f, INK);
    manager->moneyText = money;
    AnchorTo(*moneyArea, CanvasEdgeAnchor::Edge::Top);
    manager->counterCamera = BuildCounterCamera(scene, uiCamera);
    manager->counterPanel = moneyArea;

    // The "+$N" over the money pile, on a plate so that it reads over the wood and the notes alike.
    const glm::vec2 payoutSize{400.0f, 130.0f};
    GameObject* payout = UiObject(scene, "Payout", canvas, {0.0f, 0.0f}, payoutSize);
    Backdrop(scene, &payout->transform(), {0.0f, 0.0f}, payoutSize, PANEL);
    UiLabel(scene, "Amount", &payout->transform(), {0.0f, 4.0f}, payoutSize, 88.0f, PAYOUT_GREEN);
    payout->AddComponent<PayoutLabel>();

    GameObject* progress = UiObject(scene, "Progress", canvas, {0.0f, 800.0f}, {600.0f, 26.0f});
    UiImage(scene, "Track", &progress->transform(), {0.0f, 0.0f}, {600.0f, 26.0f},
            ButtonBackground({600.0f, 26.0f}).get(), TRACK);
    Image* bar = UiImage(scene, "Bar", &progress->transform(), {-300.0f, 0.0f}, {600.0f, 26.0f},
                         ButtonBackground({600.0f, 26.0f}).get(), ACTION_BUTTON);
    bar->gameObject().GetComponent<RectTransform>()->SetPivot({0.0f, 0.5f});
    progress->AddComponent<ProgressBar>()->progressBar = bar;
    AnchorTo(*progress, CanvasEdgeAnchor::Edge::Top);

    manager->ordersPanel = &BuildOrders(scene, canvas)->gameObject();
    hud.productionPanel = BuildProductionPanel(scene, canvas, hud);
    manager->productionPanel = &hud.productionPanel->gameObject();
    AnchorTo(*manager->ordersPanel, CanvasEdgeAnchor::Edge::Top);
    AnchorTo(hud.productionPanel->gameObject(), CanvasEdgeAnchor::Edge::Bottom);

    Image* undo = UiImage(scene, "Undo Button", canvas, {430.0f, -120.0f}, {170.0f, 150.0f},
                          ButtonBackground({170.0f, 150.0f}).get(), RETRY_BUTTON);
    undo->gameObject().AddComponent<Button>();
    undo->gameObject().AddComponent<UndoButton>();
    UiLabel(scene, "Caption", &undo->transform(), {0.0f, 6.0f}, {170.0f, 150.0f}, 46.0f, WHITE)
        ->SetText("Undo");
    manager->undoButton = &undo->gameObject();
    hud.undoButton = &undo->transform();
    AnchorTo(undo->gameObject(), CanvasEdgeAnchor::Edge::Bottom);

    // Below the sealed box, clear of it and of its label while it leaves, with a delivery truck in
    // the ring: the time until the parcel is picked up.
    GameObject* countdown =
        UiObject(scene, "Countdown", canvas, COUNTDOWN_POSITION, glm::vec2(COUNTDOWN_SIZE));
    UiImage(scene, "Ring Back", &countdown->transform(), {0.0f, 0.0f}, glm::vec2(COUNTDOWN_SIZE * 0.8f),
            GlowDot().get(), {1.0f, 1.0f, 1.0f, 0.85f});
    UiImage(scene, "Ring Track", &countdown->transform(), {0.0f, 0.0f}, glm::vec2(COUNTDOWN_SIZE),
            CountdownRing().get(), TRACK);
    Image* ring = UiImage(scene, "Ring", &countdown->transform(), {0.0f, 0.0f}, glm::vec2(COUNTDOWN_SIZE),
                          CountdownRing().get(), RING);
    UiImage(scene, "Truck", &countdown->transform(), {0.0f, 0.0f}, glm::vec2(COUNTDOWN_SIZE * 0.62f),
            DeliveryTruckIcon().get());
    ring->SetFillMethod(FillMethod::Radial360);
    ring->SetFillAmount(0.0f);
    CountdownController* timer = countdown->AddComponent<CountdownController>();
    timer->filledImage = ring;
    timer->countDownTime = 1.5f;
    timer->parent = &countdown->transform();

    manager->restartButton = BuildRestart(scene, canvas);
    BuildSoundSwitch(scene, canvas);

    manager->gameWinPanel = BuildGameEndPanel(scene, canvas, "Win Panel", "Well packed!", "Next",
                                              ACTION_BUTTON, GameEndButton::ButtonType::Next);
    Transform& winPanel = manager->gameWinPanel->transform();
    // The title moves up a little to make room for what the level earned.
    if (Transform* title = winPanel.Find("Title")) title->SetLocalPosition({0.0f, 185.0f, 0.0f});
    manager->earnedText =
        UiLabel(scene, "Earned", &winPanel, {0.0f, 65.0f}, {800.0f, 100.0f}, 84.0f, PAYOUT_GREEN);
    // Drawn after the panel's background and before its text: the confetti falls behind the words.
    GameObject* confetti = UiObject(scene, "Confetti", &winPanel, {0.0f, 0.0f}, {0.0f, 0.0f});
    confetti->transform().SetSiblingIndex(1);
    manager->confettiParent = &confetti->transform();
    BuildStyles(scene, canvas, winPanel);
    manager->gameFailPanel = BuildGameEndPanel(scene, canvas, "Fail Panel", "Wrong box!", "Retry",
                                               RETRY_BUTTON, GameEndButton::ButtonType::Retry);
    BuildSettings(scene, canvas);
    return hud;
}
