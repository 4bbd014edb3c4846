/*
 * Keeps scene builders by name and one active scene, all in process-wide state. Loading takes two
 * steps: LoadScene only notes the name, and PerformPendingLoad later drops the old scene and
 * builds the new one. Reset discards the scene, the pending load and the count, but keeps the
 * registered builders.
 */
#include "platform/core/SceneManager.h"

#include <map>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"

namespace {
std::map<std::string, SceneManager::Builder, std::less<>>& Builders() {
    static std::map<std::string, SceneManager::Builder, std::less<>> builders;
    return builders;
}
std::unique_ptr<Scene>& Active() {
    static std::unique_ptr<Scene> scene;
    return scene;
}
std::optional<std::string> pendingLoad;
int loads = 0;

void DropActive() {
    if (!Active()) return;
    // The scene stays active during its own teardown, so an OnDestroy that asks for ActiveScene
    // still gets this one.
    Active()->DestroyAll();
    Engine::NotifySceneUnload();
    Scheduler::Clear();
    Active().reset();
}
}  // namespace

void SceneManager::Register(std::string name, Builder builder) {
    Builders()[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return Builders().find(name) != Builders().end();
}

void SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Warning("Scene '" + std::string(name) + "' is not registered; nothing was loaded");
        return;
    }
    // A second request before the load happens replaces the first.
    pendingLoad = std::string(name);
}

Scene& SceneManager::ActiveScene() {
    // A scene made on demand here has no builder and does not add to the load count.
    if (!Active()) Active() = std::make_unique<Scene>("");
    return *Active();
}

int SceneManager::LoadCount() {
    return loads;
}

bool SceneManager::PerformPendingLoad() {
    if (!pendingLoad) return false;
    const std::string name = *pendingLoad;
    // Cleared before any scene code runs, so a LoadScene made by an OnDestroy or by the builder is
    // kept for the next call.
    pendingLoad.reset();
    DropActive();
    Active() = std::make_unique<Scene>(name);
    ++loads;
    Scene& scene = *Active();
    // The lookup needs no test, as LoadScene admits only registered names and builders are never
    // removed. Copying the builder keeps it intact if the name is registered again while it runs.
    const Builder builder = Builders().find(name)->second;
    {
        // The end of this block runs the waiting Awake calls, after the whole scene is built and
        // before the load is reported.
        Scene::BuildScope build(scene);
        builder(scene);
    }
    return true;
}

void SceneManager::Reset() {
    pendingLoad.reset();
    if (Active()) {
        DropActive();
    } else {
        // Tweens and timers may exist before any scene was made; a reset drops them all the same.
        Engine::NotifySceneUnload();
        Scheduler::Clear();
    }
    loads = 0;
}
