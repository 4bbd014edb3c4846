// Reaching through a Ref whose target is gone.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace {
struct Target : Component {
    int value = 7;
};
}  // namespace

TEST(RefDeathTest, ReachingThroughAnEmptyOrDestroyedTargetStopsDebugBuilds) {
    Engine::Reset();
    Target* target = nullptr;
    SceneManager::Register(
        "Target", [&](Scene& scene) { target = scene.CreateGameObject("target")->AddComponent<Target>(); });
    SceneManager::LoadScene("Target");
    // The builder runs inside this frame, so `target` is null until it returns.
    Engine::Frame(0.01f);
    const Ref<Target> destroyed(target);
    const Ref<Target> never;
    EXPECT_EQ(destroyed->value, 7);
    Object::Destroy(&target->gameObject());
    // The object is freed at the end of this frame. From here on `target` dangles, and only the
    // two Refs may be used.
    Engine::Frame(0.01f);
#ifdef NDEBUG
    // Release builds read an empty pointer, as Get() does.
    EXPECT_EQ(destroyed.operator->(), nullptr);
    EXPECT_EQ(never.operator->(), nullptr);
#else
    // EXPECT_DEATH runs its statement in a child process, so the test itself goes on to the next
    // check. Both ways of reaching through, -> and *, must stop with the same message.
    EXPECT_DEATH(static_cast<void>(destroyed->value), "empty or destroyed target");
    EXPECT_DEATH(static_cast<void>((*destroyed).value), "empty or destroyed target");
    EXPECT_DEATH(static_cast<void>(never->value), "empty or destroyed target");
#endif
    Engine::Reset();
}
