#include <array>
#include <optional>
#include <vector>

#include "app/bot/AutoplayBot.h"
#include "app/bot/Monkey.h"
#include "app/bot/SceneQueries.h"
#include "content/audio/SoundSwitch.h"
#include "game/frame/GameEndButton.h"
#include "game/frame/LevelScriptable.h"
#include "game/frame/Managers.h"
#include "game/production/ProductChoiser.h"
#include "game/production/ProductsActiveButton.h"
#include "game/production/ProductsGroup.h"
#include "game/screen/CanvasManager.h"
#include "game/screen/SettingsPanel.h"
#include "game/screen/StyleShop.h"
#include "game/table/Box.h"
#include "game/table/GameProduct.h"
#include "game/table/Money.h"
#include "game/table/ProductManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"

// The monkey's moves: what it queues on the pointer before each frame, and when it hands the level
// to the bot.

using namespace SceneQueries;

namespace {
// Chance, at each move, that the monkey hands the level to the careless bot.
constexpr float CARELESS_BOT_CHANCE = 0.015f;
// Chance that a tap aimed at a button may take the confirm panel's Restart: a monkey that restarted
// often would wipe out the very states the progress check is there to find.
constexpr float CONFIRM_RESTART_CHANCE = 0.05f;
// Of the presses due on a win panel that offers box styles, the share that taps a style instead (the
// panel's button follows a second later): buying, wearing and being short of money all get played.
constexpr float STYLE_TAP_CHANCE = 0.5f;
}  // namespace

float Monkey::Uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random_);
}
int Monkey::Between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}
bool Monkey::Chance(float probability) {
    return Uniform(0.0f, 1.0f) < probability;
}
const StyleShop* Monkey::OfferedStyles() {
    const StyleShop* shop = SceneManager::ActiveScene().FindObjectOfType<StyleShop>();
    return shop != nullptr && shop->row && shop->row->ActiveInHierarchy() ? shop : nullptr;
}

glm::vec2 Monkey::AnyPoint() {
    return {Uniform(0.0f, static_cast<float>(Screen::Width())),
            Uniform(0.0f, static_cast<float>(Screen::Height()))};
}

void Monkey::BeforeFrame() {
    // The careless bot presses the win panel's button itself: at every other win that offers box
    // styles the monkey takes the panel back, so that it buys and wears styles too.
    if (bot_ && !botHelps_ && !styleTurnDrawn_ && OfferedStyles() != nullptr) {
        styleTurnDrawn_ = true;
        if (Chance(STYLE_TAP_CHANCE)) StopBot();
    }
    if (bot_) {
        bot_->BeforeFrame();
        if (!bot_->Done()) return;
        if (botHelps_ && !bot_->Failure().empty()) helpFailure_ = bot_->Failure();
        StopBot();
    }
    if (endPanelWait_ > 0) --endPanelWait_;
    if (!pointer_.Done()) return;
    if (endPanelWait_ == 0) {
        PressEndButton();
        endPanelWait_ = static_cast<int>(FPS);  // pressed again a second later if the panel stays
        return;
    }
    NextMove();
}

void Monkey::NextMove() {
    const float roll = Uniform(0.0f, 1.0f);
    bool aimed = true;
    if (roll < 0.30f) {
        TapAnywhere();
    } else if (roll < 0.42f) {
        DragAnywhere();
    } else if (roll < 0.52f) {
        Swipe();
    } else if (roll < 0.70f) {
        aimed = TapSomeButton();
    } else if (roll < 0.70f + CARELESS_BOT_CHANCE) {
        StartBot(false);
        return;
    } else if (roll < 0.85f) {
        aimed = TapWantedChooser();
    } else if (roll < 0.95f) {
        aimed = DragProductToBox();
    } else {
        aimed = TapMoney();
    }
    if (!aimed) TapAnywhere();
    pointer_.Wait(Between(0, 20));
}

void Monkey::TapAnywhere() {
    pointer_.Tap(AnyPoint());
    ++counts_.taps;
}

void Monkey::DragAnywhere() {
    pointer_.Drag(AnyPoint(), AnyPoint(), Between(2, 60));
    ++counts_.drags;
}

void Monkey::Swipe() {
    const glm::vec2 start = AnyPoint();
    const int frames = Between(4, 45);
    const float perFrame = Uniform(6.0f, 22.0f) * (Chance(0.5f) ? 1.0f : -1.0f);
    const glm::vec2 end = start + glm::vec2(perFrame * static_cast<float>(frames), Uniform(-60.0f, 60.0f));
    pointer_.Drag(start, end, frames);
    ++counts_.swipes;
}

bool Monkey::TapButton(const Button* button) {
    std::array<glm::vec2, 4> corners{};
    if (button == nullptr || !InputSystem::ScreenCorners(*button, corners)) return false;
    // Somewhere inside the rectangle, not only its middle.
    const glm::vec2 across = corners[3] - corners[0];
    const glm::vec2 up = corners[1] - corners[0];
    pointer_.Tap(corners[0] + across * Uniform(0.05f, 0.95f) + up * Uniform(0.05f, 0.95f));
    ++counts_.aimedTaps;
    return true;
}

bool Monkey::TapSomeButton() {
    std::vector<Button*> buttons;
    for (Button* button : SceneManager::ActiveScene().FindObjectsOfType<Button>()) {
        if (!button->Enabled() || !button->Interactable()) continue;
        // End buttons are pressed by PressEndButton; the restart panel's is taken only now and then.
        if (button->gameObject().GetComponent<GameEndButton>() != nullptr && !Chance(CONFIRM_RESTART_CHANCE))
            continue;
        // The sound switch changes nothing of the game: its taps would only thin out the others. The
        // settings stay closed: the game stands still behind them, and their reset would empty the
        // money whose ledger the monkey keeps.
        if (button->gameObject().GetComponent<SoundSwitch>() != nullptr) continue;
        if (button->gameObject().GetComponent<SettingsPanel>() != nullptr) continue;
        buttons.push_back(button);
    }
    if (buttons.empty()) return false;
    return TapButton(buttons[static_cast<size_t>(Between(0, static_cast<int>(buttons.size()) - 1))]);
}

// A tap towards what the level asks for: the tab of an ordered kind, or the chooser of its colour
// once its group shows. Without these the monkey would hardly ever win a level, so payouts and
// purchases would go unexercised.
bool Monkey::TapWantedChooser() {
    const LevelScriptable* level = Managers::CurrentLevel();
    if (level == nullptr) return false;
    // Mostly an order that still lacks products, so that some levels are won.
    std::vector<LevelOrders> orders;
    ProductManager* table = ProductManager::Instance();
    for (const LevelOrders& order : level->LevelOrders()) {
        int collected = 0;
        for (const Ref<GameProduct>& product : table ? table->Products() : std::vector<Ref<GameProduct>>{}) {
            if (product && product->ProductType() == order.productType &&
                product->ColorType() == order.colorType)
                ++collected;
        }
        if (collected < order.orderCount) orders.push_back(order);
    }
    if (orders.empty() || Chance(0.1f)) orders = level->LevelOrders();
    if (orders.empty()) return false;
    const LevelOrders& order = orders[static_cast<size_t>(Between(0, static_cast<int>(orders.size()) - 1))];
    ProductsGroup* group = GroupOf(order.productType);
    if (!GroupShown(group)) {
        ProductsActiveButton* tab = TabOf(order.productType);
        return tab != nullptr && TapButton(tab->groupButton.Get());
    }
    const auto colour = static_cast<size_t>(order.colorType);
    ProductChoiser* chooser =
        colour < group->productsChoiserList.size() ? group->productsChoiserList[colour].Get() : nullptr;
    return chooser != nullptr && TapButton(chooser->productChoiserButton.Get());
}

bool Monkey::DragProductToBox() {
    ProductManager* table = ProductManager::Instance();
    Camera* camera = Camera::Main();
    if (table == nullptr || camera == nullptr || !table->box) return false;
    std::vector<GameProduct*> products;
    for (const Ref<GameProduct>& product : table->Products()) {
        if (product) products.push_back(product.Get());
    }
    if (products.empty()) return false;
    GameProduct* product = products[static_cast<size_t>(Between(0, static_cast<int>(products.size()) - 1))];
    const glm::vec3 from = camera->WorldToScreenPoint(product->transform().Position());
    const glm::vec3 to = camera->WorldToScreenPoint(
        table->box->transform().TransformPoint({Uniform(-0.6f, 0.6f), 0.0f, Uniform(-0.45f, 0.45f)}));
    const glm::vec2 start{from.x, from.y};
    const glm::vec2 end{to.x, to.y};
    const int carry = Between(5, 40);
    pointer_.Press(start);
    for (int step = 1; step <= carry; ++step)
        pointer_.MoveTo(start + (end - start) * (static_cast<float>(step) / carry));
    for (int hold = Between(0, 40); hold > 0; --hold) pointer_.MoveTo(end);
    pointer_.Release();
    ++counts_.aimedDrags;
    return true;
}

bool Monkey::TapMoney() {
    ProductManager* table = ProductManager::Instance();
    Camera* camera = Camera::Main();
    if (table == nullptr || camera == nullptr) return false;
    for (const Ref<Money>& money : table->Monies()) {
        if (!money) continue;
        const glm::vec3 screen = camera->WorldToScreenPoint(money->transform().Position());
        pointer_.Tap({screen.x, screen.y});
        ++counts_.aimedTaps;
        return true;
    }
    return false;
}

void Monkey::PressEndButton() {
    CanvasManager* hud = CanvasManager::Instance();
    if (hud == nullptr) return;
    if (PanelOpen(hud->gameWinPanel) && OfferedStyles() != nullptr && Chance(STYLE_TAP_CHANCE) &&
        TapSomeStyle())
        return;
    for (const Ref<GameObject>& panel : {hud->gameWinPanel, hud->gameFailPanel}) {
        if (!PanelOpen(panel)) continue;
        const std::optional<glm::vec2> centre = ScreenCentre(EndButton(panel));
        if (!centre) {
            Break("end panel", "an end panel shows without a button to press");
            return;
        }
        pointer_.Tap(*centre);
        ++counts_.endPresses;
        return;
    }
}

bool Monkey::TapSomeStyle() {
    const StyleShop* shop = OfferedStyles();
    if (shop == nullptr || shop->swatches.empty()) return false;
    const auto pick = static_cast<size_t>(Between(0, static_cast<int>(shop->swatches.size()) - 1));
    return TapButton(shop->swatches[pick].button.Get());
}

void Monkey::StartBot(bool helping) {
    StopBot();
    // The monkey's own move is dropped, and a press it holds let go, before the bot's taps begin.
    pointer_.Clear();
    pointer_.Release();
    // The careful bot plays the level as it stands and, should that end in a wrong box (picks made
    // before it came), the retried level from its start.
    bot_ = std::make_unique<AutoplayBot>(helping ? 2 : 1, 0,
                                         helping ? AutoplayBot::Style::Careful : AutoplayBot::Style::Careless,
                                         static_cast<uint32_t>(random_()));
    botHelps_ = helping;
    helpCalled_ = helpCalled_ || helping;
    if (helping) {
        ++counts_.helps;
    } else {
        ++counts_.botLevels;
    }
}

void Monkey::StopBot() {
    if (!bot_) return;
    bot_.reset();
    botHelps_ = false;
    // A bot stopped in the middle of a drag leaves the pointer held.
    pointer_.Clear();
    pointer_.Release();
}
