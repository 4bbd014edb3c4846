// Creation calls, first-frame calls, component lookup and scene loading.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace {
// Counts its own creation and frame calls, so that a test can tell how often and in what order
// they came.
struct Probe : Component {
    int setting = 0;
    // Starts at -1, so an Awake that never ran cannot be mistaken for one that saw the default
    // setting of 0.
    int settingSeenInAwake = -1;
    int awakes = 0;
    int starts = 0;
    int updates = 0;
    bool updatedBeforeStart = false;
    void Awake() override {
        ++awakes;
        settingSeenInAwake = setting;
    }
    void Start() override { ++starts; }
    void Update() override {
        // Latches: once an Update has come before Start, later calls do not clear it.
        if (starts == 0) updatedBeforeStart = true;
        ++updates;
    }
};

struct Spawner : Component {
    Probe* spawned = nullptr;
    bool spawnedWasAwake = false;
    void Update() override {
        // Spawns once; the pointer doubles as the mark that it is done.
        if (spawned != nullptr) return;
        // Awake is held back while this scope is open. The setting assigned after AddComponent is
        // thus in place when Awake reads it, and the test sees 7 instead of 0.
        Scene::BuildScope build(gameObject().scene());
        spawned = GameObject::Create("spawned")->AddComponent<Probe>();
        spawned->setting = 7;
        spawnedWasAwake = spawned->awakes > 0;  // still inside the build: not yet
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};
}  // namespace

TEST_F(SceneTest, CreationCallsSeeFieldsSetByTheBuilderAndRunOnInactiveObjects) {
    Probe* probe = nullptr;
    SceneManager::Register("Fields", [&](Scene& scene) {
        GameObject* object = scene.CreateGameObject("probe");
        // Set inactive before the component is added: Awake must still run when the build ends,
        // while Start waits for activation.
        object->SetActive(false);
        probe = object->AddComponent<Probe>();
        probe->setting = 42;
    });
    SceneManager::LoadScene("Fields");
    Engine::Frame(0.01f);
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->settingSeenInAwake, 42);
    EXPECT_EQ(probe->starts, 0);  // inactive: no first-frame call yet
    probe->gameObject().SetActive(true);
    Engine::Frame(0.01f);
    EXPECT_EQ(probe->starts, 1);
    // Activation must not let an Update slip in ahead of the late Start.
    EXPECT_FALSE(probe->updatedBeforeStart);
}

TEST_F(SceneTest, TemplateBuiltDuringPlayIsAwakeWhenTheBuildCloses) {
    // Created outside a scene builder, in the scene that is active after the reset.
    Spawner* spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
    Engine::Frame(0.01f);
    ASSERT_NE(spawner->spawned, nullptr);
    EXPECT_FALSE(spawner->spawnedWasAwake);
    // The scope closed when the spawner's Update returned, so Awake has run by the end of that
    // same frame.
    EXPECT_EQ(spawner->spawned->awakes, 1);
    EXPECT_EQ(spawner->spawned->settingSeenInAwake, 7);
    EXPECT_EQ(spawner->spawned->updates, 0);  // created during Update: starts next frame
    Engine::Frame(0.01f);
    EXPECT_EQ(spawner->spawned->starts, 1);
    EXPECT_EQ(spawner->spawned->updates, 1);
    EXPECT_FALSE(spawner->spawned->updatedBeforeStart);
}

TEST_F(SceneTest, ComponentLookupHonoursTreeOrderAndInactiveObjects) {
    // The tree is root > (first > hidden, second). Walked depth first it gives a, b, c, although
    // `second` is a direct child of root and `hidden` lies deeper.
    GameObject* root = GameObject::Create("root");
    GameObject* first = GameObject::Create("first", &root->transform());
    GameObject* hidden = GameObject::Create("hidden", &first->transform());
    GameObject* second = GameObject::Create("second", &root->transform());
    Probe* a = first->AddComponent<Probe>();
    Probe* b = hidden->AddComponent<Probe>();
    Probe* c = second->AddComponent<Probe>();
    hidden->SetActive(false);

    EXPECT_EQ(root->GetComponentsInChildren<Probe>(), (std::vector<Probe*>{a, c}));
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true), (std::vector<Probe*>{a, b, c}));
    // The object that the search starts from is held to the same rule: its own probe is skipped
    // because it is inactive, unless inactive ones are asked for.
    EXPECT_EQ(hidden->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInChildren<Probe>(true), b);
    // The upward search also begins at the object itself, and here an inactive one is not skipped.
    EXPECT_EQ(hidden->GetComponentInParent<Probe>(), b);
    EXPECT_EQ(SceneManager::ActiveScene().FindObjectsOfType<Probe>(), (std::vector<Probe*>{a, c}));
    EXPECT_EQ(SceneManager::ActiveScene().FindObjectsOfType<Probe>(true).size(), 3u);

    // Lookup by type stops finding the component at once, but it leaves the object's component
    // list only at the end of the frame. The lists are therefore checked after the frame.
    Object::Destroy(c);
    EXPECT_EQ(second->GetComponent<Probe>(), nullptr);  // a removed component is no longer found
    Engine::Frame(0.01f);
    EXPECT_EQ(second->Components().size(), 0u);
    // `c` is freed by now, so it may no longer be reached through; the comparison uses only the
    // two live pointers.
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true), (std::vector<Probe*>{a, b}));
}

TEST_F(SceneTest, DestroyingAParentTakesItsChildrenAndDetachesFromItsOwnParent) {
    GameObject* root = GameObject::Create("root");
    GameObject* parent = GameObject::Create("parent", &root->transform());
    GameObject* child = GameObject::Create("child", &parent->transform());
    Ref<GameObject> childRef(child);
    // Only the middle of the chain is destroyed. The child goes with it, and root must drop its
    // link, or it would keep a pointer to a freed child.
    Object::Destroy(parent);
    Engine::Frame(0.01f);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(root->transform().ChildCount(), 0);
    // Root alone is left of the three.
    EXPECT_EQ(SceneManager::ActiveScene().ObjectCount(), 1u);
}

TEST_F(SceneTest, LoadHappensAtTheStartOfTheNextFrameAndDropsOldObjects) {
    int builds = 0;
    SceneManager::Register("Counting", [&](Scene& scene) {
        ++builds;
        scene.CreateGameObject("thing");
    });
    Ref<GameObject> before(GameObject::Create("before"));
    // Only notes the request. Neither the builder nor the destruction of the old objects happens
    // inside this call, so the caller may go on using its objects until the next frame.
    SceneManager::LoadScene("Counting");
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(before);
    Engine::Frame(0.01f);
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(before);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Counting");
    EXPECT_EQ(SceneManager::ActiveScene().ObjectCount(), 1u);
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithAWarning) {
    // Empties the log, so a warning left by an earlier test cannot satisfy the check below.
    Log::Clear();
    SceneManager::LoadScene("Nowhere");
    Engine::Frame(0.01f);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Nowhere"));
    // A refused name does not count as a load.
    EXPECT_EQ(SceneManager::LoadCount(), 0);
}
