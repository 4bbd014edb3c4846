/*
 * Checks the geometry and the tree of Transform: conversion between Euler angles and quaternions,
 * world against local placement under a moved, turned and scaled parent, sibling order, lookup by
 * path, and the refusal of cycles. The engine is reset around each test, so objects do not leak
 * from one into the next.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {
class TransformTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Measures the short way round the circle: 350 and 10 differ by 340, which gives 20. Equal
// directions written as different angles thus compare as close.
float AngleDistance(float a, float b) {
    float d = std::fmod(std::abs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}
}  // namespace

TEST_F(TransformTest, EulerAnglesRoundTripAndComposeYThenXThenZ) {
    const glm::vec3 cases[] = {{0, 0, 0},    {30, 0, 0},    {0, 45, 0},   {0, 0, 60},
                               {10, 20, 30}, {350, 190, 5}, {80, 270, 15}};
    for (const glm::vec3& angles : cases) {
        const glm::vec3 back = QuatToEuler(EulerToQuat(angles));
        // Angles are converted back before comparing, because one rotation has several Euler
        // triples. The dot product of the two quaternions is taken without its sign, since q and
        // -q are the same rotation.
        const glm::quat again = EulerToQuat(back);
        // The same rotation, whichever equivalent angles come back.
        EXPECT_NEAR(std::abs(glm::dot(again, EulerToQuat(angles))), 1.0f, 1e-5f)
            << angles.x << "," << angles.y << "," << angles.z;
        // Angles come back without negative values.
        for (int axis = 0; axis < 3; ++axis) EXPECT_GE(back[axis], 0.0f);
    }
    // z applies first, then x, then y: (90, 90, 0) turns +z into... +z -> (rx 90) -y -> (ry 90) -y.
    ExpectNear(EulerToQuat({90, 90, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    // z turns +x to +y, which the turn about y leaves alone. In the opposite order +x would go to
    // -z and stay there.
    ExpectNear(EulerToQuat({0, 90, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
    EXPECT_LT(AngleDistance(QuatToEuler(EulerToQuat({10, 20, 30})).y, 20.0f), 1e-3f);
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementOnlyWhenAsked) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child");
    // Seen from the parent this is (0, 0, -2) away. The quarter turn about y maps the parent's +x
    // to -z and its scale doubles lengths, so the local position is (1, 0, 0).
    child->transform().SetPosition({10, 0, -2});

    child->transform().SetParent(&parent->transform(), true);
    ExpectNear(child->transform().Position(), {10, 0, -2});
    // The world scale stays 1 under a parent of scale 2, so the local scale has to become a half.
    ExpectNear(child->transform().LossyScale(), {1, 1, 1});
    ExpectNear(child->transform().LocalPosition(), {1, 0, 0});

    // Without keeping the world placement the local values stay, and with no parent they are the
    // world values. Going back under the parent therefore restores the old place.
    child->transform().SetParent(nullptr, false);
    ExpectNear(child->transform().Position(), {1, 0, 0});
    child->transform().SetParent(&parent->transform(), false);
    ExpectNear(child->transform().Position(), {10, 0, -2});
}

TEST_F(TransformTest, SiblingOrderAndPathLookup) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", &root->transform());
    GameObject* b = GameObject::Create("b", &root->transform());
    GameObject* deep = GameObject::Create("deep", &b->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 0);
    // Moves b to the front and pushes a from index 0 to 1.
    b->transform().SetSiblingIndex(0);
    EXPECT_EQ(root->transform().GetChild(0), &b->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(root->transform().Find("b/deep"), &deep->transform());
    // A name is matched against direct children only, so a grandchild needs its full path.
    EXPECT_EQ(root->transform().Find("deep"), nullptr);
    EXPECT_EQ(root->transform().Find("b/none"), nullptr);
}

TEST_F(TransformTest, RefusesToParentUnderItsOwnDescendant) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    // Would close a loop in the tree; the call leaves both parent links as they were.
    root->transform().SetParent(&child->transform());
    EXPECT_EQ(root->transform().Parent(), nullptr);
    EXPECT_EQ(child->transform().Parent(), &root->transform());
}
