// Nothing hides: a product let go anywhere around the real box ends counted inside it, or outside it
// where the camera sees it and a press picks it up.
#include <gtest/gtest.h>

#include "tests/support/PackingScene.h"

namespace {
struct DropCase {
    const char* name;
    const char* part;  // the box part the player aims at, or none
    glm::vec3 local;   // the point aimed at: in the part's own space (a unit cube), else in the box's units
};
void PrintTo(const DropCase& row, std::ostream* out) {
    *out << row.name;
}

// The box's own units: x -0.65 … 0.65 wide, z -0.5 (back) … 0.5 (front, toward the camera), rim at 0.6.
// On a flap, the player aims three quarters of the way out to its free edge.
const std::vector<DropCase> DROPS = {
    {"IntoTheBox", nullptr, {0.0f, 0.0f, 0.0f}},
    {"OnTheFrontFlap", "Flap Front/Panel", {0.0f, 0.5f, -0.25f}},
    {"OnTheBackFlap", "Flap Back/Panel", {0.0f, 0.5f, 0.25f}},
    {"OnTheLeftFlap", "Flap Left/Panel", {0.25f, 0.5f, 0.0f}},
    {"OnTheRightFlap", "Flap Right/Panel", {-0.25f, 0.5f, 0.0f}},
    {"AgainstTheFrontWall", nullptr, {0.2f, 0.0f, 0.5f}},
    {"AgainstTheBackWall", nullptr, {-0.2f, 0.0f, -0.5f}},
    {"AgainstTheLeftWall", nullptr, {-0.65f, 0.0f, 0.1f}},
    {"BehindTheBox", nullptr, {0.0f, 0.0f, -0.85f}},
    {"BesideTheBox", nullptr, {0.85f, 0.0f, -0.2f}},
};

class BoxBlindSpots : public PackingScene, public ::testing::WithParamInterface<DropCase> {};
}  // namespace

TEST_P(BoxBlindSpots, AProductLetGoThereEndsInTheBoxOrInSightAndReach) {
    const DropCase& row = GetParam();
    StartLevel({Order("Blue", "Laptop", 1), Order("Green", "Ring", 1)});
    GameProduct* laptop = Pick(ProductType::Laptop, LevelOrderColorType::Blue);
    GameProduct* ring = Pick(ProductType::Ring, LevelOrderColorType::Green);
    WaitForThePackingView();
    PutOnTable(*laptop, -1.2f, -0.2f);
    PutOnTable(*ring, 1.4f, 0.2f);

    glm::vec3 aim = InBox(row.local);
    if (row.part != nullptr) {
        const Transform* part = box->transform().Find(row.part);
        ASSERT_NE(part, nullptr) << row.part;
        aim = part->TransformPoint(row.local);
    }
    ASSERT_TRUE(DragTo(*laptop, ScreenOf(aim), 3.0f));

    if (laptop->InBox()) {
        EXPECT_TRUE(LiesInTheBox(*laptop)) << "counted, but it lies outside the box";
        return;
    }
    EXPECT_FALSE(LiesInTheBox(*laptop)) << "it rests in the box uncounted";
    EXPECT_TRUE(SeenByTheCamera(*laptop)) << "hidden by the box";
    EXPECT_TRUE(DragTo(*laptop, ScreenOf(InBox({0.0f, 0.0f, 0.0f})))) << "a press on it does not pick it up";
    EXPECT_TRUE(laptop->InBox());
}

INSTANTIATE_TEST_SUITE_P(Box, BoxBlindSpots, ::testing::ValuesIn(DROPS),
                         [](const ::testing::TestParamInfo<DropCase>& info) {
                             return std::string(info.param.name);
                         });
