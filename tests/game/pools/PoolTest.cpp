// The object pool and the particle pool: set-up, hand-out, take-back, and objects that die outside.
#include <gtest/gtest.h>

#include "game/frame/ActionManager.h"
#include "game/pools/ParticleManager.h"
#include "game/pools/PoolManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace {
// Counts the ObjectCreated calls, so a test can tell how often the pool announced an object: 1
// after set-up, 2 after its first hand-out.
struct Counted : Component, IPooledObject {
    int created = 0;
    void ObjectCreated() override { ++created; }
    void ReturnPool() override {}
};

// The pools put their handlers into the static events of ActionManager, which outlive a scene.
// Clearing them with the engine before and after a test keeps a later Invoke from reaching a pool
// that is gone.
class Pools : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        ActionManager::ClearActionManagerData();
        for (const char* name : {"Pooled A", "Pooled B"}) {
            ObjectTemplate::Register(name, [name](Scene& scene) {
                GameObject* object = scene.CreateGameObject(name);
                // Being off the origin makes the set-up check tell: a zero position there can only
                // come from the pool placing the object.
                object->transform().SetPosition({7, 7, 7});
                object->AddComponent<Counted>();
                return object;
            });
        }
    }
    void TearDown() override {
        Engine::Reset();
        ActionManager::ClearActionManagerData();
    }
    PoolManager* MakePool(std::vector<PooledObject> entries) {
        // The entries are assigned after AddComponent, so set-up has to wait until the build scope
        // closes. That happens as this function returns, which is why callers can read the filled
        // lists without running a frame.
        Scene::BuildScope build(SceneManager::ActiveScene());
        GameObject* object = GameObject::Create("PoolManager");
        // Away from the origin, the world and local positions of the children differ: a child at
        // world zero has a local y of 50.
        object->transform().SetPosition({0, -50, 0});
        PoolManager* pool = object->AddComponent<PoolManager>();
        pool->pooledObjects = std::move(entries);
        return pool;
    }
    static PooledObject Entry(int count, std::vector<const char*> prefabs = {"Pooled A"}) {
        PooledObject entry{PoolType::Default, count, {}};
        for (const char* name : prefabs) entry.prefabs.emplace_back(name);
        return entry;
    }
};
}  // namespace

TEST_F(Pools, SetupMakesInactiveChildrenAtTheOriginAndRegistersWithTheHub) {
    PoolManager* pool = MakePool({Entry(3)});
    ASSERT_EQ(pool->onPools.size(), 1u);
    ASSERT_EQ(pool->actives.size(), 1u);
    EXPECT_EQ(pool->onPools[0].list.size(), 3u);
    EXPECT_TRUE(pool->actives[0].list.empty());
    EXPECT_EQ(pool->transform().ChildCount(), 3);
    for (const auto& ref : pool->onPools[0].list) {
        EXPECT_FALSE(ref->ActiveSelf());
        EXPECT_EQ(ref->transform().Parent(), &pool->transform());
        EXPECT_EQ(ref->transform().Position(), glm::vec3(0.0f));
        EXPECT_EQ(ref->GetComponent<Counted>()->created, 1);
    }
    EXPECT_FALSE(ActionManager::GetItemFromPool.IsEmpty());
    EXPECT_FALSE(ActionManager::ReturnItemToPool.IsEmpty());
    // This counts records, not objects handed out: it is 1 while the only active list is empty.
    EXPECT_EQ(pool->ActivesCount(), 1);
}

TEST_F(Pools, HandOutReusesAnIdleObjectAndPlacesIt) {
    PoolManager* pool = MakePool({Entry(2)});
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({1, 0, 0});
    // The position is in world space: under a parent at x = 1 the item gets the local position (3,
    // 5, 6) and still stands at (4, 5, 6).
    GameObject* item =
        ActionManager::GetItemFromPool.Invoke(PoolType::Default, {4, 5, 6}, &parent->transform());
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->ActiveSelf());
    EXPECT_EQ(item->transform().Parent(), &parent->transform());
    EXPECT_NEAR(glm::length(item->transform().Position() - glm::vec3(4, 5, 6)), 0.0f, 1e-5f);
    EXPECT_EQ(pool->onPools[0].list.size(), 1u);
    EXPECT_EQ(pool->actives[0].list.size(), 1u);
    EXPECT_EQ(item->GetComponent<Counted>()->created, 2);  // at set-up and at the hand-out

    GameObject* rooted = pool->GetItem(PoolType::Default, {0, 1, 0}, nullptr);
    EXPECT_EQ(rooted->transform().Parent(), nullptr);
}

TEST_F(Pools, EmptyPoolGrowsByOneAndTakesTheNewObjectBack) {
    PoolManager* pool = MakePool({Entry(0)});
    EXPECT_TRUE(pool->onPools[0].list.empty());
    GameObject* parent = GameObject::Create("parent");
    // With nothing idle the pool builds one object from the entry's template and lists it as
    // active at once, so an entry with a count of zero still works.
    GameObject* item = pool->GetItem(PoolType::Default, {2, 0, 0}, &parent->transform());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform().Parent(), &parent->transform());
    EXPECT_NEAR(item->transform().Position().x, 2.0f, 1e-5f);
    EXPECT_EQ(pool->actives[0].list.size(), 1u);

    ActionManager::ReturnItemToPool.Invoke(item, PoolType::Default);
    EXPECT_TRUE(pool->actives[0].list.empty());
    EXPECT_EQ(pool->onPools[0].list.size(), 1u);
    EXPECT_FALSE(item->ActiveSelf());
    EXPECT_EQ(item->transform().Parent(), &pool->transform());
}

TEST_F(Pools, TakingBackAdoptsStrangersAndListsRepeatsTwice) {
    PoolManager* pool = MakePool({Entry(0)});
    GameObject* stranger = GameObject::Create("stranger");
    // Neither the origin of the object nor a repeat is checked: both calls append to the idle
    // list, so one object fills two places.
    pool->ReturnPool(stranger, PoolType::Default);
    pool->ReturnPool(stranger, PoolType::Default);
    EXPECT_EQ(pool->onPools[0].list.size(), 2u);
    EXPECT_FALSE(stranger->ActiveSelf());
    EXPECT_EQ(stranger->transform().Parent(), &pool->transform());
    pool->ReturnPool(nullptr, PoolType::Default);  // a return that outlived its object is dropped
    EXPECT_EQ(pool->onPools[0].list.size(), 2u);
}

TEST_F(Pools, EntriesOfTheSameTypeShareTheFirstIdleRecord) {
    // Records are looked up by type and the first match wins, so the 1 + 2 objects land in record
    // 0.
    PoolManager* pool = MakePool({Entry(1, {"Pooled A"}), Entry(2, {"Pooled B"})});
    ASSERT_EQ(pool->onPools.size(), 2u);
    EXPECT_EQ(pool->onPools[0].list.size(), 3u);
    EXPECT_TRUE(pool->onPools[1].list.empty());
    // Three hand-outs drain record 0. The fourth object is built from the first entry's template,
    // although the second entry supplied two of the three.
    for (int i = 0; i < 3; ++i) pool->GetItem(PoolType::Default, {}, nullptr);
    GameObject* made = pool->GetItem(PoolType::Default, {}, nullptr);  // made on demand
    EXPECT_EQ(made->Name(), "Pooled A");
}

TEST_F(Pools, EntryWithoutTemplatesMakesNothingAndSaysSo) {
    // Lines are still recorded with the echo off. Clearing them first ties the warning to this
    // pool, and the echo is switched back at the end because TearDown does not do it.
    Log::SetEcho(false);
    Log::Clear();
    PoolManager* pool = MakePool({Entry(2, {})});
    EXPECT_TRUE(pool->onPools[0].list.empty());
    EXPECT_EQ(pool->GetItem(PoolType::Default, {}, nullptr), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "has no templates"));
    Log::SetEcho(true);
}

TEST_F(Pools, ParticleTakenBackLeavesItsProductAndADestroyedOneIsNeverHandedOutAgain) {
    ParticleManager* particles = nullptr;
    {
        Scene::BuildScope build(SceneManager::ActiveScene());
        particles = GameObject::Create("ParticleManager")->AddComponent<ParticleManager>();
        particles->pooledParticles = {{ParticleType::ProductsOnTable, 1, {ObjectTemplate("Pooled A")}}};
    }
    GameObject* product = GameObject::Create("product");
    GameObject* glow =
        ActionManager::GetParticle.Invoke(ParticleType::ProductsOnTable, {0, 0.1f, 0}, nullptr);
    glow->transform().SetParent(&product->transform());
    // The glow hangs under the product by now. Unless the return moved it back to the manager, it
    // would die with the product.
    ActionManager::ReturnParticleToPool.Invoke(glow, ParticleType::ProductsOnTable);
    EXPECT_EQ(glow->transform().Parent(), &particles->transform());
    EXPECT_FALSE(glow->ActiveSelf());
    EXPECT_EQ(product->transform().ChildCount(), 0);

    glow = particles->GetParticle(ParticleType::ProductsOnTable, {}, nullptr);
    glow->transform().SetParent(&product->transform());
    Ref<GameObject> destroyedGlow(glow);
    // The child glow dies with its product. The Ref reads empty once the frame has run, while the
    // raw pointer must not be used any more.
    Object::Destroy(product);
    Engine::Frame(0.01f);
    ASSERT_FALSE(destroyedGlow);
    EXPECT_EQ(particles->actives[0].list.size(), 1u);  // still listed, but empty
    GameObject* next = particles->GetParticle(ParticleType::ProductsOnTable, {}, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->ActiveSelf());
    // The only object from set-up is dead, so this one was built on demand: one empty reference
    // plus the new object.
    EXPECT_EQ(particles->actives[0].list.size(), 2u);
}
