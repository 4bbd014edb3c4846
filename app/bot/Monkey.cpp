/*
 * Sets up the soak run's bookkeeping and turns it into a report and an exit code. The constructor
 * records the starting balance and load count and registers for scene unloads; the per-frame
 * checks then fill the counters, which the summary reads together with the live table and the
 * preference store.
 */
#include "app/bot/Monkey.h"

#include <iostream>
#include <sstream>

#include "app/bot/AutoplayBot.h"
#include "game/persistence/PrefManager.h"
#include "game/table/GameProduct.h"
#include "game/table/ProductManager.h"
#include "platform/core/SceneManager.h"

// The moves are in MonkeyMoves.cpp, the checks in MonkeyChecks.cpp.

Monkey::Monkey(uint32_t seed) : random_(seed) {
    // Read before any subscription, since the balance check adds the ledger's later payouts to
    // this figure and subtracts its purchases.
    launchBalance_ = PrefManager::GetMoney();
    seenLoads_ = SceneManager::LoadCount();
    Engine::AddSystem(this);
    // Already in a scene (a test that loaded it first): watch it from here on.
    if (seenLoads_ > 0) {
        Subscribe();
        subscribedAtUnload_ = true;
        // Makes the next AfterFrame() see a new load: with one load done, 0 differs from 1, so
        // OnLoad() runs for this scene too. The flag above keeps it from subscribing a second
        // time.
        --seenLoads_;
    }
}

Monkey::~Monkey() {
    // The engine was handed a bare pointer to this object, so it is withdrawn before the members
    // are destroyed.
    Engine::RemoveSystem(this);
}

std::string Monkey::Summary() const {
    std::ostringstream out;
    out << "monkey: " << counts_.frames << " frames (" << static_cast<float>(counts_.frames) / FPS
        << " s of game time), " << counts_.loads << " scene loads\n";
    out << "moves: " << counts_.taps << " taps, " << counts_.drags << " drags, " << counts_.swipes
        << " swipes, " << counts_.aimedTaps << " aimed taps, " << counts_.aimedDrags
        << " products dragged to the box, " << counts_.endPresses << " end-panel presses; "
        << counts_.botLevels << " levels handed to the careless bot, " << counts_.helps
        << " to the careful one after standing still\n";
    out << "levels: " << counts_.levelsWon << " won, " << counts_.levelsFailed << " failed\n";
    out << "money: " << counts_.payouts << " payouts (+" << counts_.paidIn << "), " << counts_.purchases
        << " purchases (-" << counts_.spent << ": " << counts_.tabPurchases << " tabs, "
        << counts_.stylePurchases << " box styles); balance " << launchBalance_ << " -> "
        << PrefManager::GetMoney() << "\n";
    // Where the last level stands: a level that never ends shows here.
    int onTable = 0;
    int inBox = 0;
    size_t monies = 0;
    if (ProductManager* table = ProductManager::Instance()) {
        for (const Ref<GameProduct>& product : table->products) {
            // The list may hold empty references; these are not counted.
            onTable += product ? 1 : 0;
            inBox += product && product->InBox() ? 1 : 0;
        }
        monies = table->monies.size();
    }
    out << "now: level " << PrefManager::GetLevel() << ", tutorial step " << PrefManager::GetTutorialIndex()
        << ", " << onTable << " products on the table (" << inBox << " in the box), " << monies << " monies, "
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
    // Repeats of a check add to brokenCount_ but not to this list, so it can be shorter than the
    // count.
    for (const std::string& what : broken_) std::cerr << "packline: monkey: " << what << "\n";
    return brokenCount_ == 0 ? 0 : 1;
}
