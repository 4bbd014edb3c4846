// The button components' clicks: heard while the component lives, a missing Button named once.
#include <gtest/gtest.h>

#include "game/util/ButtonListening.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace {
// Awake stores what the listening call returns, so a test can compare own with the object's
// Button, and clicks counts the handler's runs.
struct Pressable : Component {
    int clicks = 0;
    Button* own = nullptr;
    void OnClick() { ++clicks; }
    void Awake() override { own = ListenToOwnButton<&Pressable::OnClick>(this, "Pressable"); }
};

class ButtonListening : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override {
        Engine::Reset();
        Log::Clear();
        Log::SetEcho(true);
    }
    // Loads a scene with one Pressable, on an object with or without a Button.
    Pressable* Load(bool withButton) {
        Pressable* pressable = nullptr;
        SceneManager::Register("Pressable", [&](Scene& scene) {
            GameObject* object = scene.CreateGameObject("Press Me");
            // The Button goes on first, because Pressable looks for it in Awake.
            if (withButton) object->AddComponent<Button>();
            pressable = object->AddComponent<Pressable>();
        });
        SceneManager::LoadScene("Pressable");
        // The builder writes the local pressable through a reference, so the scene has to be
        // loaded and run before Load returns the pointer.
        Engine::Frame(0.01f);
        return pressable;
    }
};
}  // namespace

TEST_F(ButtonListening, OwnButtonClicksReachTheComponentWhileItLives) {
    Pressable* pressable = Load(true);
    ASSERT_EQ(pressable->own, pressable->gameObject().GetComponent<Button>());
    // The pointer is copied out because pressable is destroyed below and its own field can't be
    // read afterwards.
    Button* button = pressable->own;
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(pressable->clicks, 1);

    // The component goes, its button stays: the click is taken and reaches nothing.
    Object::Destroy(pressable);
    Engine::Frame(0.01f);
    EXPECT_TRUE(button->Click());
    // A line of any level would fail this, so a click after the component's end must also pass
    // without a warning.
    EXPECT_EQ(Log::Lines().size(), 0u);
}

TEST_F(ButtonListening, AMissingButtonIsNamedWithItsComponentAndObject) {
    Pressable* pressable = Load(false);
    EXPECT_EQ(pressable->own, nullptr);
    EXPECT_EQ(Log::Count(LogLevel::Warning, "Pressable on 'Press Me' has no Button to listen to"), 1);
}

TEST_F(ButtonListening, ClicksOfAnotherButtonAreHeardAndAnEmptyOneIsLeftAlone) {
    Pressable* pressable = Load(true);
    Button* other = nullptr;
    {
        Scene::BuildScope build(SceneManager::ActiveScene());
        other = GameObject::Create("Other")->AddComponent<Button>();
    }
    ListenToClicks<&Pressable::OnClick>(other, pressable);
    // A null button must add no listener and leave the earlier one in place: the single click on
    // other still counts exactly 1.
    ListenToClicks<&Pressable::OnClick>(nullptr, pressable);
    other->Click();
    EXPECT_EQ(pressable->clicks, 1);
}
