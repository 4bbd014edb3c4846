/*
 * Turns what happens in play into analytics events, partly from signals (start, win, fail, money)
 * and partly by comparing the components with a remembered state on each frame. The level in play
 * and the sound state are static, because a new component is built with each scene and has to know
 * how the last one ended. Awake settles what the previous scene left open, Start connects the
 * signals and takes the first snapshot, and Update looks for changes against it. A purchase needs
 * both halves: the money signal gives the price, and a later look at the tabs and styles tells
 * what was bought.
 */
#include "app/analytics/GameFlowEvents.h"

#include <optional>

#include "app/analytics/TestCrash.h"
#include "content/BoxStyleRows.h"
#include "content/audio/Sounds.h"
#include "game/frame/ActionManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/LevelScriptable.h"
#include "game/frame/Managers.h"
#include "game/persistence/PrefManager.h"
#include "game/persistence/StringUtil.h"
#include "game/production/ProductsActiveButton.h"
#include "game/screen/StyleShop.h"
#include "game/util/EnumExtension.h"
#include "platform/analytics/Analytics.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {
// The level being played, kept across the scene loads of its retries and of the next level.
struct LevelInPlay {
    bool started = false;  // started and not yet won or failed
    // Separate from `started`, which is false after a win as well: only a failed level may turn
    // into a retry.
    bool failed = false;   // the last level ended with a failed box
    int level = 0;
    int asset = 0;
    float startTime = 0.0f;
    float moneyBefore = 0.0f;
    float lastSeenTime = 0.0f;  // game time of the last frame seen, for a quit at exit
};
LevelInPlay played_;
std::optional<bool> muted_;  // the sound as last seen, across scenes

// The number of the level asset that is loaded ("Levels/Level N"), 0 when none is.
int LoadedAsset() {
    const LevelScriptable* level = Managers::CurrentLevel();
    const int count = static_cast<int>(Assets::ListFolder("Levels").size());
    // Numbers start at 1, so three files are tried as Level 1 to Level 3. The match is by object
    // address, not by content, and without a loaded level the loop ends at once.
    for (int n = 1; level != nullptr && n <= count; ++n) {
        if (Assets::Load<LevelScriptable>(StringUtil::LEVEL_SCRIPTABLE_PATH + std::to_string(n)).get() ==
            level)
            return n;
    }
    return 0;
}

std::vector<ProductsActiveButton*> Tabs(Scene& scene) {
    return scene.FindObjectsOfType<ProductsActiveButton>(true);
}
}  // namespace

void GameFlowEvents::AddTo(Scene& scene) {
    scene.CreateGameObject("Analytics Events")->AddComponent<GameFlowEvents>();
}

void GameFlowEvents::Awake() {
    ActionManager::SetMoney.Connect<&GameFlowEvents::OnMoney>(this);
    // A level left in play, or failed, and loaded again is a retry.
    const int level = PrefManager::GetLevel();
    // `started` still being true means the scene was loaded again with no win or fail. If level 4
    // was in play and the stored level is still 4, level_quit and then retry are recorded; if it
    // is now another level, only level_quit. The quit comes first because it reads the old values
    // in `played_`.
    if (played_.started) {
        RecordEnd("level_quit", "restart");
        if (level == played_.level) Analytics::Record("retry", {{"level", level}, {"after", "restart"}});
    } else if (played_.failed && level == played_.level) {
        Analytics::Record("retry", {{"level", level}, {"after", "fail"}});
    }
    // Cleared so that another load before the next GameStart does not report the same ending
    // again.
    played_.started = false;
    played_.failed = false;
}

void GameFlowEvents::Start() {
    if (GameManager* game = GameManager::Instance()) {
        game->GameStart.Connect<&GameFlowEvents::OnGameStart>(this);
        game->GameWin.Connect<&GameFlowEvents::OnWin>(this);
        game->GameFail.Connect<&GameFlowEvents::OnFail>(this);
    }
    // Tabs bought in earlier levels are unlocked by now (the data manager's first frame came first).
    for (const ProductsActiveButton* tab : Tabs(gameObject().scene()))
        tabsBought_.push_back(tab->purchasedProduct);
    // Without a shop the list stays empty, which makes WatchStyles return early.
    if (const StyleShop* shop = gameObject().scene().FindObjectOfType<StyleShop>(true)) {
        for (size_t style = 0; style < shop->swatches.size(); ++style)
            stylesOwned_.push_back(shop->Owns(static_cast<int32_t>(style)));
    }
    // Only the first scene fills this in; later ones keep the old value, so a change made between
    // two scenes is still noticed.
    if (!muted_) muted_ = Sounds::Muted();
}

void GameFlowEvents::Update() {
    // Kept fresh on each frame because an exit may come when the clock can no longer be read.
    played_.lastSeenTime = Time::time();
    WatchTabs();
    WatchStyles();
    WatchSound();
}

void GameFlowEvents::OnGameStart() {
    // The values are copied here because level and money can change before the end is recorded,
    // and the end event must describe the level that was started.
    played_.started = true;
    played_.failed = false;
    played_.level = PrefManager::GetLevel();
    played_.asset = LoadedAsset();
    played_.startTime = Time::time();
    played_.lastSeenTime = played_.startTime;
    played_.moneyBefore = PrefManager::GetMoney();
    Analytics::SetLevel(played_.level);
    Analytics::Record("level_start",
                      {{"level", played_.level}, {"asset", played_.asset}, {"money", played_.moneyBefore}});
    TestCrash::AtLevelStart(played_.level);
}

void GameFlowEvents::OnWin() {
    // RecordEnd clears `started`, so a second end signal for the same level records nothing.
    if (!played_.started) return;
    RecordEnd("level_win", "");
    Analytics::Flush();
}

void GameFlowEvents::OnFail() {
    if (!played_.started) return;
    RecordEnd("level_fail", "");
    // Lets the next Awake report a retry if the same level is loaded again.
    played_.failed = true;
    Analytics::Flush();
}

void GameFlowEvents::RecordEnd(const char* name, const std::string& reason) {
    // For a start at 12 s and a last frame at 40.5 s, an exit records 28.5 seconds.
    const float now = reason == "exit" ? played_.lastSeenTime : Time::time();
    nlohmann::json fields = {{"level", played_.level},
                             {"asset", played_.asset},
                             {"seconds", now - played_.startTime},
                             {"money_before", played_.moneyBefore},
                             {"money_after", PrefManager::GetMoney()}};
    // Wins and fails pass an empty reason, and their events then have no such field.
    if (!reason.empty()) fields["reason"] = reason;
    Analytics::Record(name, std::move(fields));
    played_.started = false;
}

void GameFlowEvents::EndOfRun() {
    if (played_.started) RecordEnd("level_quit", "exit");
    // Runs after the quit is recorded, since it wipes the level that the event describes.
    Reset();
}

void GameFlowEvents::Reset() {
    played_ = {};
    muted_.reset();
}

void GameFlowEvents::OnMoney(float amount) {
    // Only a purchase takes money away; its tab or style shows bought once its own click has run.
    if (amount < 0.0f) purchasePrice_ = -amount;
}

void GameFlowEvents::WatchTabs() {
    // With no price waiting, the search through the scene is skipped, which is the case on most
    // frames.
    if (purchasePrice_ <= 0.0f) return;
    const std::vector<ProductsActiveButton*> tabs = Tabs(gameObject().scene());
    // The lower of the two sizes bounds the loop, so a tab added since Start is not looked up past
    // the snapshot.
    for (size_t index = 0; index < tabs.size() && index < tabsBought_.size(); ++index) {
        if (!tabs[index]->purchasedProduct || tabsBought_[index]) continue;
        tabsBought_[index] = true;
        Analytics::Record("purchase", {{"kind", EnumExtension::ToDescription(tabs[index]->productGroupType)},
                                       {"price", purchasePrice_},
                                       {"level", PrefManager::GetLevel()},
                                       {"money_after", PrefManager::GetMoney()}});
        // Uses up the price, so WatchStyles, which runs next in the same frame, does not report it
        // a second time.
        purchasePrice_ = 0.0f;
    }
}

void GameFlowEvents::WatchStyles() {
    if (purchasePrice_ <= 0.0f || stylesOwned_.empty()) return;
    const StyleShop* shop = gameObject().scene().FindObjectOfType<StyleShop>(true);
    if (shop == nullptr) return;
    for (size_t style = 0; style < stylesOwned_.size(); ++style) {
        if (stylesOwned_[style] || !shop->Owns(static_cast<int32_t>(style))) continue;
        stylesOwned_[style] = true;
        // A style past the end of the table is still recorded, with an empty name, instead of
        // reading beyond the rows.
        const char* name = style < BoxStyleRows::COUNT ? BoxStyleRows::ROWS[style].name : "";
        Analytics::Record("style_purchase", {{"style", name},
                                             {"price", purchasePrice_},
                                             {"level", PrefManager::GetLevel()},
                                             {"money_after", PrefManager::GetMoney()}});
        purchasePrice_ = 0.0f;
    }
}

void GameFlowEvents::WatchSound() {
    const bool muted = Sounds::Muted();
    // Start fills `muted_` before the first Update, so the initial state is not reported as a
    // change.
    if (muted_ && *muted_ == muted) return;
    muted_ = muted;
    Analytics::Record("mute", {{"muted", muted}});
}
