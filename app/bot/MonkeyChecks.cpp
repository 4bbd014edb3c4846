#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>
#include <typeinfo>
#include <unordered_set>

#include "app/bot/AutoplayBot.h"
#include "app/bot/Monkey.h"
#include "app/bot/SceneQueries.h"
#include "content/BoxStyleRows.h"
#include "content/ProductKinds.h"
#include "game/frame/ActionManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/Managers.h"
#include "game/persistence/PrefManager.h"
#include "game/screen/CanvasManager.h"
#include "game/screen/TutorialController.h"
#include "game/table/Box.h"
#include "game/table/GameProduct.h"
#include "game/table/Money.h"
#include "game/table/ProductManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

// The monkey's checks, run after every frame (Monkey.h lists what they guard), and the ledger of the
// money announced on the hub that the balance check compares with.

using namespace SceneQueries;

namespace {
// A stored balance is a float: sums of a few hundred payouts may differ from the exact sum by this.
constexpr double BALANCE_SLACK = 0.01;
// The same broken check is written out once; later breaks only count.
constexpr int MAX_BROKEN_PER_FRAME = 8;
// Frames between two scans of the whole scene (references and the components to watch).
constexpr long SCENE_SCAN_FRAMES = 6;

template <class Rows>
double PriceOf(const std::set<int>& bought, const Rows& rows, float Rows::value_type::*price) {
    double sum = 0.0;
    for (int i : bought) sum += rows[static_cast<size_t>(i)].*price;
    return sum;
}

std::string Describe(const Component& component) {
    return std::string(typeid(component).name()) + " on \"" + component.gameObject().Name() + "\"";
}
}  // namespace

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
    styleTurnDrawn_ = false;
    endPanelWait_ = -1;
    ++counts_.loads;
    loadFrame_ = counts_.frames;
}

void Monkey::CheckScene() {
    const std::vector<Component*> all = SceneManager::ActiveScene().FindObjectsOfType<Component>(true);
    const std::unordered_set<const Component*> live(all.begin(), all.end());
    const auto expectLive = [&](const Component* component, const std::string& what) {
        if (component == nullptr) return;
        if (live.count(component) == 0)
            Break("stale reference", what + " reads a component that is not in the scene");
    };
    expectLive(CanvasManager::Instance(), "CanvasManager::Instance");
    expectLive(GameManager::Instance(), "GameManager::Instance");
    expectLive(Managers::Instance(), "Managers::Instance");
    expectLive(TutorialController::Instance(), "TutorialController::Instance");
    if (ProductManager* table = ProductManager::Instance()) {
        expectLive(table, "ProductManager::Instance");
        expectLive(table->box.Get(), "the product manager's box");
        for (const Ref<GameProduct>& product : table->Products())
            expectLive(product.Get(), "a product in the product manager's list");
        for (const Ref<Money>& money : table->Monies())
            expectLive(money.Get(), "a money in the product manager's list");
    }
    watched_.assign(all.begin(), all.end());
}

void Monkey::CheckHub() {
    if (!hubCounted_) {
        // Right after the load frame: the new scene's creation and start calls have all run.
        hubBaseline_.clear();
        for (const HubSlotEntry& slot : HubSlotRegistry::Slots()) hubBaseline_.push_back(slot.HandlerCount());
        hubCounted_ = true;
        return;
    }
    const std::vector<HubSlotEntry>& slots = HubSlotRegistry::Slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        const size_t now = slots[i].HandlerCount();
        if (now > hubBaseline_[i]) {
            const std::string name(slots[i].Name());
            Break("hub " + name, "the hub's " + name + " grew from " + std::to_string(hubBaseline_[i]) +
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
        what << "the stored balance is " << stored << ", the launch balance plus payouts less purchases is "
             << expected;
        Break("balance", what.str());
    }
    if (stored < 0.0) Break("negative balance", "the stored balance is negative: " + std::to_string(stored));
    if (ledger.payoutsThisLevel > 1) {
        Break("double payout", "a level paid out " + std::to_string(ledger.payoutsThisLevel) + " times");
    }
}

void Monkey::CheckPurchases() {
    Owned now;
    for (size_t i = 0; i < ProductKinds::COUNT; ++i) {
        if (PrefManager::IsTabUnlocked(static_cast<int32_t>(i))) now.tabs.insert(static_cast<int>(i));
    }
    for (size_t i = 0; i < BoxStyleRows::COUNT; ++i) {
        if (PrefManager::IsBoxStyleOwned(static_cast<int32_t>(i))) now.styles.insert(static_cast<int>(i));
    }
    const double spent = ledger_->purchases;
    if (!owned_) {
        owned_ = std::move(now);
        purchasesSeen_ = spent;
        return;
    }
    Owned bought;
    std::set_difference(now.tabs.begin(), now.tabs.end(), owned_->tabs.begin(), owned_->tabs.end(),
                        std::inserter(bought.tabs, bought.tabs.end()));
    std::set_difference(now.styles.begin(), now.styles.end(), owned_->styles.begin(), owned_->styles.end(),
                        std::inserter(bought.styles, bought.styles.end()));
    const double prices = PriceOf(bought.tabs, ProductKinds::ROWS, &ProductKind::tabPrice) +
                          PriceOf(bought.styles, BoxStyleRows::ROWS, &BoxStyleRow::price);
    if (std::abs((spent - purchasesSeen_) - prices) > BALANCE_SLACK) {
        std::ostringstream what;
        what << "purchases of " << spent - purchasesSeen_ << " in one frame bought " << bought.tabs.size()
             << " tabs and " << bought.styles.size() << " box styles worth " << prices;
        Break("purchases", what.str());
    }
    counts_.tabPurchases += static_cast<int>(bought.tabs.size());
    counts_.stylePurchases += static_cast<int>(bought.styles.size());
    owned_ = std::move(now);
    purchasesSeen_ = spent;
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
         << (gaveUp ? "got stuck: " + helpFailure_ : std::string("could not win either")) << "); "
         << LevelState();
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
    CheckPurchases();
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
