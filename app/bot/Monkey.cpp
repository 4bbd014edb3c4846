#include "app/bot/Monkey.h"

#include <algorithm>
#include <array>
#include <optional>
#include <cmath>
#include <iostream>
#include <sstream>
#include <typeinfo>
#include <unordered_set>

#include "app/bot/AutoplayBot.h"
#include "app/bot/SceneQueries.h"
#include "game/frame/ActionManager.h"
#include "game/frame/GameEndButton.h"
#include "game/frame/GameManager.h"
#include "game/frame/LevelManager.h"
#include "game/frame/LevelScriptable.h"
#include "game/frame/Managers.h"
#include "game/persistence/PrefManager.h"
#include "game/production/ProductChoiser.h"
#include "game/production/ProductsActiveButton.h"
#include "game/production/ProductsGroup.h"
#include "game/screen/CanvasManager.h"
#include "game/screen/TutorialController.h"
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

using namespace SceneQueries;

namespace {
constexpr float FPS = 60.0f;
// A stored balance is a float: sums of a few hundred payouts may differ from the exact sum by this.
constexpr double BALANCE_SLACK = 0.01;
// The same broken check is written out once; later breaks only count.
constexpr int MAX_BROKEN_PER_FRAME = 8;
// Frames between two scans of the whole scene (references and the components to watch).
constexpr long SCENE_SCAN_FRAMES = 6;
// Chance, at each move, that the monkey hands the level to the careless bot.
constexpr float CARELESS_BOT_CHANCE = 0.015f;
// Chance that a tap aimed at a button may take the confirm panel's Restart: a monkey that restarted
// often would wipe out the very states the progress check is there to find.
constexpr float CONFIRM_RESTART_CHANCE = 0.05f;

// Every slot of the hub, by name, for counting their handlers.
struct HubSlotCount {
    const char* name;
    size_t (*count)();
};
const std::array<HubSlotCount, 17> HUB_SLOTS = {{
    {"GetItemFromPool", [] { return ActionManager::GetItemFromPool.HandlerCount(); }},
    {"ReturnItemToPool", [] { return ActionManager::ReturnItemToPool.HandlerCount(); }},
    {"GetParticle", [] { return ActionManager::GetParticle.HandlerCount(); }},
    {"ReturnParticleToPool", [] { return ActionManager::ReturnParticleToPool.HandlerCount(); }},
    {"GameData", [] { return ActionManager::GameData.HandlerCount(); }},
    {"OnDataReaded", [] { return ActionManager::OnDataReaded.HandlerCount(); }},
    {"UpdateData", [] { return ActionManager::UpdateData.HandlerCount(); }},
    {"SetMoney", [] { return ActionManager::SetMoney.HandlerCount(); }},
    {"ChangeActiveGroup", [] { return ActionManager::ChangeActiveGroup.HandlerCount(); }},
    {"ActiveProductsGroup", [] { return ActionManager::ActiveProductsGroup.HandlerCount(); }},
    {"ProductChoised", [] { return ActionManager::ProductChoised.HandlerCount(); }},
    {"ActiveDragable", [] { return ActionManager::ActiveDragable.HandlerCount(); }},
    {"ProductChoisingComplated", [] { return ActionManager::ProductChoisingComplated.HandlerCount(); }},
    {"OrderComplated", [] { return ActionManager::OrderComplated.HandlerCount(); }},
    {"GiveTheMoney", [] { return ActionManager::GiveTheMoney.HandlerCount(); }},
    {"CollectAllMonies", [] { return ActionManager::CollectAllMonies.HandlerCount(); }},
    {"UndoChoised", [] { return ActionManager::UndoChoised.HandlerCount(); }},
}};

std::string Describe(const Component& component) {
    return std::string(typeid(component).name()) + " on \"" + component.gameObject().Name() + "\"";
}
}  // namespace

Monkey::Monkey(uint32_t seed) : random_(seed) {
    launchBalance_ = PrefManager::GetMoney();
    seenLoads_ = SceneManager::LoadCount();
    Engine::AddSystem(this);
    // Already in a scene (a test that loaded it first): watch it from here on.
    if (seenLoads_ > 0) {
        Subscribe();
        subscribedAtUnload_ = true;
        --seenLoads_;
    }
}

Monkey::~Monkey() { Engine::RemoveSystem(this); }

float Monkey::Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
int Monkey::Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
bool Monkey::Chance(float probability) { return Uniform(0.0f, 1.0f) < probability; }
glm::vec2 Monkey::AnyPoint() {
    return {Uniform(0.0f, static_cast<float>(Screen::Width())), Uniform(0.0f, static_cast<float>(Screen::Height()))};
}

// ---- moves -------------------------------------------------------------------------------------

void Monkey::BeforeFrame() {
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
        if (button->gameObject().GetComponent<GameEndButton>() != nullptr && !Chance(CONFIRM_RESTART_CHANCE)) continue;
        buttons.push_back(button);
    }
    if (buttons.empty()) return false;
    return TapButton(buttons[static_cast<size_t>(Between(0, static_cast<int>(buttons.size()) - 1))]);
}

// A tap towards what the level asks for: the tab of an ordered kind, or the chooser of its colour
// once its group shows. Without these the monkey would hardly ever win a level, so payouts and
// purchases would go unexercised.
bool Monkey::TapWantedChooser() {
    Managers* managers = Managers::Instance();
    const LevelScriptable* level = managers && managers->LevelManager() ? managers->LevelManager()->Level() : nullptr;
    if (level == nullptr) return false;
    // Mostly an order that still lacks products, so that some levels are won.
    std::vector<LevelOrders> orders;
    ProductManager* table = ProductManager::Instance();
    for (const LevelOrders& order : level->LevelOrders()) {
        int collected = 0;
        for (const Ref<GameProduct>& product : table ? table->Products() : std::vector<Ref<GameProduct>>{}) {
            if (product && product->ProductType() == order.productType && product->ColorType() == order.colorType) ++collected;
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
    ProductChoiser* chooser = colour < group->productsChoiserList.size() ? group->productsChoiserList[colour].Get() : nullptr;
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
    for (int step = 1; step <= carry; ++step) pointer_.MoveTo(start + (end - start) * (static_cast<float>(step) / carry));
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

// ---- checks ------------------------------------------------------------------------------------

void Monkey::Subscribe() {
    // The hub is emptied before every load: each scene needs its own subscription. A subscription
    // left over from an earlier scene (were the hub not emptied) counts nothing.
    const int generation = ++ledger_->generation;
    std::weak_ptr<Ledger> weak = ledger_;
    ActionManager::SetMoney += [weak, generation](float amount) {
        std::shared_ptr<Ledger> ledger = weak.lock();
        if (!ledger || ledger->generation != generation) return;
        if (amount >= 0.0f) {
            ledger->payouts += amount;
            ++ledger->payoutCount;
            ++ledger->payoutsThisLevel;
        } else {
            ledger->purchases -= amount;
            ++ledger->purchaseCount;
        }
    };
}

void Monkey::OnSceneUnload() {
    // The old scene's objects have all been destroyed by now; the hub was emptied before the load
    // was asked for, so this subscription is the new scene's.
    CheckSurvivors("unloaded");
    watched_.clear();
    Subscribe();
    subscribedAtUnload_ = true;
}

void Monkey::CheckSurvivors(const char* when) {
    for (const Ref<Component>& ref : watched_) {
        if (Component* survivor = ref.Get()) {
            Break("survivor", Describe(*survivor) + " outlived its " + when + " scene");
        }
    }
}

void Monkey::OnLoad() {
    // The careful bot's work ends with the level it won; its second level is for a retry only.
    if (botHelps_ && winShown_) StopBot();
    if (!subscribedAtUnload_) Subscribe();
    subscribedAtUnload_ = false;
    hubCounted_ = false;
    ledger_->payoutsThisLevel = 0;
    winShown_ = failShown_ = false;
    endPanelWait_ = -1;
    ++counts_.loads;
    loadFrame_ = counts_.frames;
}

void Monkey::CheckScene() {
    const std::vector<Component*> all = SceneManager::ActiveScene().FindObjectsOfType<Component>(true);
    const std::unordered_set<const Component*> live(all.begin(), all.end());
    const auto expectLive = [&](const Component* component, const std::string& what) {
        if (component == nullptr) return;
        if (live.count(component) == 0) Break("stale reference", what + " reads a component that is not in the scene");
    };
    expectLive(CanvasManager::Instance(), "CanvasManager::Instance");
    expectLive(GameManager::Instance(), "GameManager::Instance");
    expectLive(Managers::Instance(), "Managers::Instance");
    expectLive(TutorialController::Instance(), "TutorialController::Instance");
    if (ProductManager* table = ProductManager::Instance()) {
        expectLive(table, "ProductManager::Instance");
        expectLive(table->box.Get(), "the product manager's box");
        for (const Ref<GameProduct>& product : table->Products()) expectLive(product.Get(), "a product in the product manager's list");
        for (const Ref<Money>& money : table->Monies()) expectLive(money.Get(), "a money in the product manager's list");
    }
    watched_.assign(all.begin(), all.end());
}

void Monkey::CheckHub() {
    if (!hubCounted_) {
        // Right after the load frame: the new scene's creation and start calls have all run.
        hubBaseline_.clear();
        for (const HubSlotCount& slot : HUB_SLOTS) hubBaseline_.push_back(slot.count());
        hubCounted_ = true;
        return;
    }
    for (size_t i = 0; i < HUB_SLOTS.size(); ++i) {
        const size_t now = HUB_SLOTS[i].count();
        if (now > hubBaseline_[i]) {
            Break(std::string("hub ") + HUB_SLOTS[i].name,
                  std::string("the hub's ") + HUB_SLOTS[i].name + " grew from " + std::to_string(hubBaseline_[i]) +
                      " to " + std::to_string(now) + " handlers during a level");
            hubBaseline_[i] = now;
        }
    }
}

void Monkey::CheckBalance() {
    const Ledger& ledger = *ledger_;
    const double expected = static_cast<double>(launchBalance_) + ledger.payouts - ledger.purchases;
    const double stored = PrefManager::GetMoney();
    if (std::abs(stored - expected) > BALANCE_SLACK + 1e-6 * std::abs(expected)) {
        std::ostringstream what;
        what << "the stored balance is " << stored << ", the launch balance plus payouts less purchases is " << expected;
        Break("balance", what.str());
    }
    if (stored < 0.0) Break("negative balance", "the stored balance is negative: " + std::to_string(stored));
    if (ledger.payoutsThisLevel > 1) {
        Break("double payout", "a level paid out " + std::to_string(ledger.payoutsThisLevel) + " times");
    }
}

void Monkey::WatchLevelEnd() {
    CanvasManager* hud = CanvasManager::Instance();
    if (hud == nullptr) return;
    const bool won = PanelOpen(hud->gameWinPanel);
    const bool failed = PanelOpen(hud->gameFailPanel);
    if (won && !winShown_) {
        ++counts_.levelsWon;
        MovedOn();
    }
    if (failed && !failShown_) ++counts_.levelsFailed;
    if (won && failed) Break("end panels", "the win and the fail panel show together");
    winShown_ = winShown_ || won;
    failShown_ = failShown_ || failed;
    if ((won || failed) && endPanelWait_ < 0) endPanelWait_ = Between(3, 45);
}

void Monkey::MovedOn() {
    stillSince_ = counts_.frames;
    helpCalled_ = false;
    helpFailure_.clear();
}

void Monkey::CheckProgress() {
    const long still = counts_.frames - stillSince_;
    if (still < static_cast<long>(STILL_SECONDS * FPS)) return;
    if (!helpCalled_) {
        StartBot(true);
        return;
    }
    const bool gaveUp = !helpFailure_.empty();
    if (!gaveUp && botHelps_ && still < static_cast<long>((STILL_SECONDS + HELP_SECONDS) * FPS)) return;
    std::ostringstream what;
    what << "no level won in " << static_cast<float>(still) / FPS << " s of game time (" << STILL_SECONDS
         << " s of random play, then the bot's help, which "
         << (gaveUp ? "got stuck: " + helpFailure_ : std::string("could not win either")) << "); " << LevelState();
    Break("progress", what.str());
    StopBot();
    MovedOn();  // the next stretch is judged on its own
}

void Monkey::AfterFrame() {
    ++counts_.frames;
    brokenThisFrame_ = 0;
    if (SceneManager::LoadCount() != seenLoads_) {
        seenLoads_ = SceneManager::LoadCount();
        OnLoad();
    }
    // The scene scan is the dear part under the sanitizers: every few frames, and right after a load.
    if (counts_.frames - loadFrame_ <= 1 || counts_.frames % SCENE_SCAN_FRAMES == 0) CheckScene();
    CheckHub();
    CheckBalance();
    WatchLevelEnd();
    CheckProgress();
    counts_.payouts = ledger_->payoutCount;
    counts_.purchases = ledger_->purchaseCount;
    counts_.paidIn = ledger_->payouts;
    counts_.spent = ledger_->purchases;
}

void Monkey::Break(const std::string& check, const std::string& what) {
    ++brokenCount_;
    if (std::find(brokenChecks_.begin(), brokenChecks_.end(), check) != brokenChecks_.end()) return;
    if (brokenThisFrame_++ >= MAX_BROKEN_PER_FRAME) return;
    brokenChecks_.push_back(check);
    broken_.push_back("frame " + std::to_string(counts_.frames) + ": " + what);
}

// ---- the end -----------------------------------------------------------------------------------

std::string Monkey::Summary() const {
    std::ostringstream out;
    out << "monkey: " << counts_.frames << " frames (" << static_cast<float>(counts_.frames) / FPS
        << " s of game time), " << counts_.loads << " scene loads\n";
    out << "moves: " << counts_.taps << " taps, " << counts_.drags << " drags, " << counts_.swipes << " swipes, "
        << counts_.aimedTaps << " aimed taps, " << counts_.aimedDrags << " products dragged to the box, "
        << counts_.endPresses << " end-panel presses; " << counts_.botLevels << " levels handed to the careless bot, "
        << counts_.helps << " to the careful one after standing still\n";
    out << "levels: " << counts_.levelsWon << " won, " << counts_.levelsFailed << " failed\n";
    out << "money: " << counts_.payouts << " payouts (+" << counts_.paidIn << "), " << counts_.purchases
        << " purchases (-" << counts_.spent << "); balance " << launchBalance_ << " -> " << PrefManager::GetMoney() << "\n";
    // Where the last level stands: a level that never ends shows here.
    int onTable = 0;
    int inBox = 0;
    size_t monies = 0;
    if (ProductManager* table = ProductManager::Instance()) {
        for (const Ref<GameProduct>& product : table->products) {
            onTable += product ? 1 : 0;
            inBox += product && product->InBox() ? 1 : 0;
        }
        monies = table->monies.size();
    }
    out << "now: level " << PrefManager::GetLevel() << ", tutorial step " << PrefManager::GetTutorialIndex() << ", "
        << onTable << " products on the table (" << inBox << " in the box), " << monies << " monies, "
        << static_cast<float>(counts_.frames - loadFrame_) / FPS << " s since the last load\n";
    if (brokenCount_ == 0) {
        out << "checks: all held\n";
    } else {
        out << "checks: broken " << brokenCount_ << " times\n";
    }
    return out.str();
}

int Monkey::Finish() const {
    std::cout << Summary();
    for (const std::string& what : broken_) std::cerr << "packline: monkey: " << what << "\n";
    return brokenCount_ == 0 ? 0 : 1;
}
