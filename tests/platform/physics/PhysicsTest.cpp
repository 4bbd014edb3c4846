/*
 * Checks ray casts: which collider is hit under a layer mask, a distance limit and the trigger
 * flag, and what distance, point and normal come back. The fixture puts two boxes in line on one
 * ray; Cast fills the shared hit and HitName turns it into a name to compare. Tests that move,
 * rescale or hide an object cast again afterwards, some with no physics step between, since a
 * query must see the change at once.
 */
#include <limits>
#include <string>
#include <vector>

#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsScene.h"

namespace {

// A ray from the origin down -z, through a near box (front face at z = -4) on its own layer and a far
// box (front face at z = -9) on "Default".
class PhysicsRaycast : public PhysicsScene {
protected:
    void SetUp() override {
        // The base resets the engine, so it must run before the boxes are made.
        PhysicsScene::SetUp();
        nearLayer = Layers::NameToLayer("PhysicsTestNear");
        nearBox = Box("Near", {0.0f, 0.0f, -5.0f}, glm::vec3(2.0f));
        nearBox->SetLayer(nearLayer);
        farBox = Box("Far", {0.0f, 0.0f, -10.0f}, glm::vec3(2.0f));
    }

    bool Cast(uint32_t mask = Layers::ALL, float maxDistance = 100.0f, bool triggers = false) {
        // Cleared so that a miss cannot leave the collider of an earlier cast behind.
        hit = RaycastHit{};
        return Physics::Raycast(FORWARD, maxDistance, mask, hit, triggers);
    }
    std::string HitName() const {
        return hit.collider != nullptr ? hit.collider->gameObject().Name() : "none";
    }

    static constexpr Ray FORWARD{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}};
    int nearLayer = 0;
    GameObject* nearBox = nullptr;
    GameObject* farBox = nullptr;
    RaycastHit hit;
};

TEST_F(PhysicsRaycast, HitsTheNearestColliderInTheMask) {
    struct Case {
        std::string name;
        uint32_t mask;
        float maxDistance;
        std::string expected;
        float distance;
    };
    // The near face is 4 away, so 3.9 and 4.1 bracket it. Clearing the near layer's bit lets the
    // ray through to the far face at 10 - 1 = 9.
    const std::vector<Case> cases = {
        {"everything", Layers::ALL, 100.0f, "Near", 4.0f},
        {"near layer left out", Layers::ALL & ~(1u << nearLayer), 100.0f, "Far", 9.0f},
        {"default only", Layers::Mask("Default"), 100.0f, "Far", 9.0f},
        {"no layer of either", Layers::Mask("UI"), 100.0f, "none", 0.0f},
        {"too short", Layers::ALL, 3.9f, "none", 0.0f},
        {"just long enough", Layers::ALL, 4.1f, "Near", 4.0f},
        {"unbounded", Layers::ALL, std::numeric_limits<float>::infinity(), "Near", 4.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cast(c.mask, c.maxDistance), c.expected != "none") << c.name;
        EXPECT_EQ(HitName(), c.expected) << c.name;
        if (c.expected == "none") continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
        // The ray starts at the origin along -z, so z of the point is minus the distance, and the
        // face it meets looks back along +z.
        EXPECT_NEAR(hit.point.z, -c.distance, 1e-3f) << c.name;
        EXPECT_NEAR(hit.normal.z, 1.0f, 1e-3f) << c.name;
    }
}

TEST_F(PhysicsRaycast, TriggersAreHitOnlyWhenAskedFor) {
    // Front face at z = -2 + 0.5 = -1.5, before the near box, yet a plain cast passes through it.
    GameObject* zone = Box("Zone", {0.0f, 0.0f, -2.0f}, glm::vec3(1.0f));
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    ASSERT_TRUE(Cast());
    EXPECT_EQ(HitName(), "Near");
    ASSERT_TRUE(Cast(Layers::ALL, 100.0f, true));
    EXPECT_EQ(HitName(), "Zone");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
}

TEST_F(PhysicsRaycast, CollidersFollowTheirTransformsAtOnce) {
    nearBox->transform().SetPosition({3.0f, 0.0f, -5.0f});  // out of the ray, this frame
    ASSERT_TRUE(Cast());
    EXPECT_EQ(HitName(), "Far");

    nearBox->transform().SetPosition({0.0f, 0.0f, -3.0f});
    Steps(1);
    ASSERT_TRUE(Cast());
    EXPECT_EQ(HitName(), "Near");
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);

    nearBox->SetActive(false);
    ASSERT_TRUE(Cast());
    EXPECT_EQ(HitName(), "Far");

    // A collider moves with its parent, though its own local values never change.
    GameObject* carrier = GameObject::Create("Carrier");
    carrier->transform().SetPosition({4.0f, 0.0f, 0.0f});
    // The position is in world space, so the wall sits at (0, 0, -2) relative to the carrier and
    // lands on the ray once the carrier moves to the origin.
    Box("Wall", {4.0f, 0.0f, -2.0f}, glm::vec3(1.0f), &carrier->transform());
    Steps(1);
    ASSERT_TRUE(Cast());
    EXPECT_EQ(HitName(), "Far");
    carrier->transform().SetPosition(glm::vec3(0.0f));
    Steps(1);
    ASSERT_TRUE(Cast());
    EXPECT_EQ(HitName(), "Wall");
}

TEST_F(PhysicsRaycast, ZeroScaleColliderIsMissedUntilItGrows) {
    nearBox->transform().SetLocalScale(glm::vec3(0.0f));
    Steps(1);
    ASSERT_TRUE(Cast());
    EXPECT_EQ(HitName(), "Far");

    nearBox->transform().SetLocalScale(glm::vec3(0.5f));  // 1 x 1 x 1: front face at z = -4.5
    // The collider had no volume in the last step, and no step runs before this cast, so the query
    // itself must bring it back.
    ASSERT_TRUE(Cast());
    EXPECT_EQ(HitName(), "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    nearBox->transform().SetLocalScale({1.0f, 0.0f, 1.0f});  // flat: no volume, no hit
    ASSERT_TRUE(Cast());
    EXPECT_EQ(HitName(), "Far");
}

TEST_F(PhysicsRaycast, ScaledParentGrowsItsChildrenAndTheirCentres) {
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetPosition({0.0f, 0.0f, -3.0f});
    // Placed at the holder's own position, so scaling the holder moves only the collider's centre,
    // not the part.
    GameObject* part = Box("Part", {0.0f, 0.0f, -3.0f}, glm::vec3(1.0f), &holder->transform());
    part->GetComponent<BoxCollider>()->SetCenter({0.0f, 0.0f, 0.5f});
    holder->transform().SetLocalScale(glm::vec3(0.0f));
    ASSERT_TRUE(Cast());
    EXPECT_EQ(HitName(), "Near");

    holder->transform().SetLocalScale(glm::vec3(2.0f));  // 2 x 2 x 2 around z = -3 + 0.5 * 2
    ASSERT_TRUE(Cast());
    EXPECT_EQ(HitName(), "Part");
    // The centre is at z = -2 and the half size is 1, so the front face is at z = -1.
    EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
}

TEST_F(PhysicsRaycast, PicksTheCollidersOfABodyByTheirOwnLayers) {
    GameObject* body = GameObject::Create("Body");
    body->transform().SetPosition({0.0f, 0.0f, -2.0f});
    body->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* front = Box("Front", {0.0f, 0.0f, -1.5f}, glm::vec3(0.5f), &body->transform());
    // Front face at z = -1.5 + 0.25 = -1.25, and the back box's at -2.25. The mask is tested
    // against each collider's own object, so leaving out UI uncovers the box behind on the same
    // body.
    front->SetLayer(Layers::UI);
    Box("Back", {0.0f, 0.0f, -2.5f}, glm::vec3(0.5f), &body->transform());
    Steps(1);

    ASSERT_TRUE(Cast());
    EXPECT_EQ(HitName(), "Front");
    EXPECT_NEAR(hit.distance, 1.25f, 1e-3f);
    ASSERT_TRUE(Cast(Layers::ALL & ~Layers::Mask("UI")));
    EXPECT_EQ(HitName(), "Back");
    EXPECT_NEAR(hit.distance, 2.25f, 1e-3f);
    EXPECT_EQ(hit.collider->AttachedRigidbody(), body->GetComponent<Rigidbody>());
}

TEST_F(PhysicsRaycast, SphereNormalFacesTheRay) {
    GameObject* ball = GameObject::Create("Ball");
    // Off the ray by 0.5, so the normal is slanted: the hit is at z = -2 + sqrt(1 - 0.25), about
    // -1.13, and the normal is about (-0.5, 0, 0.87).
    ball->transform().SetPosition({0.5f, 0.0f, -2.0f});
    ball->AddComponent<SphereCollider>()->SetRadius(1.0f);
    ASSERT_TRUE(Cast());
    EXPECT_EQ(HitName(), "Ball");
    const glm::vec3 expected = glm::normalize(hit.point - glm::vec3(0.5f, 0.0f, -2.0f));
    EXPECT_NEAR(glm::length(hit.normal - expected), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-4f);
}

TEST_F(PhysicsRaycast, DegenerateRaysMiss) {
    EXPECT_FALSE(Physics::Raycast(Ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}, 100.0f, Layers::ALL, hit));
    EXPECT_FALSE(Physics::Raycast(FORWARD, 0.0f, Layers::ALL, hit));
    EXPECT_FALSE(Physics::Raycast(FORWARD, -5.0f, Layers::ALL, hit));
    EXPECT_EQ(hit.collider, nullptr);
    // A direction that is not unit length still measures distance in world units.
    ASSERT_TRUE(Physics::Raycast(Ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -3.0f}}, 100.0f, Layers::ALL, hit));
    // Measured in lengths of the direction vector it would be 4 / 3 instead.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
}

}  // namespace
