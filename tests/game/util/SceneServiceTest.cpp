// Every scene service keeps its Instance the same way: the first one claims it, a duplicate removes
// its own object and leaves the instance alone, and a destroyed holder leaves it empty.
#include <functional>
#include <string>
#include <vector>

#include "game/frame/GameManager.h"
#include "game/frame/Managers.h"
#include "game/player/PlayerController.h"
#include "game/pools/ParticleManager.h"
#include "game/pools/PoolManager.h"
#include "game/screen/CanvasManager.h"
#include "game/screen/TutorialController.h"
#include "game/table/ObjectManager.h"
#include "game/table/ProductManager.h"
#include "game/util/SceneService.h"
#include "platform/core/GameObject.h"
#include "tests/support/GameTest.h"

namespace {
struct Service {
    const char* name;
    std::function<Component*(GameObject&)> add;
    std::function<Component*()> instance;
};

template <class T>
Service Row(const char* name) {
    return {name, [](GameObject& object) -> Component* { return object.AddComponent<T>(); },
            []() -> Component* { return T::Instance(); }};
}

class SceneServices : public GameTest {};
}  // namespace

TEST_F(SceneServices, FirstClaimsADuplicateRemovesItselfAndADestroyedHolderLeavesItEmpty) {
    const std::vector<Service> services = {
        Row<Managers>("Managers"),
        Row<GameManager>("GameManager"),
        Row<CanvasManager>("CanvasManager"),
        Row<ProductManager>("ProductManager"),
        Row<ObjectManager>("ObjectManager"),
        Row<PoolManager>("PoolManager"),
        Row<ParticleManager>("ParticleManager"),
        Row<TutorialController>("TutorialController"),
        Row<PlayerController>("PlayerController"),
    };
    WriteLevels(1);
    for (const Service& service : services) {
        ActionManager::ClearActionManagerData();  // as every reload of the game does
        LoadMain();
        Component* holder = service.instance();
        if (holder == nullptr) {  // not part of "Main": the first one claims it
            holder = service.add(*GameObject::Create(std::string("first ") + service.name));
            EXPECT_EQ(service.instance(), holder) << service.name;
        }
        ASSERT_NE(holder, nullptr) << service.name;
        const Ref<Component> kept(holder);
        const Ref<GameObject> duplicate(GameObject::Create(std::string("second ") + service.name));
        service.add(*duplicate);
        RunFrames(1);
        EXPECT_FALSE(duplicate) << service.name << ": the duplicate removes its own object";
        EXPECT_TRUE(kept) << service.name;
        EXPECT_EQ(service.instance(), holder) << service.name;

        Object::Destroy(holder);
        RunFrames(1);
        EXPECT_EQ(service.instance(), nullptr) << service.name;
    }
}
