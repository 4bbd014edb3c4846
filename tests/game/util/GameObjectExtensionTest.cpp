/*
 * Exercises the helpers that search, move and relabel objects in the scene tree, and the delayed
 * actions that run as frames pass. Each test starts from a reset engine and builds its own small
 * tree by hand. Tests of delays then step the engine in frames of 1/60 second and look at results
 * that lambdas wrote into local variables. An action's effect can be seen only after enough frames
 * have run, never straight after the call.
 */
#include <gtest/gtest.h>

#include "game/frame/ActionManager.h"
#include "game/frame/Managers.h"
#include "game/util/GameObjectExtension.h"
#include "game/util/RunExtension.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace {
struct Marker : Component {};

class SceneTree : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        ActionManager::ClearActionManagerData();
        GameObject::Create("Managers")->AddComponent<Managers>();  // hosts delayed actions
    }
    void TearDown() override {
        Engine::Reset();
        ActionManager::ClearActionManagerData();
    }
    static GameObject* Child(GameObject* parent, const char* name) {
        return GameObject::Create(name, &parent->transform());
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Engine::Frame(1.0f / 60.0f);
    }
};
}  // namespace

// Five frames make about 0.083 s, short of 0.1 s, and the sixth reaches it. Sixty more carry the
// time past 0.5 s. The longer delay is requested first, so the recorded order must come from the
// due times and not from the order of the calls.
TEST_F(SceneTree, DelayedActionsRunOnceInDueOrderAndNeverInsideTheCall) {
    std::vector<std::string> order;
    RunExtension::After(0.5f, [&] { order.push_back("half"); });
    RunExtension::After(0.1f, [&] { order.push_back("tenth"); });
    RunExtension::After(0.2f, nullptr);  // no action: waits and ends without effect
    EXPECT_TRUE(order.empty());
    RunFrames(5);
    EXPECT_TRUE(order.empty());
    RunFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"tenth"}));
    RunFrames(60);
    EXPECT_EQ(order, (std::vector<std::string>{"tenth", "half"}));
}

TEST_F(SceneTree, DelayedActionsAreDroppedWithTheScene) {
    SceneManager::Register("Next", [](Scene&) {});
    bool ran = false;
    RunExtension::After(0.1f, [&] { ran = true; });
    SceneManager::LoadScene("Next");
    // Thirty frames are half a second, well past the 0.1 s delay, so the action would have run if
    // it had outlived the scene change.
    RunFrames(30);
    EXPECT_FALSE(ran);
}

TEST_F(SceneTree, FindDeepChildChecksDirectChildrenBeforeDescendingInChildOrder) {
    GameObject* root = GameObject::Create("root");
    GameObject* first = Child(root, "first");
    GameObject* second = Child(root, "second");
    // This X lies four levels below root, while the one under second lies only two below. It must
    // still win, because the whole of first is searched before second. A level-by-level search
    // would return the other one.
    GameObject* deepInFirst = Child(Child(Child(first, "a"), "b"), "X");
    Child(second, "X");
    EXPECT_EQ(GameObjectExtension::FindDeepChild(root->transform(), "X"), &deepInFirst->transform());
    GameObject* direct = Child(root, "X");
    EXPECT_EQ(GameObjectExtension::FindDeepChild(root->transform(), "X"), &direct->transform());
    EXPECT_EQ(GameObjectExtension::FindDeepChild(root->transform(), "missing"), nullptr);
}

TEST_F(SceneTree, CenterOnChildredMovesOnlyTheParent) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* a = Child(parent, "a");
    GameObject* b = Child(parent, "b");
    b->transform().SetPosition({2, 0, 2});
    GameObjectExtension::CenterOnChildred(parent->transform());
    const glm::vec3 centre = parent->transform().Position();
    EXPECT_FLOAT_EQ(centre.x, 1.0f);
    // The heights are 0 and 0, so (0 + 0 + 0.5) / 2 = 0.25. On x and z it is the plain average, (0
    // + 2) / 2 = 1.
    EXPECT_FLOAT_EQ(centre.y, 0.25f);  // the 0.5 joins the sum of heights, not the average
    EXPECT_FLOAT_EQ(centre.z, 1.0f);
    // The parent moved, so the child's local position had to change to keep it in place in the
    // world. The small tolerance allows for rounding in that conversion.
    EXPECT_NEAR(glm::length(b->transform().Position() - glm::vec3(2, 0, 2)), 0.0f, 1e-5f);
    EXPECT_EQ(parent->transform().GetChild(0), &a->transform());
    EXPECT_EQ(parent->transform().GetChild(1), &b->transform());

    // Without children there is nothing to average, and the parent has to stay where it is.
    GameObject* lonely = GameObject::Create("lonely");
    lonely->transform().SetPosition({3, 3, 3});
    GameObjectExtension::CenterOnChildred(lonely->transform());
    EXPECT_EQ(lonely->transform().Position(), glm::vec3(3, 3, 3));
}

TEST_F(SceneTree, ClosestTargetPrefersTheEarlierOnATie) {
    GameObject* from = GameObject::Create("from");
    Marker* left = GameObject::Create("left")->AddComponent<Marker>();
    Marker* right = GameObject::Create("right")->AddComponent<Marker>();
    left->transform().SetPosition({-1, 0, 0});
    right->transform().SetPosition({1, 0, 0});
    // Both targets are at distance 1 and right comes first in the list, so a later target must be
    // strictly nearer to replace it. With right at distance 2, left wins from second place.
    EXPECT_EQ(GameObjectExtension::GetClosestTarget(from->transform(), std::vector<Marker*>{right, left}),
              &right->transform());
    right->transform().SetPosition({2, 0, 0});
    EXPECT_EQ(GameObjectExtension::GetClosestTarget(from->transform(), std::vector<Marker*>{right, left}),
              &left->transform());
    EXPECT_EQ(GameObjectExtension::GetClosestTarget(from->transform(), std::vector<Marker*>{}), nullptr);
}

TEST_F(SceneTree, ComponentsInChildrenWithoutSelfSkipTheCallersObject) {
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Marker>();
    Marker* child = Child(root, "child")->AddComponent<Marker>();
    GameObject* hidden = Child(root, "hidden");
    Marker* hiddenMarker = hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    // The flag decides whether markers on inactive objects count. The root's own marker is left
    // out with either value.
    EXPECT_EQ(GameObjectExtension::GetComponentsInChildrenWithoutSelf<Marker>(root->transform(), false),
              (std::vector<Marker*>{child}));
    EXPECT_EQ(GameObjectExtension::GetComponentsInChildrenWithoutSelf<Marker>(root->transform(), true),
              (std::vector<Marker*>{child, hiddenMarker}));
}

TEST_F(SceneTree, LayersAndResetsAndChildPicks) {
    GameObject* root = GameObject::Create("root");
    GameObject* leaf = Child(Child(root, "mid"), "leaf");
    GameObjectExtension::SetLayerRecursively(*root, "UI");
    EXPECT_EQ(leaf->Layer(), Layers::UI);
    EXPECT_EQ(root->Layer(), Layers::UI);

    GameObject* other = GameObject::Create("other");
    other->transform().SetLocalScale({3, 3, 3});
    // The leaf is moved away and its new parent is scaled by 3, so a local position of 0 and a
    // local scale of 1 can only come from the reset.
    leaf->transform().SetPosition({5, 5, 5});
    GameObjectExtension::SetParentAndResetTransform(leaf->transform(), &other->transform());
    EXPECT_EQ(leaf->transform().Parent(), &other->transform());
    EXPECT_EQ(leaf->transform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(leaf->transform().LocalScale(), glm::vec3(1.0f));

    EXPECT_EQ(GameObjectExtension::GetFirstChild(root->transform()), root->transform().GetChild(0));
    EXPECT_EQ(GameObjectExtension::GetLastChild(other->transform()), &leaf->transform());
    // With a single child, the random pick has only one possible answer, so the check is stable.
    EXPECT_EQ(GameObjectExtension::GetRandomChild(other->transform()), &leaf->transform());
    EXPECT_EQ(GameObjectExtension::GetFirstChild(leaf->transform()), nullptr);
}

TEST_F(SceneTree, ReturnPoolRaisesTheHubLater) {
    GameObject* particle = GameObject::Create("particle");
    GameObject* returned = nullptr;
    ActionManager::ReturnItemToPool += [&](GameObject* object, PoolType) { returned = object; };
    GameObjectExtension::ReturnPool(particle, PoolType::Default, 0.1f);
    EXPECT_EQ(returned, nullptr);
    // Six frames of 1/60 s reach the 0.1 s delay. Only the handler above writes returned, so
    // finding particle there shows that the event was raised with that object.
    RunFrames(6);
    EXPECT_EQ(returned, particle);
}
