// Cost of the frame's tween step with a thousand tweens running, and whether it allocates.
// Every operator new of this program is counted, so "allocs_per_step" is the number of heap
// allocations made by one TweenStep once the tweens have started (the target is 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <glm/glm.hpp>
#include <new>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/Tweens.h"

namespace {
std::atomic<long> allocationCount{0};

// Out of line: once inlined into a caller, GCC pairs the free with the built-in new and warns.
[[gnu::noinline]] void Release(void* memory) noexcept {
    std::free(memory);
}
}  // namespace

void* operator new(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
long AllocationCount() {
    return allocationCount.load(std::memory_order_relaxed);
}
void operator delete(void* memory) noexcept {
    Release(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    Release(memory);
}

namespace {
constexpr int OBJECT_COUNT = 1000;
constexpr float FRAME_SECONDS = 1.0f / 60.0f;

// Steps the game's tween manager once per iteration and reports the allocations made meanwhile.
void MeasureSteps(benchmark::State& state) {
    TweenManager& tweens = Tweens::Manager();
    tweens.TweenStep(FRAME_SECONDS);  // first step: the tweens read their start values
    const long before = allocationCount.load(std::memory_order_relaxed);
    for (auto _ : state) {
        tweens.TweenStep(FRAME_SECONDS);
        benchmark::ClobberMemory();
    }
    const long allocations = allocationCount.load(std::memory_order_relaxed) - before;
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["tweens"] = tweens.RunningCount();
}

// 1,000 objects, each with one endless world-position tween (as the tutorial hand's shuttles and
// the money flights are), with varied durations so that loops turn at different frames.
void BM_TweenStep_1000Moves(benchmark::State& state) {
    Engine::Reset();
    SceneManager::ActiveScene();
    Tweens::KillAll();
    for (int i = 0; i < OBJECT_COUNT; ++i) {
        GameObject* object = GameObject::Create("mover " + std::to_string(i));
        const float x = static_cast<float>(i % 40) * 0.25f;
        object->transform().SetPosition({x, 0.0f, static_cast<float>(i / 40)});
        Tweens::Move(object->transform(), {x + 1.0f, 1.5f, -2.0f}, 0.5f + static_cast<float>(i % 7) * 0.1f)
            .SetEase(Ease::InOutQuad)
            .SetLoops(INFINITE_LOOPS, LoopType::Yoyo)
            .SetId(object);
    }
    MeasureSteps(state);
    Engine::Reset();
}
BENCHMARK(BM_TweenStep_1000Moves)->Unit(benchmark::kMicrosecond);

// 1,000 tweens of every kind the game uses, on children of moved parents (world values go through
// the parent chain): positions, x only, turns, pulses, layout-free numbers and paths.
void BM_TweenStep_1000Mixed(benchmark::State& state) {
    Engine::Reset();
    SceneManager::ActiveScene();
    Tweens::KillAll();
    GameObject* parent = GameObject::Create("table");
    parent->transform().SetPosition({0.0f, 1.0f, 0.0f});
    parent->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    std::vector<float> numbers(OBJECT_COUNT / 6 + 1, 0.0f);
    const std::vector<glm::vec3> path = {{0, 0, 0}, {-1.5f, -4.0f, 0.0f}, {2.0f, 3.0f, 1.0f}};
    for (int i = 0; i < OBJECT_COUNT; ++i) {
        GameObject* object = GameObject::Create("object " + std::to_string(i), &parent->transform());
        Transform& t = object->transform();
        t.SetLocalPosition({static_cast<float>(i % 30) * 0.2f, 0.0f, static_cast<float>(i / 30) * 0.2f});
        const float duration = 0.4f + static_cast<float>(i % 5) * 0.15f;
        Tween tween;
        switch (i % 6) {
            case 0:
                tween = Tweens::Move(t, {1.0f, 2.0f, 3.0f}, duration);
                break;
            case 1:
                tween = Tweens::MoveX(t, 2.0f, duration).SetRelative();
                break;
            case 2:
                tween = Tweens::RotateTo(t, {90.0f, 0.0f, 0.0f}, duration).SetEase(Ease::Linear);
                break;
            case 3:
                tween = Tweens::Scale(t, 0.75f, duration).From(1.1f).SetEase(Ease::OutBack);
                break;
            case 4: {
                float& number = numbers[static_cast<size_t>(i / 6)];
                tween = Tweens::To([&number] { return number; }, [&number](float v) { number = v; }, 1.0f,
                                   duration)
                            .SetOwner(object);
                break;
            }
            default:
                tween = Tweens::Path(t, path, duration, 10).SetEase(Ease::Linear);
                break;
        }
        tween.SetLoops(INFINITE_LOOPS, i % 2 == 0 ? LoopType::Yoyo : LoopType::Restart).SetId(object);
    }
    MeasureSteps(state);
    Engine::Reset();
}
BENCHMARK(BM_TweenStep_1000Mixed)->Unit(benchmark::kMicrosecond);
}  // namespace
