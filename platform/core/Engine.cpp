#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

namespace {
std::vector<EngineSystem*>& Systems() {
    static std::vector<EngineSystem*> systems;
    return systems;
}
double fixedAccumulator = 0.0;

// Float frame times add up to a hair under a whole step now and then.
constexpr double STEP_SLACK_SECONDS = 1e-6;
// After a long stall, catch up at most this many steps in one frame instead of freezing.
constexpr int MAX_FIXED_STEPS_PER_FRAME = 10;

// By index: a system may be added or removed from inside a step (a first tween made in a trigger call).
template <class Step>
void ForEachSystem(Step step) {
    auto& systems = Systems();
    for (size_t i = 0; i < systems.size(); ++i) step(*systems[i]);
}
}  // namespace

void Engine::Frame(float unscaledDeltaSeconds) {
    Time::BeginFrame(unscaledDeltaSeconds);

    SceneManager::PerformPendingLoad();
    SceneManager::ActiveScene().RunStartCalls();

    fixedAccumulator += Time::deltaTime();
    int steps = 0;
    while (fixedAccumulator + STEP_SLACK_SECONDS >= Time::fixedDeltaTime) {
        fixedAccumulator -= Time::fixedDeltaTime;
        if (++steps > MAX_FIXED_STEPS_PER_FRAME) {
            fixedAccumulator = 0.0;
            break;
        }
        SceneManager::ActiveScene().RunFixedUpdate();
        ForEachSystem([](EngineSystem& system) { system.FixedStep(Time::fixedDeltaTime); });
    }

    ForEachSystem([](EngineSystem& system) { system.PointerStep(); });
    SceneManager::ActiveScene().RunUpdate();
    Scheduler::RunDue();
    ForEachSystem([](EngineSystem& system) { system.TweenStep(Time::deltaTime()); });
    ForEachSystem([](EngineSystem& system) { system.Draw(); });
    SceneManager::ActiveScene().DestroyPending();
}

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(Systems().begin(), Systems().end(), system) == Systems().end()) Systems().push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
    std::erase(Systems(), system);
}

void Engine::NotifySceneUnload() {
    ForEachSystem([](EngineSystem& system) { system.OnSceneUnload(); });
}

void Engine::Reset() {
    SceneManager::Reset();
    Scheduler::Clear();
    Time::Reset();
    fixedAccumulator = 0.0;
}
