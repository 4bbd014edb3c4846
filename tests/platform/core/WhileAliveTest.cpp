// Callables bound to a component run while it lives and give an empty value once it is destroyed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/WhileAlive.h"

namespace {
struct Counter : Component {
    int calls = 0;
    int total = 0;
    void Bump() { ++calls; }
    int Add(int amount) { return total += amount; }
    std::string Name(const std::string& prefix) const { return prefix + gameObject().Name(); }
};

class WhileAliveTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        SceneManager::Register("Counters", [this](Scene& scene) {
            counter_ = scene.CreateGameObject("counter")->AddComponent<Counter>();
        });
        SceneManager::LoadScene("Counters");
        Engine::Frame(0.01f);
    }
    void TearDown() override { Engine::Reset(); }
    Counter* counter_ = nullptr;
};
}  // namespace

TEST_F(WhileAliveTest, MemberAndBodyReachTheTargetWithTheArgumentsUntilItIsDestroyed) {
    const std::function<void()> bump = WhileAlive<&Counter::Bump>(counter_);
    const std::function<int(int)> add = WhileAlive<&Counter::Add>(counter_);
    const std::function<std::string(const std::string&)> name = WhileAlive<&Counter::Name>(counter_);
    const std::function<int(int, int)> body =
        WhileAlive(counter_, [](Counter& self, int a, int b) { return self.Add(a * b); });

    bump();
    EXPECT_EQ(counter_->calls, 1);
    EXPECT_EQ(add(2), 2);
    EXPECT_EQ(body(3, 4), 14);
    EXPECT_EQ(name("the "), "the counter");

    // Until the end of the frame a destroyed object is still there, and so still reached.
    Object::Destroy(&counter_->gameObject());
    EXPECT_EQ(add(1), 15);
    Engine::Frame(0.01f);

    bump();  // would write into freed memory if the callable kept a raw pointer
    EXPECT_EQ(add(5), 0);
    EXPECT_EQ(body(1, 1), 0);
    EXPECT_EQ(name("the "), "");
}
