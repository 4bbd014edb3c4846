/*
 * Plays out small physics scenes step by step and checks where rigid bodies end up, how fast they
 * move and whether they sleep. One parameterised test takes its objects and expected resting
 * heights from the DROP_CASES table; the other tests build their own scenes with the fixture's
 * Table, Box and BodyBox, change them, and let time pass with Steps or Seconds before reading
 * positions back. The expected heights put the table's top at y = 0, so a unit box lying on it has
 * its centre at 0.5. Where physics must not touch an object the comparison is exact; settled
 * positions get a tolerance of 0.05.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsScene.h"

namespace {

class RigidbodyTest : public PhysicsScene {};

// A row holds a function instead of a finished object because DROP_CASES is built during static
// initialisation, before a test has a scene to put objects in.
struct DropCase {
    std::string name;
    // Builds the falling object with its colliders and Rigidbody; returns the object whose world
    // position is checked. The test lifts it to a height of 3 first.
    std::function<GameObject*()> make;
    // Height of the returned object's origin at rest, not of its lowest point, so it can be zero
    // or negative when the colliders sit above the origin.
    float restY;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// DropCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const DropCase& c, std::ostream* out) {
    *out << c.name;
}

class RigidbodyDrop : public RigidbodyTest, public ::testing::WithParamInterface<DropCase> {};

// Adds the collider first and the Rigidbody second, both with their default settings. The cases
// with a child object add a collider after the body, which covers the other order.
template <class ColliderType>
GameObject* Solid(GameObject* object) {
    object->AddComponent<ColliderType>();
    object->AddComponent<Rigidbody>();
    return object;
}

const std::vector<DropCase> DROP_CASES = {
    {"UnitBox", [] { return Solid<BoxCollider>(GameObject::Create("Box")); }, 0.5f},
    {"ScaledBox",
     [] {
         GameObject* object = GameObject::Create("Box");
         object->transform().SetLocalScale(glm::vec3(2.0f));
         return Solid<BoxCollider>(object);
     },
     1.0f},
    {"BoxUnderScaledParent",
     [] {
         GameObject* holder = GameObject::Create("Holder");
         holder->transform().SetLocalScale(glm::vec3(2.0f));
         // The box inherits the holder's scale of 2, so it is 2 high and rests at 1.0. The test
         // sets a world position, so the starting height is still 3, not 6.
         return Solid<BoxCollider>(GameObject::Create("Box", &holder->transform()));
     },
     1.0f},
    {"BoxWithRaisedCentre",
     [] {
         GameObject* object = Solid<BoxCollider>(GameObject::Create("Box"));
         // The centre changes while a Rigidbody is already attached, so the body has to take up
         // the new offset: 0.5 up minus half a height of 0.5 puts the bottom at 0.
         object->GetComponent<BoxCollider>()->SetCenter({0.0f, 0.5f, 0.0f});
         return object;  // the box's bottom is at the object's origin
     },
     0.0f},
    {"Sphere", [] { return Solid<SphereCollider>(GameObject::Create("Sphere")); }, 0.5f},
    {"SphereScaledUnevenly",
     [] {
         GameObject* object = GameObject::Create("Sphere");
         object->transform().SetLocalScale({1.0f, 3.0f, 1.0f});  // the largest axis sizes a sphere
         // The default radius of 0.5 times the largest scale, 3, gives the expected 1.5.
         return Solid<SphereCollider>(object);
     },
     1.5f},
    {"CapsuleLyingAlongX",
     [] {
         GameObject* object = Solid<CapsuleCollider>(GameObject::Create("Capsule"));
         auto* capsule = object->GetComponent<CapsuleCollider>();
         // Lying down, the centre rests one radius above the table, 0.25. Upright, a capsule of
         // height 2 would have its centre at 1.0, so the result shows whether the axis was
         // applied.
         capsule->SetAxis(0);
         capsule->SetRadius(0.25f);
         capsule->SetHeight(2.0f);
         return object;
     },
     0.25f},
    {"ColliderOnChildObject",
     [] {
         GameObject* object = GameObject::Create("Body");
         object->AddComponent<Rigidbody>();
         GameObject* part = GameObject::Create("Part", &object->transform());
         part->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
         part->AddComponent<BoxCollider>();
         return object;  // the part's bottom, 0.5 above the body's origin, rests on the table
     },
     -0.5f},
    {"TwoColliders",
     [] {
         GameObject* object = Solid<BoxCollider>(GameObject::Create("Body"));
         GameObject* base = GameObject::Create("Base", &object->transform());
         base->transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
         // The base reaches from 1.5 to 0.5 below the body's origin and the box from 0.5 below to
         // 0.5 above, so the two touch and the origin rests at 1.5.
         base->AddComponent<BoxCollider>()->SetSize({2.0f, 1.0f, 2.0f});
         return object;  // the wide base rests on the table, the box sits on it
     },
     1.5f},
};

TEST_P(RigidbodyDrop, FallsOntoTheTableAndComesToRest) {
    Table();
    GameObject* object = GetParam().make();
    object->transform().SetPosition({0.0f, 3.0f, 0.0f});
    auto* body = object->GetComponentInParent<Rigidbody>();

    Seconds(1.0f);
    // Checked apart from the resting height so that a body that never starts to move is reported
    // as such.
    EXPECT_LT(object->transform().Position().y, 3.0f) << "it falls";
    Seconds(4.0f);

    const glm::vec3 position = object->transform().Position();
    EXPECT_NEAR(position.y, GetParam().restY, 0.05f);
    EXPECT_NEAR(position.x, 0.0f, 0.05f);
    EXPECT_NEAR(position.z, 0.0f, 0.05f);
    EXPECT_LT(glm::length(body->Velocity()), 0.05f);
    // Low speed alone could be a moment within a bounce; sleeping shows that the simulation itself
    // considers the body settled.
    EXPECT_TRUE(body->IsSleeping());
}

// The row's name becomes part of the test's name, so it must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, RigidbodyDrop, ::testing::ValuesIn(DROP_CASES),
                         [](const auto& info) { return info.param.name; });

TEST_F(RigidbodyTest, BodiesStackOnEachOther) {
    Table();
    GameObject* lower = BodyBox("Lower", {0.0f, 1.0f, 0.0f});
    GameObject* upper = BodyBox("Upper", {0.0f, 3.0f, 0.0f});
    Seconds(4.0f);
    EXPECT_NEAR(lower->transform().Position().y, 0.5f, 0.05f);
    // Half of the upper box on top of a whole lower one: 1.0 + 0.5 = 1.5.
    EXPECT_NEAR(upper->transform().Position().y, 1.5f, 0.05f);
}

// There is no table here, so nothing but the kinematic flag can hold the body at y = 2.
TEST_F(RigidbodyTest, KinematicBodyIgnoresGravityAndFollowsItsTransform) {
    GameObject* object = BodyBox("Held", {0.0f, 2.0f, 0.0f});
    auto* body = object->GetComponent<Rigidbody>();
    body->SetIsKinematic(true);
    Seconds(1.0f);
    EXPECT_EQ(object->transform().Position(), glm::vec3(0.0f, 2.0f, 0.0f));

    object->transform().SetPosition({1.0f, 2.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(object->transform().Position(), glm::vec3(1.0f, 2.0f, 0.0f)) << "physics never moves it";
    RaycastHit hit;
    // The ray goes straight down at x = 1 and meets the box's top at y = 2.5. At its old place the
    // box reached only to x = 0.5, so a collider left behind would be missed.
    ASSERT_TRUE(Physics::Raycast(Ray{{1.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}, 20.0f, Layers::ALL, hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "Held");
}

TEST_F(RigidbodyTest, BodyKinematicFromTheStartLandsWhenSetFree) {
    Table();
    GameObject* object = BodyBox("Held", {0.0f, 2.0f, 0.0f});
    auto* body = object->GetComponent<Rigidbody>();
    // Set before the first step, so the body has never been simulated as a dynamic one when it is
    // freed later.
    body->SetIsKinematic(true);
    Seconds(0.5f);
    body->SetIsKinematic(false);
    Seconds(3.0f);
    EXPECT_NEAR(object->transform().Position().y, 0.5f, 0.05f) << "falls, and onto the table, not through it";
}

TEST_F(RigidbodyTest, MovingKinematicBodyPushesADynamicOne) {
    Table();
    GameObject* crate = BodyBox("Crate", {0.0f, 0.5f, 0.0f});
    GameObject* pusher = BodyBox("Pusher", {-3.0f, 0.5f, 0.0f});
    pusher->GetComponent<Rigidbody>()->SetIsKinematic(true);
    Seconds(1.0f);
    const float start = crate->transform().Position().x;
    // The pusher's front starts at x = -2.5 and the crate's near face is at -0.5, so they meet
    // after about 40 steps. The remaining 20 steps of 0.05 shove the crate about 1.0, above the
    // 0.8 asked for below.
    for (int i = 0; i < 60; ++i) {
        pusher->transform().SetPosition(pusher->transform().Position() + glm::vec3(0.05f, 0.0f, 0.0f));
        Steps(1);
    }
    // The pusher's front face ends at x = 0.5; the crate is shoved ahead of it.
    EXPECT_GT(crate->transform().Position().x, start + 0.8f);
    // Touching unit boxes have centres 1.0 apart; 0.9 leaves room for a slight overlap while still
    // ruling out that the pusher went through the crate.
    EXPECT_GE(crate->transform().Position().x, pusher->transform().Position().x + 0.9f);
}

TEST_F(RigidbodyTest, BodySetFreeAfterBeingCarriedDropsWhereItIs) {
    Table();
    GameObject* object = BodyBox("Product", {0.0f, 0.5f, 0.0f});
    auto* body = object->GetComponent<Rigidbody>();
    Seconds(0.5f);
    body->SetIsKinematic(true);
    for (int i = 0; i < 20; ++i) {  // carried fast: 0.1 per step is 5 world units per second
        object->transform().SetPosition(object->transform().Position() + glm::vec3(0.1f, 0.05f, 0.0f));
        Steps(1);
    }
    const glm::vec3 released = object->transform().Position();
    body->SetIsKinematic(false);
    // Read before another step runs, so gravity has not yet added speed and the comparison can be
    // exact.
    EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
    Seconds(2.0f);
    const glm::vec3 landed = object->transform().Position();
    EXPECT_NEAR(landed.x, released.x, 0.05f) << "no throw from the carry";
    EXPECT_NEAR(landed.y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, VelocityAndGravitySwitch) {
    GameObject* object = BodyBox("Runner", {0.0f, 5.0f, 0.0f});
    auto* body = object->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0.0f, 0.0f, 2.0f});
    Seconds(1.0f);
    // 2 units per second for one second, with no drag taking speed away.
    EXPECT_NEAR(object->transform().Position().z, 2.0f, 0.05f);
    EXPECT_NEAR(object->transform().Position().y, 5.0f, 1e-4f);

    body->SetUseGravity(true);
    Seconds(0.5f);
    EXPECT_NEAR(body->Velocity().y, Physics::GRAVITY_Y * 0.5f, 0.1f);
    EXPECT_NEAR(body->Velocity().z, 2.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ForceModes) {
    struct Case {
        ForceMode mode;
        glm::vec3 amount;
        float expectedVelocityX;  // after one step, mass 2
    };
    // With fixedDeltaTime at 0.02, Force gives 100 / 2 * 0.02 = 1.0 and Impulse gives 4 / 2 = 2.0,
    // while VelocityChange ignores the mass and gives 3.0. A mass of 1 would hide that difference.
    const std::vector<Case> cases = {
        {ForceMode::Force, {100.0f, 0.0f, 0.0f}, 100.0f / 2.0f * Time::fixedDeltaTime},
        {ForceMode::Impulse, {4.0f, 0.0f, 0.0f}, 2.0f},
        {ForceMode::VelocityChange, {3.0f, 0.0f, 0.0f}, 3.0f},
    };
    for (const Case& c : cases) {
        // Each round needs an empty scene, since the pucks are all created at the same spot and
        // would collide.
        Engine::Reset();
        GameObject* object = BodyBox("Puck", {0.0f, 5.0f, 0.0f});
        auto* body = object->GetComponent<Rigidbody>();
        body->SetMass(2.0f);
        body->SetUseGravity(false);
        Steps(1);
        body->AddForce(c.amount, c.mode);
        Steps(1);
        EXPECT_NEAR(body->Velocity().x, c.expectedVelocityX, 1e-3f) << static_cast<int>(c.mode);
        Steps(1);
        // Had the Force case carried over into this step, the velocity would have doubled to 2.0.
        EXPECT_NEAR(body->Velocity().x, c.expectedVelocityX, 1e-3f) << "a force lasts one step";
    }
}

TEST_F(RigidbodyTest, RemovedBodyLeavesAStaticColliderWhereItWas) {
    Table();
    GameObject* object = BodyBox("Product", {0.0f, 3.0f, 0.0f});
    Seconds(0.3f);
    Object::Destroy(object->GetComponent<Rigidbody>());
    Steps(1);  // destroyed at the end of this frame
    // Taken after the step that removes the body, because the body may still move during that
    // frame.
    const glm::vec3 stopped = object->transform().Position();
    ASSERT_EQ(object->GetComponent<Rigidbody>(), nullptr);
    Seconds(1.0f);
    EXPECT_EQ(object->transform().Position(), stopped) << "nothing moves it any more";
    EXPECT_EQ(object->GetComponent<BoxCollider>()->AttachedRigidbody(), nullptr);

    // Still solid: a body dropped onto it rests on top.
    GameObject* dropped = BodyBox("Dropped", stopped + glm::vec3(0.0f, 3.0f, 0.0f));
    Seconds(3.0f);
    EXPECT_NEAR(dropped->transform().Position().y, stopped.y + 1.0f, 0.05f);
}

TEST_F(RigidbodyTest, BodyAddedAtRunTimeToAStaticColliderFalls) {
    Table();
    GameObject* object = Box("Product", {0.0f, 3.0f, 0.0f});
    Seconds(0.5f);
    EXPECT_EQ(object->transform().Position().y, 3.0f);
    // The collider has already been in the world as a static one for half a second; it must now
    // move with the new body.
    object->AddComponent<Rigidbody>();
    Seconds(3.0f);
    EXPECT_NEAR(object->transform().Position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, BodyRestingOnARemovedColliderFallsAgain) {
    Table();
    GameObject* shelf = Box("Shelf", {0.0f, 2.0f, 0.0f}, {4.0f, 0.2f, 4.0f});
    GameObject* object = BodyBox("Product", {0.0f, 3.0f, 0.0f});
    Seconds(4.0f);
    // The shelf's top is at 2.1, so the box sleeps at about 2.6. This must hold before going on,
    // or the test would not show that removing the support wakes a sleeping body.
    ASSERT_TRUE(object->GetComponent<Rigidbody>()->IsSleeping());
    Object::Destroy(shelf);
    Seconds(2.0f);
    EXPECT_NEAR(object->transform().Position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, BodyOnInactiveObjectTakesNoPartUntilActivated) {
    Table();
    GameObject* object = BodyBox("Product", {0.0f, 3.0f, 0.0f});
    object->SetActive(false);
    Seconds(1.0f);
    EXPECT_EQ(object->transform().Position().y, 3.0f);
    // The component still exists on the inactive object; it has only been taken out of the
    // simulation.
    EXPECT_FALSE(object->GetComponent<Rigidbody>()->InWorld());
    object->SetActive(true);
    Seconds(3.0f);
    EXPECT_NEAR(object->transform().Position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, BodyGrowingFromZeroScaleStaysFiniteAndLands) {
    Table();
    GameObject* object = GameObject::Create("Product");
    object->transform().SetPosition({0.0f, 1.0f, 0.0f});
    object->transform().SetLocalScale(glm::vec3(0.0f));
    object->AddComponent<BoxCollider>();
    object->AddComponent<Rigidbody>();
    for (int i = 1; i <= 15; ++i) {  // a 0.3 s pop-in while it falls
        // Stepping before scaling makes the first step run at scale zero, where the box has no
        // volume. The scale then grows from 1/15 to exactly 1.
        Steps(1);
        ASSERT_TRUE(Finite(object->transform().Position())) << i;
        object->transform().SetLocalScale(glm::vec3(static_cast<float>(i) / 15.0f));
    }
    Seconds(3.0f);
    EXPECT_TRUE(Finite(object->transform().Position()));
    EXPECT_NEAR(object->transform().Position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, BodyUnderAZeroScaleParentStaysFinite) {
    Table();
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetPosition({0.0f, 2.0f, 0.0f});
    holder->transform().SetLocalScale(glm::vec3(0.0f));
    GameObject* object = GameObject::Create("Product", &holder->transform());
    object->AddComponent<BoxCollider>();
    object->AddComponent<Rigidbody>();
    Seconds(0.5f);
    // Turning a world position into a local one divides by the parent's scale, so a scale of zero
    // could yield infinity or NaN here.
    EXPECT_TRUE(Finite(object->transform().LocalPosition()));
    EXPECT_TRUE(Finite(holder->transform().TransformPoint(glm::vec3(0.0f))));

    holder->transform().SetLocalScale(glm::vec3(1.0f));
    Seconds(3.0f);
    EXPECT_NEAR(object->transform().Position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, IgnoredLayerPairsPassThrough) {
    Table();
    const int ghost = Layers::NameToLayer("PhysicsTestGhost");
    GameObject* object = BodyBox("Ghost", {0.0f, 1.0f, 0.0f});
    object->SetLayer(ghost);
    Physics::IgnoreLayerCollision(ghost, Layers::DEFAULT);
    // Asked with the layers in the opposite order to the call above: the setting belongs to the
    // pair, not to a direction.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::DEFAULT, ghost));
    Seconds(1.0f);
    EXPECT_LT(object->transform().Position().y, -1.0f) << "fell through the table";

    Physics::IgnoreLayerCollision(ghost, Layers::DEFAULT, false);
    object->transform().SetPosition({0.0f, 1.0f, 0.0f});
    // A second of falling has built up speed; clearing it makes the second drop start from rest.
    object->GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.0f));
    Seconds(3.0f);
    EXPECT_NEAR(object->transform().Position().y, 0.5f, 0.05f);
}

}  // namespace
