// The whole game's own cost: the autoplay bot plays levels of the real scene "Main" through the real
// input path, and every frame is timed and its heap allocations counted. Only `Engine::Frame` is
// measured (the bot's own work before the frame is not the game's). Each frame is put in the phase
// the game was in when it began:
//   choosing  the production panel is open and the box has not come yet;
//   packing   the box is in place and the picked products lie on the table;
//   money     the payout's twenty money objects are out (dropping, then flying to the counter).
// A level change is the frame in which `NextLevel` ran (the end panel's button) plus the next one,
// which loads the next level's scene and runs its first frame.
//
// BM_GameHeadless plays without a renderer; BM_GameDrawn attaches the renderer to a hidden window
// (run it under Xvfb) and waits for the GPU after every frame, so its times include drawing:
//   xvfb-run -a -s "-screen 0 720x1280x24" build/release/packline_bench --benchmark_filter=Game
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/bot/AutoplayBot.h"
#include "app/window/GlWindow.h"
#include "bench/AllocationCounter.h"
#include "content/Content.h"
#include "game/persistence/StringUtil.h"
#include "game/screen/CanvasManager.h"
#include "game/table/Box.h"
#include "game/table/ProductManager.h"
#include "platform/PlatformSystems.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/storage/DataFolder.h"

namespace {
constexpr float FRAME_SECONDS = 1.0f / 60.0f;
constexpr long FRAME_LIMIT = 200000;  // a stuck bot ends the run instead of hanging it

enum class Phase { Other, Choosing, Packing, Money };

struct FrameSample {
    Phase phase = Phase::Other;
    double milliseconds = 0.0;
    long allocations = 0;
};

struct PlayedRun {
    std::vector<FrameSample> frames;
    std::vector<double> levelChanges;  // milliseconds
    double wallSeconds = 0.0;          // inside Engine::Frame
    double gameSeconds = 0.0;
    std::string failure;
};

Phase PhaseNow() {
    CanvasManager* hud = CanvasManager::Instance();
    ProductManager* table = ProductManager::Instance();
    if (hud == nullptr || table == nullptr) return Phase::Other;
    for (const Ref<Money>& money : table->Monies()) {
        if (money) return Phase::Money;
    }
    const Box* box = table->box.Get();
    if (box != nullptr && box->transform().LocalScale().x > 0.99f * box->defaultScale.x) {
        for (const Ref<GameProduct>& product : table->Products()) {
            if (product) return Phase::Packing;
        }
        return Phase::Other;
    }
    GameObject* panel = hud->productionPanel.Get();
    if (panel != nullptr && panel->transform().LocalScale().y > 0.99f) return Phase::Choosing;
    return Phase::Other;
}

// A fresh data folder per run, so every run starts at the first level with the tutorial.
std::filesystem::path FreshDataFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("packline-bench-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

PlayedRun Play(int levels, const std::string& name, Renderer* renderer) {
    const std::filesystem::path folder = FreshDataFolder(name);
    DataFolder::Set(folder);
    Random::InitState(1);
    InstallPlatformSystems();
    RegisterContent();
    Engine::Reset();
    if (renderer != nullptr) Engine::AddSystem(renderer);
    SceneManager::LoadScene(StringUtil::SCENE_NAME);

    PlayedRun run;
    run.frames.reserve(static_cast<size_t>(levels) * 2000);
    AutoplayBot bot(levels);
    double previousMilliseconds = 0.0;
    const int firstLoads = SceneManager::LoadCount();
    for (long frame = 0; !bot.Done() && frame < FRAME_LIMIT; ++frame) {
        const Phase phase = PhaseNow();
        const int loads = SceneManager::LoadCount();
        bot.BeforeFrame();
        const long allocationsBefore = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        Engine::Frame(FRAME_SECONDS);
        if (renderer != nullptr) renderer->Finish();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        const long allocations = AllocationCount() - allocationsBefore;
        const double milliseconds = took.count() * 1000.0;
        run.frames.push_back({phase, milliseconds, allocations});
        run.wallSeconds += took.count();
        run.gameSeconds += FRAME_SECONDS;
        // The first load is the start of the game, not a level change.
        if (SceneManager::LoadCount() != loads && loads > firstLoads) {
            run.levelChanges.push_back(previousMilliseconds + milliseconds);
        }
        previousMilliseconds = milliseconds;
    }
    run.failure = bot.Failure();
    if (!bot.Done() && run.failure.empty()) run.failure = "the bot ran out of frames";
    Engine::Reset();
    if (renderer != nullptr) Engine::RemoveSystem(renderer);
    DataFolder::Set({});
    std::filesystem::remove_all(folder);
    return run;
}

double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void Report(benchmark::State& state, const PlayedRun& run) {
    if (!run.failure.empty()) state.SkipWithError(("the bot got stuck: " + run.failure).c_str());
    const std::pair<Phase, const char*> phases[] = {
        {Phase::Choosing, "choosing"}, {Phase::Packing, "packing"}, {Phase::Money, "money"}};
    for (const auto& [phase, name] : phases) {
        std::vector<double> times;
        std::vector<double> allocations;
        for (const FrameSample& frame : run.frames) {
            if (frame.phase != phase) continue;
            times.push_back(frame.milliseconds);
            allocations.push_back(static_cast<double>(frame.allocations));
        }
        const std::string prefix = name;
        state.counters[prefix + "_frames"] = static_cast<double>(times.size());
        state.counters[prefix + "_median_ms"] = Quantile(times, 0.5);
        state.counters[prefix + "_p99_ms"] = Quantile(times, 0.99);
        state.counters[prefix + "_max_ms"] = Quantile(times, 1.0);
        state.counters[prefix + "_allocs_median"] = Quantile(allocations, 0.5);
        state.counters[prefix + "_allocs_p99"] = Quantile(allocations, 0.99);
        double sum = 0.0;
        for (double count : allocations) sum += count;
        state.counters[prefix + "_allocs_mean"] =
            allocations.empty() ? 0.0 : sum / static_cast<double>(allocations.size());
    }
    state.counters["level_changes"] = static_cast<double>(run.levelChanges.size());
    state.counters["level_change_median_ms"] = Quantile(run.levelChanges, 0.5);
    state.counters["level_change_max_ms"] = Quantile(run.levelChanges, 1.0);
    state.counters["game_seconds_per_wall_second"] =
        run.wallSeconds > 0.0 ? run.gameSeconds / run.wallSeconds : 0.0;
}

void BM_GameHeadless(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const PlayedRun run = Play(levels, "headless", nullptr);
        Report(state, run);
    }
}
BENCHMARK(BM_GameHeadless)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GameDrawn(benchmark::State& state) {
    GlWindowSettings settings;
    settings.hidden = true;
    settings.vsync = false;
    settings.resizable = false;
    std::string error;
    const std::unique_ptr<GlWindow> window = GlWindow::Open(settings, error);
    if (!window) {
        state.SkipWithError(("no OpenGL window: " + error).c_str());
        return;
    }
    const int levels = static_cast<int>(state.range(0));
    {
        // The screenshot path's set-up: offscreen at the portrait size, whatever the display.
        Renderer renderer;
        renderer.SetOffscreen(true);
        Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
        for (auto _ : state) {
            const PlayedRun run = Play(levels, "drawn", &renderer);
            Report(state, run);
        }
    }
    Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
}
BENCHMARK(BM_GameDrawn)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace
