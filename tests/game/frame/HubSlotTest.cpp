// Listening through the binders: a handler bound to a component runs while it lives, does nothing
// (or gives an empty value) once it is destroyed, and stays in its slot until the slot is cleared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frame/HubSlot.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace {
struct Listener : Component {
    std::vector<std::string> heard;
    void OnPing() { heard.push_back("ping"); }
    void OnAmount(int amount) { heard.push_back("amount " + std::to_string(amount)); }
    int Provide() { return 5; }
};

class HubSlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        SceneManager::Register("Listeners", [this](Scene& scene) {
            first_ = scene.CreateGameObject("first")->AddComponent<Listener>();
            second_ = scene.CreateGameObject("second")->AddComponent<Listener>();
        });
        LoadListeners();
    }
    // Two fresh listeners.
    void LoadListeners() {
        SceneManager::LoadScene("Listeners");
        Engine::Frame(0.01f);
    }
    void TearDown() override { Engine::Reset(); }
    void Destroy(Listener* listener) {
        Object::Destroy(&listener->gameObject());
        Engine::Frame(0.01f);
    }
    Listener* first_ = nullptr;
    Listener* second_ = nullptr;
};
}  // namespace

TEST_F(HubSlotTest, EventHandlersOfADestroyedListenerStayButDoNothing) {
    Event<> ping;
    Event<int> amount;
    ping.Connect<&Listener::OnPing>(first_);
    ping.Connect<&Listener::OnPing>(second_);
    amount.Connect(first_, [](Listener& self, int value) { self.OnAmount(value * 10); });
    ping.Invoke();
    amount.Invoke(4);
    EXPECT_EQ(first_->heard, (std::vector<std::string>{"ping", "amount 40"}));

    const Ref<Listener> second(second_);
    Destroy(first_);
    ping.Invoke();
    amount.Invoke(1);  // reaches nothing: the sanitizer build would see a freed listener
    ASSERT_TRUE(second);
    EXPECT_EQ(second->heard, (std::vector<std::string>{"ping", "ping"}));
    // Nothing is dropped on its own: only clearing empties a slot.
    EXPECT_EQ(ping.HandlerCount(), 2u);
    EXPECT_EQ(amount.HandlerCount(), 1u);
}

TEST_F(HubSlotTest, FunctionSlotOfADestroyedProviderGivesAnEmptyValue) {
    const struct {
        const char* name;
        bool assign;  // Assign replaces what was there; Connect adds
        size_t handlers;
    } cases[] = {{"Connect", false, 2}, {"Assign", true, 1}};
    for (const auto& c : cases) {
        LoadListeners();
        Func<int> provide;
        provide += [] { return 3; };
        if (c.assign) {
            provide.Assign<&Listener::Provide>(first_);
        } else {
            provide.Connect<&Listener::Provide>(first_);
        }
        EXPECT_EQ(provide.HandlerCount(), c.handlers) << c.name;
        EXPECT_EQ(provide.Invoke(), 5) << c.name << ": the last handler's value";
        Destroy(first_);
        EXPECT_EQ(provide.Invoke(), 0) << c.name;
        EXPECT_EQ(provide.HandlerCount(), c.handlers) << c.name;
    }
}

TEST_F(HubSlotTest, BodyAssignedToAFunctionSlotGetsTheLiveProvider) {
    Func<Listener*> which;
    which.Assign(second_, [](Listener& self) { return &self; });
    EXPECT_EQ(which.Invoke(), second_);
    Destroy(second_);
    EXPECT_EQ(which.Invoke(), nullptr);
}
