/*
 * Puts a product beyond the table's edge and checks that TableEdge brings it back to the spawn
 * point with its fall stopped.
 */
#include <gtest/gtest.h>

#include "game/table/TableEdge.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/TableScene.h"

namespace {
class TableEdgeTest : public TableScene {};
}  // namespace

TEST_F(TableEdgeTest, AProductThatFellOffTheTableComesBackToTheSpawnPointAtRest) {
    BuildTable({Order("Orange", "NailPolish", 1)});
    GameObject::Create("Table")->AddComponent<TableEdge>();
    GameProduct* product = Pick(ProductType::NailPolish, LevelOrderColorType::Orange);
    RunSeconds(0.5f);
    const glm::vec3 resting = product->transform().Position();
    EXPECT_GT(resting.y, -0.5f);  // on the table: left alone

    product->transform().SetPosition({8.0f, -3.0f, 0.0f});  // past the edge and falling
    // Gives the product a real fall to lose: a speed below 1 afterwards shows that the return also
    // stops the body instead of only moving it.
    product->productBody->SetVelocity({0.0f, -6.0f, 0.0f});
    RunFrames(2);
    EXPECT_GT(product->transform().Position().y, -0.5f);
    EXPECT_NEAR(product->transform().Position().x, SPAWN.x, 0.1f);
    EXPECT_LT(glm::length(product->productBody->Velocity()), 1.0f);
}
