/*
 * Checks which trigger-enter calls the physics world makes, in what order, and that it keeps going
 * when objects are destroyed, added, disabled or unloaded around them. Probes on the objects write
 * to one shared log, so its lines show the order of calls across objects. A typical test builds a
 * static trigger and a kinematic body away from it, runs a step, moves the body by its transform,
 * steps again and compares the log.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "tests/platform/physics/PhysicsScene.h"

namespace {

// Appends "<object> <- <other collider's object>" for every trigger-enter call it gets, and runs an
// optional action from inside the call.
class TriggerProbe : public Component {
public:
    // The log is held by reference and must outlive the probe. The fixture's log does, since
    // TearDown resets the engine before the fixture's members go.
    explicit TriggerProbe(std::vector<std::string>& log) : log_(log) {}
    void OnTriggerEnter(Collider& other) override {
        log_.push_back(gameObject().Name() + " <- " + other.gameObject().Name());
        if (onEnter) onEnter(other);
    }
    std::function<void(Collider&)> onEnter;

private:
    std::vector<std::string>& log_;
};

class PhysicsWorldTest : public PhysicsScene {
protected:
    // A 2 x 2 x 2 static trigger at the origin.
    GameObject* Zone(const std::string& name = "Zone") {
        GameObject* zone = Box(name, glm::vec3(0.0f), glm::vec3(2.0f));
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
        zone->AddComponent<TriggerProbe>(log);
        return zone;
    }
    // A small kinematic body moved by hand, far from the zone.
    GameObject* Mover(const std::string& name, const glm::vec3& position = {-5.0f, 0.0f, 0.0f}) {
        GameObject* mover = BodyBox(name, position, glm::vec3(0.5f));
        mover->GetComponent<Rigidbody>()->SetIsKinematic(true);
        mover->AddComponent<TriggerProbe>(log);
        return mover;
    }

    std::vector<std::string> log;
};

TEST_F(PhysicsWorldTest, TriggerReportsEachEntryOnceToBothSides) {
    Zone();
    GameObject* mover = Mover("Mover");
    Steps(2);
    EXPECT_TRUE(log.empty());

    mover->transform().SetPosition(glm::vec3(0.0f));
    Steps(1);
    // The trigger's side is told first, then the other.
    const std::vector<std::string> entered = {"Zone <- Mover", "Mover <- Zone"};
    EXPECT_EQ(log, entered);

    mover->transform().SetPosition({0.3f, 0.2f, 0.0f});  // moving about inside: still one contact
    Steps(20);
    EXPECT_EQ(log, entered);

    // Leaving adds no line, as the probe logs entries only, but it ends the contact, so the next
    // move in is reported afresh.
    mover->transform().SetPosition({-5.0f, 0.0f, 0.0f});
    Steps(5);
    EXPECT_EQ(log, entered);

    mover->transform().SetPosition(glm::vec3(0.0f));
    Steps(5);
    const std::vector<std::string> again = {"Zone <- Mover", "Mover <- Zone", "Zone <- Mover",
                                            "Mover <- Zone"};
    EXPECT_EQ(log, again);
}

TEST_F(PhysicsWorldTest, BodySetFreeInsideATriggerIsNotReportedAgain) {
    Zone();
    GameObject* mover = Mover("Mover");
    auto* body = mover->GetComponent<Rigidbody>();
    // Without gravity the freed body cannot drop out of the zone and end the contact by itself.
    body->SetUseGravity(false);
    Steps(1);
    mover->transform().SetPosition(glm::vec3(0.0f));
    Steps(1);
    ASSERT_EQ(log.size(), 2u);
    body->SetIsKinematic(false);  // a held product let go inside the box
    Steps(5);
    body->SetIsKinematic(true);
    Steps(5);
    EXPECT_EQ(log.size(), 2u) << "the contact never ended";
}

TEST_F(PhysicsWorldTest, FallingBodyEntersOnceAndRestsInside) {
    Table();
    Zone();
    GameObject* product = BodyBox("Product", {0.0f, 4.0f, 0.0f}, glm::vec3(0.5f));
    product->AddComponent<TriggerProbe>(log);
    // Time to fall and come to rest on the table at about y = 0.25, still inside the zone. Going
    // to sleep there must not end or repeat the contact.
    Seconds(5.0f);
    ASSERT_TRUE(product->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_EQ(log, (std::vector<std::string>{"Zone <- Product", "Product <- Zone"}));
}

TEST_F(PhysicsWorldTest, EntriesInOneStepComeInCreationOrder) {
    Zone();
    GameObject* first = Mover("First");
    GameObject* second = Mover("Second", {5.0f, 0.0f, 0.0f});
    Steps(1);
    // Moved in the reverse of creation order, to show that the order of the moves does not count.
    // At x = 0.5 and -0.5 the two boxes leave a gap of 0.5.
    second->transform().SetPosition({0.5f, 0.0f, 0.0f});
    first->transform().SetPosition({-0.5f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone <- First", "First <- Zone", "Zone <- Second",
                                             "Second <- Zone"}));
}

TEST_F(PhysicsWorldTest, ColliderBelowABodyTellsTheBodysObjectToo) {
    Zone();
    GameObject* body = Mover("Body");
    // Leaves the part below as the sole collider of the body, so Body's own line can come only
    // from its child's contact.
    Object::Destroy(body->GetComponent<BoxCollider>());
    GameObject* part = Box("Part", {-5.0f, 0.0f, 0.0f}, glm::vec3(0.5f), &body->transform());
    part->AddComponent<TriggerProbe>(log);
    Steps(1);
    body->transform().SetPosition(glm::vec3(0.0f));
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone <- Part", "Part <- Zone", "Body <- Zone"}));
}

TEST_F(PhysicsWorldTest, TriggerRidingOnAFallingBodyMeetsStaticColliders) {
    GameObject* table = Table();
    table->AddComponent<TriggerProbe>(log);
    GameObject* faller = BodyBox("Faller", {0.0f, 3.0f, 0.0f});
    faller->AddComponent<TriggerProbe>(log);
    // A sensor reaching 0.5 below the body's own box, moved by the body.
    GameObject* sensor = Box("Sensor", {0.0f, 2.5f, 0.0f}, {0.5f, 1.0f, 0.5f}, &faller->transform());
    sensor->GetComponent<BoxCollider>()->SetIsTrigger(true);
    sensor->AddComponent<TriggerProbe>(log);
    Seconds(3.0f);
    // At rest the sensor spans y = -0.5 to 0.5, sunk halfway into the table, so the table did not
    // push it back.
    EXPECT_NEAR(faller->transform().Position().y, 0.5f, 0.05f) << "the sensor never holds the body up";
    // The sensor's object hears first, then the body that carries it, then the table. The solid
    // contact of the faller's own box adds no line.
    EXPECT_EQ(log, (std::vector<std::string>{"Sensor <- Table", "Faller <- Table", "Table <- Sensor"}));
}

TEST_F(PhysicsWorldTest, TwoStaticCollidersNeverMeet) {
    Zone();
    GameObject* wall = Box("Wall", {-5.0f, 0.0f, 0.0f});
    wall->AddComponent<TriggerProbe>(log);
    Steps(1);
    // Neither object has a Rigidbody, so even a full overlap is no contact.
    wall->transform().SetPosition(glm::vec3(0.0f));
    Steps(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsWorldTest, InactiveAndDisabledTakeNoPart) {
    GameObject* zone = Zone();
    GameObject* mover = Mover("Mover");
    zone->SetActive(false);
    Steps(1);
    mover->transform().SetPosition(glm::vec3(0.0f));
    Steps(3);
    EXPECT_TRUE(log.empty()) << "an inactive trigger is not there";

    zone->SetActive(true);  // turning up around the mover begins a contact
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone <- Mover", "Mover <- Zone"}));

    log.clear();
    // A step with the collider off ends the contact, so enabling it again starts a new one.
    mover->GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(1);
    mover->GetComponent<BoxCollider>()->SetEnabled(true);
    mover->GetComponent<TriggerProbe>()->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone <- Mover"})) << "re-enabled collider enters again; "
                                                                   "the disabled probe hears nothing";
}

TEST_F(PhysicsWorldTest, ShrinkingToZeroEndsTheContact) {
    Zone();
    GameObject* mover = Mover("Mover", glm::vec3(0.0f));
    Steps(1);
    ASSERT_EQ(log.size(), 2u);
    // Zero scale takes the collider out of the world, which ends the contact; growing back inside
    // the zone adds two more lines, 2 + 2 = 4.
    mover->transform().SetLocalScale(glm::vec3(0.0f));
    Steps(1);
    EXPECT_FALSE(mover->GetComponent<BoxCollider>()->InWorld());
    mover->transform().SetLocalScale(glm::vec3(1.0f));
    Steps(1);
    EXPECT_EQ(log.size(), 4u);
}

// Destroying from inside a trigger call: objects go at the end of the frame, and the world must never
// touch them afterwards.
struct DestroyCase {
    std::string name;
    std::string handler;  // whose probe acts
    std::function<void(GameObject& zone, GameObject& mover)> act;
    std::vector<std::string> expectedLog;
    bool zoneSurvives;
    bool moverSurvives;
    int bulletObjectsLeft;
};

void PrintTo(const DestroyCase& c, std::ostream* out) {
    *out << c.name;
}

class PhysicsWorldDestroy : public PhysicsWorldTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(PhysicsWorldDestroy, DestroyInsideOnTriggerEnterIsSafe) {
    const DestroyCase& c = GetParam();
    Ref<GameObject> zone = Zone();
    Ref<GameObject> mover = Mover("Mover");
    GameObject* actor = c.handler == "Zone" ? zone.Get() : mover.Get();
    actor->GetComponent<TriggerProbe>()->onEnter = [&](Collider&) {
        if (zone && mover) c.act(*zone, *mover);
    };
    Steps(1);
    mover->transform().SetPosition(glm::vec3(0.0f));
    Steps(1);
    EXPECT_EQ(log, c.expectedLog);
    EXPECT_EQ(static_cast<bool>(zone), c.zoneSurvives);
    EXPECT_EQ(static_cast<bool>(mover), c.moverSurvives);

    // The world carries on with whatever is left.
    Steps(5);
    EXPECT_EQ(PhysicsWorld::Instance().CollisionObjectCount(), c.bulletObjectsLeft);
    // Takes the survivor out and back in to where the zone stands or stood; nothing is compared,
    // the steps just have to run.
    if (mover) {
        mover->transform().SetPosition({-5.0f, 0.0f, 0.0f});
        Steps(2);
        mover->transform().SetPosition(glm::vec3(0.0f));
        Steps(2);
    }
}

// An object already marked for destruction gets no further call, so destroying the mover from the
// zone's handler leaves one line. Destroying the zone there still leaves two, since the mover
// lives and the zone exists until the end of the frame.
const std::vector<DestroyCase> DESTROY_CASES = {
    {"TriggerDestroysEnteringObject",
     "Zone",
     [](GameObject&, GameObject& mover) { Object::Destroy(&mover); },
     {"Zone <- Mover"},
     true,
     false,
     1},
    {"EnteringObjectDestroysTrigger",
     "Mover",
     [](GameObject& zone, GameObject&) { Object::Destroy(&zone); },
     {"Zone <- Mover", "Mover <- Zone"},
     false,
     true,
     1},
    {"TriggerDestroysItself",
     "Zone",
     [](GameObject& zone, GameObject&) { Object::Destroy(&zone); },
     {"Zone <- Mover", "Mover <- Zone"},
     false,
     true,
     1},
    {"BothDestroyed",
     "Zone",
     [](GameObject& zone, GameObject& mover) {
         Object::Destroy(&mover);
         Object::Destroy(&zone);
     },
     {"Zone <- Mover"},
     false,
     false,
     0},
    {"OwnColliderOnly",
     "Mover",
     [](GameObject&, GameObject& mover) { Object::Destroy(mover.GetComponent<BoxCollider>()); },
     {"Zone <- Mover", "Mover <- Zone"},
     true,
     true,
     2},  // the body stays, without a collider
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsWorldDestroy, ::testing::ValuesIn(DESTROY_CASES),
                         [](const auto& info) { return info.param.name; });

TEST_F(PhysicsWorldTest, ObjectsAddedAndMovedInsideOnTriggerEnterJoinNextStep) {
    GameObject* zone = Zone();
    GameObject* mover = Mover("Mover");
    bool spawned = false;
    zone->GetComponent<TriggerProbe>()->onEnter = [&](Collider&) {
        // The spawned mover enters the zone too and calls this again; without the flag each entry
        // would spawn another.
        if (spawned) return;
        spawned = true;
        Mover("Spawned", glm::vec3(0.0f));
    };
    Steps(1);
    mover->transform().SetPosition(glm::vec3(0.0f));
    // The first step reports the mover and spawns the other, which the second step reports. The
    // two overlap, but neither is a trigger, so they log nothing about each other.
    Steps(2);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone <- Mover", "Mover <- Zone", "Zone <- Spawned",
                                             "Spawned <- Zone"}));
}

TEST_F(PhysicsWorldTest, SceneUnloadLeavesTheWorldEmpty) {
    // The builder runs on each load and writes to the fixture's log, so the scene may be loaded
    // only while this test runs.
    SceneManager::Register("PhysicsWorldTestScene", [&log = log](Scene& scene) {
        GameObject* zone = scene.CreateGameObject("Zone");
        auto* trigger = zone->AddComponent<BoxCollider>();
        trigger->SetSize(glm::vec3(2.0f));
        trigger->SetIsTrigger(true);
        zone->AddComponent<TriggerProbe>(log);
        GameObject* product = scene.CreateGameObject("Product");
        product->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.5f));
        // Both objects stay at their default position and so overlap from the start. Only the zone
        // has a probe, so a load adds one line.
        product->AddComponent<Rigidbody>()->SetUseGravity(false);
    });
    SceneManager::LoadScene("PhysicsWorldTestScene");
    Steps(2);
    EXPECT_EQ(PhysicsWorld::Instance().CollisionObjectCount(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone <- Product"}));

    SceneManager::LoadScene("PhysicsWorldTestScene");  // a reload: the new pair is a new contact
    Steps(2);
    // Still 2 and not 4: the first load's objects have left the world.
    EXPECT_EQ(PhysicsWorld::Instance().CollisionObjectCount(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone <- Product", "Zone <- Product"}));

    Engine::Reset();
    EXPECT_EQ(PhysicsWorld::Instance().CollisionObjectCount(), 0);
    RaycastHit hit;
    // Runs straight down through the place of the zone and asks for triggers, so a leftover
    // collider would be hit.
    EXPECT_FALSE(
        Physics::Raycast(Ray{{0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}, 10.0f, Layers::ALL, hit, true));
    Steps(2);
}

}  // namespace
