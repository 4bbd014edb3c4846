// The frame loop calls components and systems in the order Engine.h documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace {
// Shared by the recorders, the system and the scene builders, so that one list shows how their
// calls interleave.
std::vector<std::string> calls;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { calls.push_back(tag_ + ".Awake"); }
    void Start() override {
        calls.push_back(tag_ + ".Start");
        // Started from Start with a wait of zero, yet the routine does not go on inside this call:
        // the first frame lists "a.Routine" only after both Updates.
        StartRoutine(Wait());
    }
    void FixedUpdate() override { calls.push_back(tag_ + ".FixedUpdate"); }
    void Update() override { calls.push_back(tag_ + ".Update"); }
    void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }

private:
    Routine Wait() {
        co_await WaitForSeconds{0.0f};
        calls.push_back(tag_ + ".Routine");
    }
    std::string tag_;
};

class RecordingSystem : public EngineSystem {
public:
    void FixedStep(float) override { calls.push_back("system.FixedStep"); }
    void PointerStep() override { calls.push_back("system.PointerStep"); }
    void TweenStep(float) override { calls.push_back("system.TweenStep"); }
    void Draw() override { calls.push_back("system.Draw"); }
    void OnSceneUnload() override { calls.push_back("system.OnSceneUnload"); }
};

class FrameOrder : public ::testing::Test {
protected:
    // The list is cleared after the reset, so nothing that the reset destroys can leave an entry
    // in it.
    void SetUp() override {
        Engine::Reset();
        calls.clear();
        Engine::AddSystem(&system_);
    }
    // The engine was given the address of a fixture member, so the system has to be taken out
    // before the fixture goes.
    void TearDown() override {
        Engine::RemoveSystem(&system_);
        Engine::Reset();
    }
    RecordingSystem system_;
};
}  // namespace

TEST_F(FrameOrder, FirstFramesFollowTheDocumentedOrder) {
    SceneManager::Register("FrameOrder", [](Scene& scene) {
        scene.CreateGameObject("a")->AddComponent<Recorder>("a");
        scene.CreateGameObject("b")->AddComponent<Recorder>("b");
        calls.push_back("built");
    });
    SceneManager::LoadScene("FrameOrder");
    // 0.02 s is exactly one fixed step, so FixedUpdate and FixedStep appear once each.
    Engine::Frame(0.02f);
    // Each phase finishes for both objects before the next begins: b.Awake comes before a.Start.
    // Within the fixed step the components go before the system, so physics would see what
    // FixedUpdate has just changed.
    const std::vector<std::string> firstFrame = {"built",         "a.Awake",          "b.Awake",
                                                 "a.Start",       "b.Start",          "a.FixedUpdate",
                                                 "b.FixedUpdate", "system.FixedStep", "system.PointerStep",
                                                 "a.Update",      "b.Update",         "a.Routine",
                                                 "b.Routine",     "system.TweenStep", "system.Draw"};
    EXPECT_EQ(calls, firstFrame);

    calls.clear();
    Engine::Frame(0.01f);  // half a fixed step: no physics this frame
    const std::vector<std::string> secondFrame = {"system.PointerStep", "a.Update", "b.Update",
                                                  "system.TweenStep", "system.Draw"};
    // Awake, Start and the finished routine do not come back; only the calls made per frame
    // remain.
    EXPECT_EQ(calls, secondFrame);

    calls.clear();
    SceneManager::LoadScene("FrameOrder");
    // A frame of no length still carries out the requested load. The old objects are destroyed
    // first, then the systems hear of the unload, and only then does the builder run.
    Engine::Frame(0.0f);
    // Guards the range below, which would run past the end of a shorter list. What follows the
    // fourth entry is not compared.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
              (std::vector<std::string>{"a.OnDestroy", "b.OnDestroy", "system.OnSceneUnload", "built"}));
}

TEST_F(FrameOrder, FixedStepsFollowAccumulatedGameTime) {
    SceneManager::Register("FixedSteps",
                           [](Scene& scene) { scene.CreateGameObject("a")->AddComponent<Recorder>("a"); });
    SceneManager::LoadScene("FixedSteps");
    int steps = 0;
    // The list is emptied before each frame, so every step is counted once. A 1/60 s frame is
    // shorter than a step, so some frames have none: 60 frames share 50 steps.
    for (int frame = 0; frame < 60; ++frame) {
        calls.clear();
        Engine::Frame(1.0f / 60.0f);
        steps += static_cast<int>(std::count(calls.begin(), calls.end(), "system.FixedStep"));
    }
    EXPECT_EQ(steps, 50);  // one second of game time holds fifty 0.02 s steps
}

TEST_F(FrameOrder, DestroyedObjectGoesAtTheEndOfTheFrame) {
    GameObject* object = GameObject::Create("doomed");
    object->AddComponent<Recorder>("d");
    Engine::Frame(0.01f);
    calls.clear();
    // Destroy only marks the object. It still gets its Update in the coming frame, and OnDestroy
    // is the last entry, after the system's Draw.
    Object::Destroy(object);
    Ref<GameObject> ref(object);
    EXPECT_TRUE(ref);  // still there until the frame ends
    Engine::Frame(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(calls.back(), "d.OnDestroy");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "d.Update"), 1);
}
