// The events of play recorded from beside the scene, in-process: the start, a mute, the engine's
// warnings (rate-limited), a level started over (quit and retry) and the game ended mid-level.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "app/analytics/GameFlowEvents.h"
#include "app/bot/SceneQueries.h"
#include "content/BoxStyleRows.h"
#include "content/MainScene.h"
#include "content/audio/Sounds.h"
#include "game/frame/GameManager.h"
#include "game/persistence/PrefManager.h"
#include "game/screen/CanvasManager.h"
#include "game/screen/SettingSwitch.h"
#include "game/screen/SettingsPanel.h"
#include "game/screen/StyleShop.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Button.h"
#include "tests/support/GameTest.h"
#include "tests/support/LocalCollector.h"

namespace {
// Runs the real main scene with recording switched on and the queue kept in the test's data
// folder. The checks read the queue file itself, so they cover what reached the disk and in which
// order.
class PlayEvents : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        WriteLevels(2);
        // Analytics, the flow recorder and the mute are static state that outlives a test, so they
        // are put back both here and in TearDown; otherwise one test's session would leak into the
        // next.
        Analytics::Reset();
        GameFlowEvents::Reset();
        Sounds::SetMuted(false);
        AnalyticsSettings settings;
        settings.enabled = true;
        settings.folder = DataFolder::Path();
        settings.version = "test";
        settings.platform = "linux";
        Analytics::Configure(std::move(settings));
        SceneManager::Register("Main", [](Scene& scene) {
            BuildMainScene(scene);
            // The recorder is added after the scene is built, and only through this registration:
            // a test that loads "Main" gets both together.
            GameFlowEvents::AddTo(scene);
        });
    }
    void TearDown() override {
        Analytics::Reset();
        GameFlowEvents::Reset();
        Sounds::SetMuted(false);
        GameTest::TearDown();
    }

    std::vector<nlohmann::json> Events() const {
        // The file is read anew on each call, so a vector taken earlier does not grow with later
        // events.
        return collectortest::ReadLines(DataFolder::Path() / EventQueue::FILE_NAME);
    }
    std::vector<nlohmann::json> Named(const std::string& name) const {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& event : Events()) {
            if (event["event"] == name) found.push_back(event);
        }
        return found;
    }
    // Plays frames until `count` level starts are recorded (the order list types itself out first).
    void PlayUntilLevelStarts(size_t count) {
        // The 600 frames bound the wait if a level never starts. The check after the loop wants
        // the exact count, so one start too many fails as well as one too few.
        for (int frame = 0; frame < 600 && Named("level_start").size() < count; ++frame) RunFrames(1);
        ASSERT_EQ(Named("level_start").size(), count);
    }
};
}  // namespace

TEST_F(PlayEvents, MuteWarningsRestartAndExitAreRecordedInOrder) {
    LoadMain();
    PlayUntilLevelStarts(1);
    EXPECT_EQ(Named("level_start")[0]["level"], 1);

    Sounds::SetMuted(true);
    // Each change of the mute gets a frame of its own, so that both states are there to be seen;
    // switched on and off within one frame, the pair could pass unnoticed by anything that looks
    // once a frame.
    RunFrames(1);
    Sounds::SetMuted(false);
    RunFrames(1);
    const std::vector<nlohmann::json> mutes = Named("mute");
    ASSERT_EQ(mutes.size(), 2u);
    EXPECT_EQ(mutes[0]["muted"], true);
    EXPECT_EQ(mutes[1]["muted"], false);

    // A burst of warnings: the first LOG_EVENTS_PER_MINUTE become events, the rest are counted.
    for (int index = 0; index < Analytics::LOG_EVENTS_PER_MINUTE + 5; ++index) {
        Log::Warning("the engine complains " + std::to_string(index));
    }
    const std::vector<nlohmann::json> logs = Named("log");
    // The five warnings over the limit must leave no event. Together with the first text below,
    // this also shows that no other warning was logged before the burst, since it would have taken
    // the first place.
    ASSERT_EQ(logs.size(), static_cast<size_t>(Analytics::LOG_EVENTS_PER_MINUTE));
    EXPECT_EQ(logs[0]["text"], "the engine complains 0");
    EXPECT_EQ(logs[0]["level"], "warning");

    // Started over mid-level: the level is quit and retried.
    GameManager::Instance()->RestartLevel();
    // These frames carry out the restart before the wait for the second start; the count goes on
    // from the first run's event, hence 2 and not 1.
    RunFrames(2);
    PlayUntilLevelStarts(2);
    // Then the game ends while the level is in play.
    RunSeconds(1.0f);
    // EndOfRun has to come before Stop: the quit of the level still in play must be recorded while
    // analytics are running.
    GameFlowEvents::EndOfRun();
    Analytics::Stop();

    std::vector<std::string> names;
    for (const nlohmann::json& event : Events()) {
        // The burst would otherwise put LOG_EVENTS_PER_MINUTE entries between the second mute and
        // the first quit and hide the order of play.
        if (event["event"] != "log") names.push_back(event["event"]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"session_start", "level_start", "mute", "mute", "level_quit",
                                               "retry", "level_start", "level_quit", "session_end"}));
    const std::vector<nlohmann::json> quits = Named("level_quit");
    ASSERT_EQ(quits.size(), 2u);
    EXPECT_EQ(quits[0]["reason"], "restart");
    EXPECT_EQ(quits[1]["reason"], "exit");
    // The time counts from the second level start, not from the session's: only the one second
    // played after it is expected, with 0.05 s of room for whole frames.
    EXPECT_NEAR(quits[1]["seconds"].get<double>(), 1.0, 0.05);
    EXPECT_EQ(Named("retry")[0]["after"], "restart");
    EXPECT_EQ(Named("retry")[0]["level"], 1);
    // Sequence numbers run without a gap, the log events included.
    int seq = 0;
    // The increment comes before the comparison, so the first event must carry 1. The loop takes
    // every event, since leaving out the log entries would show up as gaps.
    for (const nlohmann::json& event : Events()) EXPECT_EQ(event["seq"], ++seq);
}

TEST_F(PlayEvents, ABoxStyleBoughtIsRecordedAsSuchAndNotAsATab) {
    // Tabs 0 to 8 are unlocked before the scene loads, so that buying a tab cannot be mixed up
    // with the box style bought below.
    for (int32_t tab = 0; tab < 9; ++tab) PrefManager::SetTabUnlocked(tab);
    PrefManager::SetMoney(1000.0f);
    LoadMain();
    RunFrames(2);
    // The search includes inactive objects, because the win panel is only switched on afterwards.
    StyleShop* shop = SceneManager::ActiveScene().FindObjectOfType<StyleShop>(true);
    ASSERT_NE(shop, nullptr);
    CanvasManager::Instance()->gameWinPanel->SetActive(true);  // as the win shows it
    shop->row->SetActive(true);
    // Swatch 1 is expected to sell row 1 of the style table; the name and price checked below come
    // from the same row.
    ASSERT_TRUE(shop->swatches[1].button->Click());
    RunFrames(2);
    ASSERT_TRUE(shop->swatches[0].button->Click());  // wearing the plain box again costs nothing
    RunFrames(2);
    const std::vector<nlohmann::json> bought = Named("style_purchase");
    // Two clicks, one event: only the swatch that cost money counts as a purchase. The absence of
    // a plain "purchase" event is checked separately at the end.
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]["style"], BoxStyleRows::ROWS[1].name);
    EXPECT_FLOAT_EQ(bought[0]["price"].get<float>(), BoxStyleRows::ROWS[1].price);
    EXPECT_FLOAT_EQ(bought[0]["money_after"].get<float>(), 1000.0f - BoxStyleRows::ROWS[1].price);
    EXPECT_TRUE(Named("purchase").empty());
}

TEST_F(PlayEvents, NothingIsRecordedWhileAnalyticsAreOff) {
    // SetUp has already configured analytics as enabled, so that set-up is dropped before the
    // disabled one takes its place.
    Analytics::Reset();
    AnalyticsSettings settings;  // not enabled
    settings.folder = DataFolder::Path();
    Analytics::Configure(std::move(settings));
    LoadMain();
    // Play, a mute and the end of the run each offer something to record. The check is that the
    // file does not exist at all, which is stricter than finding it empty.
    RunSeconds(5.0f);
    Sounds::SetMuted(true);
    RunFrames(1);
    GameFlowEvents::EndOfRun();
    Analytics::Stop();
    EXPECT_FALSE(std::filesystem::exists(DataFolder::Path() / EventQueue::FILE_NAME));
}

// A collector that refuses every batch, so that the events stay queued; it counts the posts.
class RefusingTransport : public Transport {
public:
    // Only a reference is kept, so the counter must outlive the transport. It is atomic because
    // the sending thread raises it while the test reads it.
    explicit RefusingTransport(std::atomic<int>& posts) : posts_(posts) {}
    PostResult Post(const std::string&, const std::string&, const std::string&) override {
        ++posts_;
        return {.delivered = false, .status = 503, .reply = {}, .problem = "refused"};
    }

private:
    std::atomic<int>& posts_;
};

TEST_F(PlayEvents, TurnedOffInTheSettingsNothingMoreIsRecordedOrSentAndTheQueueIsGone) {
    // Being static, the counter can be used by the lambda without a capture and stays alive as
    // long as any sending thread. A static is initialised only once per process, so it is set to
    // zero by hand for a repeated run.
    static std::atomic<int> posts{0};
    posts = 0;
    Analytics::Reset();
    AnalyticsSettings settings;
    settings.enabled = true;
    settings.folder = DataFolder::Path();
    settings.collectorUrl = "http://127.0.0.1:9/";
    // The factory replaces the network: each batch goes to the refusing transport, whatever the
    // collector's address says.
    settings.makeTransport = [] { return std::make_unique<RefusingTransport>(posts); };
    settings.firstRetry = std::chrono::hours(1);  // after the first refusal, only a last try posts
    Analytics::Configure(std::move(settings));
    LoadMain();
    PlayUntilLevelStarts(1);
    ASSERT_TRUE(Analytics::Recording());
    ASSERT_TRUE(std::filesystem::exists(DataFolder::Path() / EventQueue::FILE_NAME));
    // The sending thread's first post, at its start, has been refused.
    for (int wait = 0; wait < 500 && posts == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above waits at most 500 times 10 ms, five seconds. Exactly one post is the baseline
    // for the last check of the test, where the count must still be 1.
    ASSERT_EQ(posts, 1);

    SettingsPanel* panel = SettingsPanel::Instance();
    ASSERT_NE(panel, nullptr);
    ScriptedPointer pointer;
    // Taps go through the scripted pointer at the button's place on screen instead of calling
    // Click, so the button must really be reachable there. The three frames let the tap play out
    // before the next step.
    const auto tap = [&](const Button* button) {
        const std::optional<glm::vec2> centre = SceneQueries::ScreenCentre(button);
        ASSERT_TRUE(centre.has_value());
        pointer.Tap(*centre);
        RunFrames(3);
    };
    // The panel's own button is tapped first, so that the switch is on screen when its turn comes.
    tap(panel->gameObject().GetComponent<Button>());
    for (const Ref<SettingSwitch>& row : panel->switches) {
        // The keys are compared as text; comparing the two pointers would depend on where the
        // strings are stored.
        if (std::string(row->setting.key) == PrefManager::ANALYTICS.key)
            tap(row->gameObject().GetComponent<Button>());
    }
    EXPECT_FALSE(PrefManager::IsAnalyticsOn());
    EXPECT_FALSE(Analytics::Recording());
    EXPECT_FALSE(std::filesystem::exists(DataFolder::Path() / EventQueue::FILE_NAME)) << "the queue was kept";

    // Play goes on: a level's end, a mute and the end of the run record and send nothing.
    tap(panel->closeButton.Get());
    // The level's end is raised directly through the game's event, so the test need not play until
    // it is lost.
    GameManager::Instance()->GameFail.Invoke();
    Sounds::SetMuted(true);
    RunSeconds(1.0f);
    GameFlowEvents::EndOfRun();
    Analytics::Stop();
    // The file was deleted when the switch was turned, so finding it here would mean that
    // something had recorded again and recreated it.
    EXPECT_FALSE(std::filesystem::exists(DataFolder::Path() / EventQueue::FILE_NAME));
    EXPECT_EQ(posts, 1) << "a batch was posted after analytics were turned off";
}
