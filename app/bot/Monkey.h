#pragma once
// A random player for soak runs: taps, drags and swipes anywhere on the screen, now and then aims a
// tap at a button, a product, the box or the money, and presses an end panel's button when one shows.
// Now and then it hands a level to the autoplay bot playing carelessly (double taps, wrong picks
// undone, products dropped on flaps and on other products), which gives the levels' ends traffic.
// Everything goes through the real input path (a scripted pointer).
//
// After every frame (the scene scans of the first two checks every tenth of a second) it checks what a
// player must be able to rely on:
//  - no object of a scene survives that scene: when a scene unloads, every component seen in it reads
//    empty;
//  - the product manager's products and monies, its box and the scene services read either empty or
//    a live component of the scene being played (never one on its way out, never one of another scene);
//  - the hub holds only the current scene's handlers: no slot gains handlers while a level is played
//    (counted right after each load);
//  - the stored balance equals the balance at launch plus the payouts less the purchases announced on
//    the hub since then; at most one payout per level, and the balance never goes negative;
//  - every purchase bought something of its price: the money taken in a frame equals the prices of
//    the tabs and box styles the preference store records as newly bought in it (the purchases are
//    counted apart: tabs and styles);
//  - the game never gets stuck: when no level has been won for STILL_SECONDS of game time, the bot
//    playing carefully takes over (from where the level stands, and once more after a retry); when
//    it has not won the level HELP_SECONDS later, or gives up, the check breaks with the level, its
//    orders and where every product lies. A failed box or a restart from the HUD is no progress: the
//    clock runs on over them, since a level that can only be failed stops the game as surely.
// Use-after-free itself is left to AddressSanitizer: run the monkey in the sanitize build.
//
// Drive it with BeforeFrame() before and AfterFrame() after every Engine::Frame.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/input/ScriptedPointer.h"

class AutoplayBot;
class Button;
class Component;

struct MonkeyCounts {
    long frames = 0;
    int taps = 0;        // anywhere on the screen
    int drags = 0;       // anywhere on the screen
    int swipes = 0;      // quick sideways drags
    int aimedTaps = 0;   // at a button or the money
    int aimedDrags = 0;  // a product towards the box
    int endPresses = 0;  // an end panel's button
    int botLevels = 0;   // levels handed to the careless bot
    int helps = 0;       // levels that stood still until the careful bot was called in
    int levelsWon = 0;
    int levelsFailed = 0;
    int loads = 0;
    int payouts = 0;
    int purchases = 0;
    int tabPurchases = 0;    // of the purchases, tabs unlocked
    int stylePurchases = 0;  // of the purchases, box styles bought
    double paidIn = 0.0;     // sum of the payouts
    double spent = 0.0;      // sum of the purchases
};

class StyleShop;

class Monkey : public EngineSystem {
public:
    // Game time without a win before the careful bot is called in, and the time it then has to win.
    static constexpr float STILL_SECONDS = 120.0f;
    static constexpr float HELP_SECONDS = 60.0f;

    explicit Monkey(uint32_t seed);
    ~Monkey() override;
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Queues the next moves on the pointer; call once before every frame.
    void BeforeFrame();
    // Runs every check on the frame that has just ended; call once after every frame.
    void AfterFrame();

    const MonkeyCounts& Counts() const { return counts_; }
    // The first break of every check that broke, in the order found; BrokenCount() counts them all.
    const std::vector<std::string>& Broken() const { return broken_; }
    long BrokenCount() const { return brokenCount_; }

    // What the monkey did and what broke, as lines of text.
    std::string Summary() const;
    // Prints the summary (to stdout, the broken checks to stderr) and returns the exit code: 0 when
    // no check broke.
    int Finish() const;

    void OnSceneUnload() override;

private:
    // Headless frames in a second of game time.
    static constexpr float FPS = 60.0f;

    // Observed through the hub; shared with the hub's handler so that a handler left behind after the
    // monkey is gone writes into nothing.
    struct Ledger {
        double payouts = 0.0;
        double purchases = 0.0;
        int payoutCount = 0;
        int purchaseCount = 0;
        int payoutsThisLevel = 0;
        int generation = 0;  // of the subscription that counts
    };

    // Moves (MonkeyMoves.cpp).
    void NextMove();
    void TapAnywhere();
    void DragAnywhere();
    void Swipe();
    bool TapButton(const Button* button);
    bool TapSomeButton();
    bool TapWantedChooser();
    bool DragProductToBox();
    bool TapMoney();
    void PressEndButton();
    // A tap on one of the box styles the win panel offers; false when it offers none.
    bool TapSomeStyle();
    // The shop of the win panel when it shows its styles.
    static const StyleShop* OfferedStyles();
    // Hands the level to the bot; `helping`: the careful bot called in by the progress check.
    void StartBot(bool helping);
    void StopBot();
    float Uniform(float low, float high);
    int Between(int low, int high);
    bool Chance(float probability);
    glm::vec2 AnyPoint();

    // Checks (MonkeyChecks.cpp).
    void Subscribe();
    void OnLoad();
    void CheckSurvivors(const char* when);
    void CheckScene();
    void CheckHub();
    void CheckBalance();
    void CheckPurchases();
    void WatchLevelEnd();
    // A level was won: the progress clock starts again.
    void MovedOn();
    void CheckProgress();
    // `check` names the check; each one's first break is kept with `what` happened.
    void Break(const std::string& check, const std::string& what);

    std::mt19937 random_;
    ScriptedPointer pointer_;
    MonkeyCounts counts_;
    std::vector<std::string> broken_;
    std::vector<std::string> brokenChecks_;
    long brokenCount_ = 0;
    int brokenThisFrame_ = 0;

    std::shared_ptr<Ledger> ledger_ = std::make_shared<Ledger>();
    // What the preference store records as bought (tabs, box styles), and the purchases on the hub
    // when it was read; taken after the first frame, once the saves have been read.
    struct Owned {
        std::set<int> tabs;
        std::set<int> styles;
    };
    std::optional<Owned> owned_;
    double purchasesSeen_ = 0.0;
    float launchBalance_ = 0.0f;
    int seenLoads_ = 0;
    long loadFrame_ = 0;  // the frame of the last load
    bool subscribedAtUnload_ = false;
    bool hubCounted_ = false;
    std::vector<size_t> hubBaseline_;
    // Every component of the scene as it was after the last frame: the ones that must be gone once
    // that scene unloads.
    std::vector<Ref<Component>> watched_;
    bool winShown_ = false;
    bool styleTurnDrawn_ = false;  // this level's win was drawn for a style turn
    bool failShown_ = false;
    int endPanelWait_ = -1;  // frames until the end button is pressed; -1 while no panel shows
    long stillSince_ = 0;    // the frame of the last win (or of the start)
    std::unique_ptr<AutoplayBot> bot_;
    bool botHelps_ = false;    // bot_ is the careful bot called in by the progress check
    bool helpCalled_ = false;  // it has been called in since the last win
    std::string helpFailure_;  // what it could not do, once it gave up
};
