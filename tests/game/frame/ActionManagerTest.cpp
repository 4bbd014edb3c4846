/*
 * Exercises the static handler slots of ActionManager: filling, raising, clearing, and the name
 * registry kept beside them. AllSlots wraps slots of different signatures in a table of
 * argument-free closures, so two of the tests can walk them in one loop and count calls through a
 * shared counter. The other tests take single slots and pin down what a raise does when handlers
 * return values, add handlers or clear the hub while it runs. The slots outlive a test, so the
 * fixture empties them on both sides of it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/frame/ActionManager.h"

namespace {
// Handlers here capture locals of the test body by reference. Clearing afterwards keeps a later
// test from raising a handler whose captures are gone, and clearing beforehand drops whatever
// other code in the same process left in the hub.
class ActionManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ActionManager::ClearActionManagerData(); }
    void TearDown() override { ActionManager::ClearActionManagerData(); }
};

// The closures take no arguments, which is what lets slots with unlike parameter lists share one
// vector. `raise` supplies dummy arguments itself, mostly null pointers, so the handlers put in by
// `fill` must only count and not look at what they receive.
struct Slot {
    const char* name;
    std::function<void()> fill;
    std::function<bool()> isEmpty;
    std::function<void()> raise;
};

// One row per slot of the hub.
std::vector<Slot> AllSlots(int& calls) {
    using AM = ActionManager;
    // The `fill` closures keep a reference to the caller's counter, so that counter must live as
    // long as the handlers may be raised. `isEmpty` and `raise` capture nothing because the slots
    // are static. The row order matters too: the registry test compares row i with registry entry
    // i.
    return {
        {"GetItemFromPool",
         [&] {
             AM::GetItemFromPool += [&](PoolType, glm::vec3, Transform*) {
                 ++calls;
                 // The cast gives the lambda the return type GameObject* instead of nullptr_t.
                 return static_cast<GameObject*>(nullptr);
             };
         },
         [] { return AM::GetItemFromPool.IsEmpty(); },
         [] { AM::GetItemFromPool.Invoke(PoolType::Default, {}, nullptr); }},
        {"ReturnItemToPool", [&] { AM::ReturnItemToPool += [&](GameObject*, PoolType) { ++calls; }; },
         [] { return AM::ReturnItemToPool.IsEmpty(); },
         [] { AM::ReturnItemToPool.Invoke(nullptr, PoolType::Default); }},
        {"GetParticle",
         [&] {
             AM::GetParticle += [&](ParticleType, glm::vec3, Transform*) {
                 ++calls;
                 return static_cast<GameObject*>(nullptr);
             };
         },
         [] { return AM::GetParticle.IsEmpty(); },
         [] { AM::GetParticle.Invoke(ParticleType::EarnedMoney, {}, nullptr); }},
        {"ReturnParticleToPool",
         [&] { AM::ReturnParticleToPool += [&](GameObject*, ParticleType) { ++calls; }; },
         [] { return AM::ReturnParticleToPool.IsEmpty(); },
         [] { AM::ReturnParticleToPool.Invoke(nullptr, ParticleType::ObjectChoised); }},
        {"GameData",
         [&] {
             // Assigned with `=` where most rows use `+=`. Assignment replaces what the slot held,
             // so filling leaves exactly one handler either way.
             AM::GameData = [&] {
                 ++calls;
                 return std::shared_ptr<GameData>();
             };
         },
         [] { return AM::GameData.IsEmpty(); }, [] { AM::GameData.Invoke(); }},
        {"OnDataReaded", [&] { AM::OnDataReaded += [&](std::shared_ptr<GameData>) { ++calls; }; },
         [] { return AM::OnDataReaded.IsEmpty(); }, [] { AM::OnDataReaded.Invoke(nullptr); }},
        {"UpdateData", [&] { AM::UpdateData += [&](std::shared_ptr<GameData>) { ++calls; }; },
         [] { return AM::UpdateData.IsEmpty(); }, [] { AM::UpdateData.Invoke(nullptr); }},
        {"SetMoney", [&] { AM::SetMoney += [&](float) { ++calls; }; }, [] { return AM::SetMoney.IsEmpty(); },
         [] { AM::SetMoney.Invoke(5.0f); }},
        {"ChangeActiveGroup", [&] { AM::ChangeActiveGroup += [&](ProductType) { ++calls; }; },
         [] { return AM::ChangeActiveGroup.IsEmpty(); },
         [] { AM::ChangeActiveGroup.Invoke(ProductType::Ring); }},
        {"ActiveProductsGroup",
         [&] {
             AM::ActiveProductsGroup = [&] {
                 ++calls;
                 return static_cast<ProductsGroup*>(nullptr);
             };
         },
         [] { return AM::ActiveProductsGroup.IsEmpty(); }, [] { AM::ActiveProductsGroup.Invoke(); }},
        {"ProductChoised",
         [&] { AM::ProductChoised += [&](ProductType, LevelOrderColorType, Material*) { ++calls; }; },
         [] { return AM::ProductChoised.IsEmpty(); },
         [] { AM::ProductChoised.Invoke(ProductType::Ring, LevelOrderColorType::Blue, nullptr); }},
        {"ActiveDragable", [&] { AM::ActiveDragable += [&](Dragable*) { ++calls; }; },
         [] { return AM::ActiveDragable.IsEmpty(); }, [] { AM::ActiveDragable.Invoke(nullptr); }},
        {"ProductChoisingComplated", [&] { AM::ProductChoisingComplated += [&] { ++calls; }; },
         [] { return AM::ProductChoisingComplated.IsEmpty(); },
         [] { AM::ProductChoisingComplated.Invoke(); }},
        {"OrderComplated", [&] { AM::OrderComplated += [&] { ++calls; }; },
         [] { return AM::OrderComplated.IsEmpty(); }, [] { AM::OrderComplated.Invoke(); }},
        {"GiveTheMoney", [&] { AM::GiveTheMoney += [&] { ++calls; }; },
         [] { return AM::GiveTheMoney.IsEmpty(); }, [] { AM::GiveTheMoney.Invoke(); }},
        {"CollectAllMonies", [&] { AM::CollectAllMonies += [&] { ++calls; }; },
         [] { return AM::CollectAllMonies.IsEmpty(); }, [] { AM::CollectAllMonies.Invoke(); }},
        {"UndoChoised", [&] { AM::UndoChoised += [&](ProductType, LevelOrderColorType) { ++calls; }; },
         [] { return AM::UndoChoised.IsEmpty(); },
         [] { AM::UndoChoised.Invoke(ProductType::Ring, LevelOrderColorType::Blue); }},
    };
}
}  // namespace

TEST_F(ActionManagerTest, ClearingEmptiesEverySlotAndRaisingThemThenDoesNothing) {
    int calls = 0;
    const std::vector<Slot> slots = AllSlots(calls);
    // A guard on the table itself: the totals below count one call per row, so a slot added to the
    // table must change this number and both totals. ASSERT stops the test here, as the loops
    // would prove little with a wrong table.
    ASSERT_EQ(slots.size(), 17u);
    for (const Slot& slot : slots) {
        // Checked just before filling, so a `fill` that also landed in a later row's slot would
        // show up here.
        EXPECT_TRUE(slot.isEmpty()) << slot.name;
        slot.fill();
        EXPECT_FALSE(slot.isEmpty()) << slot.name;
        slot.raise();
    }
    // One handler per slot, raised once each: 17 slots give 17 calls.
    EXPECT_EQ(calls, 17);

    ActionManager::ClearActionManagerData();
    for (const Slot& slot : slots) {
        EXPECT_TRUE(slot.isEmpty()) << slot.name;
        slot.raise();
    }
    // Still 17 after a second round of raises. Handlers that survived the clearing would have
    // pushed the count up, to 34 if all of them had.
    EXPECT_EQ(calls, 17);
}

TEST_F(ActionManagerTest, FunctionSlotRunsEveryHandlerAndReturnsTheLastValue) {
    std::vector<std::string> order;
    ActionManager::GetParticle += [&](ParticleType, glm::vec3, Transform*) {
        order.push_back("first");
        // The addresses 0x10 and 0x20 are only markers to tell the two results apart. They are
        // compared and never dereferenced.
        return reinterpret_cast<GameObject*>(0x10);
    };
    ActionManager::GetParticle += [&](ParticleType, glm::vec3, Transform*) {
        order.push_back("second");
        return reinterpret_cast<GameObject*>(0x20);
    };
    // Both handlers run in the order they were added, and the value of the second, 0x20, is the
    // one handed back. The first handler's 0x10 is dropped.
    EXPECT_EQ(ActionManager::GetParticle.Invoke(ParticleType::PacketClosed, {}, nullptr),
              reinterpret_cast<GameObject*>(0x20));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));

    ActionManager::GetParticle = [](ParticleType, glm::vec3, Transform*) {
        return static_cast<GameObject*>(nullptr);
    };
    EXPECT_EQ(ActionManager::GetParticle.HandlerCount(), 1u);  // assigning replaces
}

TEST_F(ActionManagerTest, HandlerAddedDuringRaiseRunsNextTime) {
    int late = 0;
    // The handler adds another one on every raise. The first raise adds a late handler without
    // running it, so `late` stays 0. The second runs that one and adds another that has to wait,
    // giving 1. If a raise also ran handlers added during it, `late` would already be above 0
    // after the first.
    ActionManager::OrderComplated += [&] { ActionManager::OrderComplated += [&] { ++late; }; };
    ActionManager::OrderComplated.Invoke();
    EXPECT_EQ(late, 0);
    ActionManager::OrderComplated.Invoke();
    EXPECT_EQ(late, 1);
}

TEST_F(ActionManagerTest, ClearingFromInsideAHandlerFinishesTheRaiseSafely) {
    std::vector<int> ran;
    ActionManager::GiveTheMoney += [&] {
        ran.push_back(1);
        // Clears the slot that is being raised, including the handler now running. The raise must
        // therefore not depend on the slot's own list staying intact: handler 2 still runs, and
        // the slot is empty once the raise returns.
        ActionManager::ClearActionManagerData();
    };
    ActionManager::GiveTheMoney += [&] { ran.push_back(2); };
    ActionManager::GiveTheMoney.Invoke();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(ActionManager::GiveTheMoney.IsEmpty());
}

TEST_F(ActionManagerTest, EmptyFunctionSlotGivesAnEmptyValue) {
    // With no handler there is nothing to return, so a function slot gives the empty value of its
    // return type: a null shared_ptr here, a null raw pointer below. Callers can test for null
    // without asking IsEmpty first.
    EXPECT_EQ(ActionManager::GameData.Invoke(), nullptr);
    EXPECT_EQ(ActionManager::ActiveProductsGroup.Invoke(), nullptr);
}

TEST_F(ActionManagerTest, RegistryListsEverySlotByNameInDeclarationOrderWithItsHandlerCount) {
    int calls = 0;
    const std::vector<Slot> slots = AllSlots(calls);
    const Event<> sceneEvent;  // a scene service's own event: not enrolled, so not counted below
    const std::vector<HubSlotEntry>& registry = HubSlotRegistry::Slots();
    // Must hold before the loop, which indexes both lists with the same i. An enrolled
    // `sceneEvent` would make the registry one entry longer and fail here.
    ASSERT_EQ(registry.size(), slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(registry[i].Name(), slots[i].name);
        // Reading 0 before and 1 after each fill shows that the entry follows its own slot live,
        // and that filling earlier rows did not touch it.
        EXPECT_EQ(registry[i].HandlerCount(), 0u) << slots[i].name;
        slots[i].fill();
        EXPECT_EQ(registry[i].HandlerCount(), 1u) << slots[i].name;
    }
    ActionManager::ClearActionManagerData();
    for (const HubSlotEntry& entry : registry) EXPECT_EQ(entry.HandlerCount(), 0u) << entry.Name();
}
