#include "app/bot/AutoplayBot.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/bot/SceneQueries.h"
#include "content/audio/Sounds.h"
#include "game/frame/GameEndButton.h"
#include "game/frame/GameManager.h"
#include "game/frame/LevelController.h"
#include "game/frame/LevelScriptable.h"
#include "game/frame/Managers.h"
#include "game/frame/RestartButton.h"
#include "game/persistence/PrefManager.h"
#include "game/production/ProductChoiser.h"
#include "game/production/ProductionChoiseManager.h"
#include "game/production/ProductsActiveButton.h"
#include "game/production/ProductsGroup.h"
#include "game/screen/CanvasManager.h"
#include "game/screen/TutorialController.h"
#include "game/table/Box.h"
#include "game/table/GameProduct.h"
#include "game/table/Money.h"
#include "game/table/ProductManager.h"
#include "game/util/EnumExtension.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/storage/OutputFile.h"
#include "platform/ui/Button.h"

using namespace SceneQueries;

namespace {
constexpr int FPS = 60;
// Drags: frames to carry a product over, frames to hold it above the box while it catches up,
// frames to let it fall. The held product closes 10 % of the way per physics step.
constexpr int CARRY_FRAMES = 25;
constexpr int HOLD_FRAMES = 35;
constexpr int FALL_FRAMES = 45;
constexpr int DRAG_TRIES = 6;
// The swipe: pixels per frame and frames, enough to push the tape head across the box.
constexpr float SWIPE_PIXELS_PER_FRAME = 14.0f;
constexpr int SWIPE_FRAMES = 40;
constexpr int SWIPE_TRIES = 3;
// Notes tapped, one after another, until one starts the payout.
constexpr size_t MONEY_TAPS = 5;
// Careless play drops products anywhere in its first tries, then as carefully as ever.
constexpr int CARELESS_DRAG_TRIES = 2;

// The number of the level asset that is loaded, found by comparing with the assets on disk.
int LoadedAsset() {
    const LevelScriptable* level = Managers::CurrentLevel();
    const int count = static_cast<int>(Assets::ListFolder("Levels").size());
    for (int n = 1; level != nullptr && n <= count; ++n) {
        if (Assets::Load<LevelScriptable>("Levels/Level " + std::to_string(n)).get() == level) return n;
    }
    return 0;
}

// Products on the table of the order's kind and colour.
int OnTable(ProductManager& table, const LevelOrders& order) {
    int count = 0;
    for (const Ref<GameProduct>& product : table.Products()) {
        if (product && product->ProductType() == order.productType && product->ColorType() == order.colorType)
            ++count;
    }
    return count;
}

// Picks until the choosing ends: the level's total less the picks counted so far.
int PicksToEnd() {
    const LevelController* controller = Managers::CurrentLevelController();
    const auto* choosing = SceneManager::ActiveScene().FindObjectOfType<ProductionChoiseManager>(true);
    if (controller == nullptr || choosing == nullptr) return 0;
    return controller->TotalProductCount() - choosing->productChoisedCount;
}

bool Failed() {
    CanvasManager* hud = CanvasManager::Instance();
    return hud != nullptr && hud->gameFailPanel && hud->gameFailPanel->ActiveInHierarchy();
}
}  // namespace

// Waits, a frame at a time, until `condition` holds; gives up after `seconds` of game time. WAIT_FOR
// also stops waiting once the level has failed (its end is handled where the fail panel is looked
// for); WAIT_FOR_EVEN_IF_FAILED does not.
#define WAIT_FOR(condition, seconds, what) WAIT_UNTIL((condition) || Failed(), seconds, what)
#define WAIT_FOR_EVEN_IF_FAILED(condition, seconds, what) WAIT_UNTIL(condition, seconds, what)
#define WAIT_UNTIL(condition, seconds, what)                                                         \
    for (int waited_ = 0; !(condition); ++waited_) {                                                 \
        if (waited_ > static_cast<int>((seconds)*FPS)) {                                             \
            GiveUp(std::string("level ") + std::to_string(PrefManager::GetLevel()) + ": " + (what)); \
            co_return;                                                                               \
        }                                                                                            \
        co_await NextFrames{1};                                                                      \
    }

AutoplayBot::AutoplayBot(int levels, int wrongLevels, Style style, uint32_t seed)
    : levels_(levels), wrongLevels_(wrongLevels), style_(style), random_(seed), script_(Play()) {}

bool AutoplayBot::Chance(float probability) {
    return style_ == Style::Careless &&
           std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < probability;
}

void AutoplayBot::GiveUp(std::string why) {
    // Where the products are tells most about why a level got stuck.
    if (ProductManager* table = ProductManager::Instance()) {
        std::string outside;
        for (const Ref<GameProduct>& product : table->Products()) {
            if (!product || product->InBox()) continue;
            const glm::vec3 at = product->transform().Position();
            char place[96];
            std::snprintf(place, sizeof(place), " %s at (%.2f, %.2f, %.2f)",
                          product->gameObject().Name().c_str(), at.x, at.y, at.z);
            outside += place;
        }
        if (!outside.empty()) why += "; not in the box:" + outside;
    }
    failure_ = std::move(why);
}

bool AutoplayBot::Tap(const Button* button) {
    const std::optional<glm::vec2> centre = ScreenCentre(button);
    if (!centre) return false;
    pointer_.Tap(*centre);
    return true;
}

bool AutoplayBot::TapWorld(const glm::vec3& world) {
    Camera* camera = Camera::Main();
    if (camera == nullptr) return false;
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    pointer_.Tap({screen.x, screen.y});
    return true;
}

bool AutoplayBot::TapUndo() {
    CanvasManager* hud = CanvasManager::Instance();
    GameObject* undo = hud ? hud->undoButton.Get() : nullptr;
    if (undo == nullptr || !undo->ActiveInHierarchy() || undo->transform().LocalScale().x < 0.9f ||
        !Settled(*undo))
        return false;
    return Tap(undo->GetComponent<Button>());
}

glm::vec3 AutoplayBot::DropPlace(const Box& box, ProductManager& table, int attempt) {
    if (attempt < CARELESS_DRAG_TRIES) {
        if (Chance(0.3f)) {
            const std::vector<glm::vec3> flaps = FlapPlaces(box);
            if (!flaps.empty()) {
                ++mistakes_.flapDrops;
                return flaps[random_() % flaps.size()];
            }
        }
        if (Chance(0.3f)) {
            if (std::optional<glm::vec3> onTop = OnAProductInTheBox(table, random_())) {
                ++mistakes_.stackDrops;
                return *onTop;
            }
        }
    }
    return FreeDropPlace(box, table);
}

FrameScript AutoplayBot::Play() {
    for (int played = 0; played < levels_; ++played) {
        co_await NextFrames{2};  // the scene of the level loads
        PlayedLevel record;
        record.level = PrefManager::GetLevel();
        record.asset = LoadedAsset();
        const float startedAt = Time::time();
        const int loadsAtStart = SceneManager::LoadCount();
        CanvasManager* hud = CanvasManager::Instance();
        ProductManager* table = ProductManager::Instance();
        const LevelScriptable* level = Managers::CurrentLevel();
        Box* box = table ? table->box.Get() : nullptr;
        if (hud == nullptr || table == nullptr || level == nullptr || box == nullptr) {
            GiveUp("the scene has no HUD, product manager, box or level");
            co_return;
        }
        // A restart left asking for confirmation (by whoever played before) is cancelled.
        if (RestartButton* restart = Restart(); restart != nullptr && restart->Confirming()) {
            Tap(restart->cancelButton.Get());
            co_await NextFrames{4};
        }

        // Choosing: the panel opens once the order list has typed itself out.
        if (!PackingBegun(*box)) {
            WAIT_FOR((hud->productionPanel && hud->productionPanel->transform().LocalScale().y > 0.99f &&
                      Settled(*hud->productionPanel)) ||
                         PackingBegun(*box),
                     20.0f, "the production panel never opened");
            co_await NextFrames{2};
        }
        std::vector<LevelOrders> picks = level->LevelOrders();
        // The first level's guide points at every right pick, so wrong boxes wait until it is done.
        const bool guided =
            TutorialController::StoredStep() < TutorialStep::Finished && PrefManager::GetLevel() <= 1;
        if (wrongPacked_ < wrongLevels_ && !guided && !picks.empty()) {
            ++wrongPacked_;
            picks.front().colorType =
                static_cast<LevelOrderColorType>((static_cast<int>(picks.front().colorType) + 1) % 4);
        }
        for (const LevelOrders& order : picks) {
            // Only what the table still lacks; a try that gives no product is not repeated for ever.
            for (int tries = 0; OnTable(*table, order) < order.orderCount && tries <= order.orderCount &&
                                !Failed() && !PackingBegun(*box);
                 ++tries) {
                ProductsGroup* group = GroupOf(order.productType);
                if (!GroupShown(group)) {
                    ProductsActiveButton* tab = TabOf(order.productType);
                    if (tab == nullptr || !Tap(tab->groupButton.Get())) {
                        GiveUp("no tab to open the " + EnumExtension::ToDescription(order.productType) +
                               " group" + (tab ? " (hidden)" : " (none)"));
                        co_return;
                    }
                    // A player looks at the opened group before picking; the tutorial also needs that
                    // moment (it follows a group change a tenth of a second later).
                    co_await NextFrames{FPS / 3};
                    WAIT_FOR(GroupShown(group), 1.0f,
                             "the " + EnumExtension::ToDescription(order.productType) +
                                 " group would not open (locked and too dear?)");
                    co_await NextFrames{2};
                }
                const auto colour = static_cast<size_t>(order.colorType);
                ProductChoiser* chooser = colour < group->productsChoiserList.size()
                                              ? group->productsChoiserList[colour].Get()
                                              : nullptr;
                if (chooser == nullptr || chooser->productChoiserButton.Get() == nullptr) {
                    GiveUp("no chooser for a " + EnumExtension::ToDescription(order.colorType) + " " +
                           EnumExtension::ToDescription(order.productType));
                    co_return;
                }
                // A wrong colour first, taken back (never as the last pick, which would end the choosing).
                const int picksToEnd = PicksToEnd();
                if (picksToEnd > 1 && Chance(0.2f)) {
                    const size_t wrong = (colour + 1 + random_() % 3) % group->productsChoiserList.size();
                    if (ProductChoiser* other = group->productsChoiserList[wrong].Get()) {
                        ++mistakes_.wrongPicks;
                        Tap(other->productChoiserButton.Get());
                        co_await NextFrames{4 + static_cast<int>(random_() % 20)};
                        TapUndo();
                        co_await NextFrames{4};
                    }
                }
                if (!Tap(chooser->productChoiserButton.Get())) {
                    GiveUp("the " + EnumExtension::ToDescription(order.colorType) + " " +
                           EnumExtension::ToDescription(order.productType) + " chooser is not on the screen");
                    co_return;
                }
                // A double tap: the second one may pick once more, which is then taken back. Not when
                // that extra pick would be the level's last, which would end the choosing.
                if (picksToEnd != 2 && Chance(0.2f)) {
                    ++mistakes_.doubleTaps;
                    Tap(chooser->productChoiserButton.Get());
                    co_await NextFrames{4 + static_cast<int>(random_() % 20)};
                    if (OnTable(*table, order) > order.orderCount) TapUndo();
                }
                co_await NextFrames{4};
            }
        }

        // Packing: the box grows into view and the camera moves over it.
        WAIT_FOR(box->transform().LocalScale().x > 0.99f * box->defaultScale.x || Sealed(*box), 3.0f,
                 "the box never came");
        if (!Sealed(*box)) co_await NextFrames{FPS / 2};
        const int dragTries = DRAG_TRIES + (style_ == Style::Careless ? CARELESS_DRAG_TRIES : 0);
        for (int attempt = 0; attempt < dragTries && !Failed() && !Sealed(*box); ++attempt) {
            bool allIn = true;
            for (const Ref<GameProduct>& ref : table->Products()) {
                GameProduct* product = ref.Get();
                if (product == nullptr || product->InBox() || Failed()) continue;
                allIn = false;
                Camera* camera = Camera::Main();
                if (camera == nullptr) break;
                const glm::vec3 from = camera->WorldToScreenPoint(product->transform().Position());
                const glm::vec3 to = camera->WorldToScreenPoint(DropPlace(*box, *table, attempt));
                const glm::vec2 start{from.x, from.y};
                const glm::vec2 end{to.x, to.y};
                pointer_.Press(start);
                for (int step = 1; step <= CARRY_FRAMES; ++step) {
                    pointer_.MoveTo(start + (end - start) * (static_cast<float>(step) / CARRY_FRAMES));
                }
                for (int hold = 0; hold < HOLD_FRAMES; ++hold) pointer_.MoveTo(end);
                pointer_.Release();
                WAIT_FOR(pointer_.Done(), 5.0f, "a drag never finished");
                co_await NextFrames{FALL_FRAMES};
            }
            if (allIn) break;
        }

        if (!Failed()) {
            // Sealing: the box closes, then the swipe pulls the tape across.
            if (!Sealed(*box)) {
                WAIT_FOR(box->canTouch, 4.0f, "the box never closed for the tape (a product outside it?)");
                for (int attempt = 0; attempt < SWIPE_TRIES && box->canTouch; ++attempt) {
                    const glm::vec2 start{static_cast<float>(Screen::Width()) * 0.2f,
                                          static_cast<float>(Screen::Height()) * 0.5f};
                    pointer_.Press(start);
                    for (int step = 1; step <= SWIPE_FRAMES; ++step) {
                        pointer_.MoveTo(start +
                                        glm::vec2(SWIPE_PIXELS_PER_FRAME * static_cast<float>(step), 0.0f));
                    }
                    pointer_.Release();
                    WAIT_FOR(pointer_.Done(), 5.0f, "the swipe never finished");
                    co_await NextFrames{10};
                }
                WAIT_FOR(!box->canTouch, 1.0f, "the tape would not seal");
            }

            // The payout: money drops after the countdown; a tap collects it all.
            WAIT_FOR(!table->Monies().empty() || PanelOpen(hud->gameWinPanel), 6.0f,
                     "no money came after the seal");
            if (!PanelOpen(hud->gameWinPanel)) {
                co_await NextFrames{FPS / 2};
                // A tap can miss a note still bouncing on a slow frame: tap another until the payout runs.
                const size_t notes = table->Monies().size();
                for (size_t tap = 0; tap < std::min<size_t>(notes, MONEY_TAPS) && !table->Collecting();
                     ++tap) {
                    const Money* money = table->Monies()[tap].Get();
                    if (money == nullptr || !TapWorld(money->transform().Position())) continue;
                    WAIT_FOR(pointer_.Done(), 2.0f, "the tap on the money never finished");
                    co_await NextFrames{2};
                }
            }
            WAIT_FOR(PanelOpen(hud->gameWinPanel), 6.0f, "the level was never won");
        }

        record.result = Failed() ? "fail" : "win";
        co_await NextFrames{FPS / 2};
        Ref<GameObject> endPanel = Failed() ? hud->gameFailPanel : hud->gameWinPanel;
        WAIT_FOR_EVEN_IF_FAILED(PanelOpen(endPanel), 2.0f, "the end panel never opened");
        record.balance = PrefManager::GetMoney();
        record.seconds = Time::time() - startedAt;
        // The record holds this level's cues and the few raised between levels: keep the level's.
        for (RaisedCue cue : Sounds::Recorder().Between(startedAt, std::numeric_limits<float>::infinity())) {
            cue.t -= startedAt;
            record.sounds.push_back(cue);
        }
        Sounds::Recorder().Clear();
        played_.push_back(record);
        if (!Tap(EndButton(endPanel))) {
            GiveUp("the end panel has no button");
            co_return;
        }
        WAIT_FOR_EVEN_IF_FAILED(SceneManager::LoadCount() > loadsAtStart, 2.0f,
                                "the end button did not leave the level");
    }
}

#undef WAIT_FOR
#undef WAIT_FOR_EVEN_IF_FAILED
#undef WAIT_UNTIL

namespace {
nlohmann::ordered_json SoundsJson(const std::vector<RaisedCue>& cues) {
    nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
    for (const RaisedCue& cue : cues) sounds.push_back({{"cue", cue.cue}, {"t", cue.t}});
    return sounds;
}
}  // namespace

// The report is written level by level into one string, each level's object made and printed on its
// own: a document of every level at once took five times the memory of its text (a 500-level run
// peaked 15 MB higher), for the same text.
std::string AutoplayBot::Report() const {
    std::string text = played_.empty() ? "{\n  \"levels\": []" : "{\n  \"levels\": [";
    int wins = 0;
    for (size_t i = 0; i < played_.size(); ++i) {
        const PlayedLevel& level = played_[i];
        const nlohmann::ordered_json entry = {
            {"level", level.level},     {"asset", level.asset},     {"result", level.result},
            {"balance", level.balance}, {"seconds", level.seconds}, {"sounds", SoundsJson(level.sounds)}};
        // Printed at the depth it has in the document: two levels in, each line after the first.
        std::string printed = entry.dump(2);
        for (size_t at = printed.find('\n'); at != std::string::npos; at = printed.find('\n', at + 5))
            printed.insert(at + 1, "    ");
        text += (i == 0 ? "\n    " : ",\n    ") + printed;
        wins += level.result == "win" ? 1 : 0;
    }
    if (!played_.empty()) text += "\n  ]";
    nlohmann::ordered_json rest;
    rest["wins"] = wins;
    rest["fails"] = static_cast<int>(played_.size()) - wins;
    rest["tutorialIndex"] = PrefManager::GetTutorialIndex();
    if (!failure_.empty()) rest["stuck"] = failure_;
    for (const auto& [key, value] : rest.items())
        text += ",\n  " + nlohmann::ordered_json(key).dump() + ": " + value.dump();
    return text + "\n}\n";
}

int AutoplayBot::Finish(const std::string& reportPath) const {
    int exitCode = 0;
    if (!failure_.empty()) {
        std::cerr << "packline: the autoplay bot got stuck: " << failure_ << "\n";
        exitCode = 1;
    } else if (!Done()) {
        std::cerr << "packline: the autoplay bot stopped before it had played every level\n";
        exitCode = 1;
    }
    std::string problem;
    if (!reportPath.empty() && !OutputFile::Write(reportPath, Report(), problem)) {
        std::cerr << "packline: could not write the report to " << reportPath << ": " << problem << "\n";
        exitCode = 1;
    }
    return exitCode;
}
