#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/TrailRenderer.h"

namespace {

class TrailRendererTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        Engine::Reset();
        trail_ = GameObject::Create("Tape")->AddComponent<TrailRenderer>();
        trail_->SetTime(1.0f);
        trail_->SetMinVertexDistance(0.05f);
    }
    void TearDown() override { Engine::Reset(); }

    // Moves the head by `step` along x every frame.
    void Sweep(int frames, float step) {
        for (int i = 0; i < frames; ++i) {
            glm::vec3 p = trail_->transform().Position();
            p.x += step;
            trail_->transform().SetPosition(p);
            Engine::Frame(FRAME);
        }
    }

    TrailRenderer* trail_ = nullptr;
};

}  // namespace

TEST_F(TrailRendererTest, RecordsOnlyWhenMovedFarEnoughAndAgesPointsOut) {
    Engine::Frame(FRAME);
    ASSERT_EQ(trail_->Points().size(), 1u);
    Sweep(10, 0.02f);  // each frame below the minimum distance, but they add up: 0.06, 0.12, 0.18
    EXPECT_EQ(trail_->Points().size(), 4u);
    Sweep(10, 0.1f);
    EXPECT_EQ(trail_->Points().size(), 14u);
    EXPECT_FLOAT_EQ(trail_->Points().back().position.x, trail_->transform().Position().x);

    for (int i = 0; i < 35; ++i) Engine::Frame(FRAME);  // standing still: nothing new, nothing old yet
    EXPECT_EQ(trail_->Points().size(), 14u);
    for (int i = 0; i < 15; ++i) Engine::Frame(FRAME);  // now the first points are over a second old
    EXPECT_LT(trail_->Points().size(), 14u);
    EXPECT_FALSE(trail_->Points().empty());
    // Long after the last move only the resting head is left: nothing to draw until it moves again.
    for (int i = 0; i < 60; ++i) Engine::Frame(FRAME);
    ASSERT_EQ(trail_->Points().size(), 1u);
    EXPECT_FLOAT_EQ(trail_->Points().front().position.x, trail_->transform().Position().x);
    std::vector<UiVertex> ribbon;
    trail_->BuildRibbon({0, 0, 10}, {0, 0, -1}, true, ribbon);
    EXPECT_TRUE(ribbon.empty());
}

TEST_F(TrailRendererTest, ClearAndEmittingControlWhatIsRecorded) {
    Sweep(10, 0.1f);
    trail_->Clear();
    EXPECT_TRUE(trail_->Points().empty());
    trail_->SetEmitting(false);
    Sweep(10, 0.1f);
    EXPECT_TRUE(trail_->Points().empty());
    trail_->SetEmitting(true);
    Sweep(3, 0.1f);
    EXPECT_EQ(trail_->Points().size(), 3u);
}

TEST_F(TrailRendererTest, RibbonRunsFromTheTailToTheHeadWithItsWidths) {
    trail_->SetStartWidth(0.4f);
    trail_->SetEndWidth(0.0f);
    trail_->SetTime(10.0f);
    Sweep(5, 0.5f);
    std::vector<UiVertex> ribbon;
    // A camera looking down -z: the ribbon lies in x-y, across its path.
    trail_->BuildRibbon({0, 0, 10}, {0, 0, -1}, true, ribbon);
    const size_t points = trail_->Points().size();
    ASSERT_EQ(ribbon.size(), (points - 1) * 6);
    float headWidth = 0.0f;
    float tailWidth = 1e9f;
    for (const UiVertex& vertex : ribbon) {
        EXPECT_FLOAT_EQ(vertex.position.z, 0.0f);
        if (vertex.uv.x == 1.0f) headWidth = std::max(headWidth, 2.0f * std::abs(vertex.position.y));
        if (vertex.uv.x == 0.0f) tailWidth = std::min(tailWidth, 2.0f * std::abs(vertex.position.y));
    }
    EXPECT_NEAR(headWidth, 0.4f, 1e-4f);
    EXPECT_LT(tailWidth, headWidth);

    trail_->SetEnabled(false);
    ribbon.clear();
    trail_->BuildRibbon({0, 0, 10}, {0, 0, -1}, true, ribbon);
    EXPECT_TRUE(ribbon.empty());
}
