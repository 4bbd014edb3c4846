#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

float TriangleArea(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

float Area(const std::vector<glm::vec2>& triangles) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        area += TriangleArea(triangles[i], triangles[i + 1], triangles[i + 2]);
    return area;
}

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        GameObject* object = GameObject::Create("Ring");
        rect_ = object->AddComponent<RectTransform>();
        rect_->SetSizeDelta({200.0f, 100.0f});
        image_ = object->AddComponent<Image>();
    }
    void TearDown() override { Engine::Reset(); }

    RectTransform* rect_ = nullptr;
    Image* image_ = nullptr;
};

// The countdown ring: the swept area is exactly the part of the rectangle clockwise from the top,
// growing with the fill, nothing at 0 and the whole rectangle at 1.
TEST_F(ImageTest, RadialFillGrowsClockwiseFromTheTop) {
    image_->SetFillMethod(FillMethod::Radial360);
    rect_->SetSizeDelta({100.0f, 100.0f});  // a square: each quarter turn sweeps a quarter
    struct Row {
        float fill, area;
    };
    const Row rows[] = {{0.0f, 0.0f},    {0.125f, 1250.0f}, {0.25f, 2500.0f},
                        {0.5f, 5000.0f}, {0.75f, 7500.0f},  {1.0f, 10000.0f}};
    float previous = -1.0f;
    for (const Row& row : rows) {
        image_->SetFillAmount(row.fill);
        const std::vector<glm::vec2> triangles = image_->FillTriangles();
        const float area = Area(triangles);
        EXPECT_NEAR(area, row.area, 0.5f) << "fill " << row.fill;
        EXPECT_GT(area, previous) << "fill " << row.fill;
        previous = area;
        for (const glm::vec2& p : triangles) {
            EXPECT_GE(p.x, -50.001f);
            EXPECT_LE(p.x, 50.001f);
            EXPECT_GE(p.y, -50.001f);
            EXPECT_LE(p.y, 50.001f);
        }
    }

    // The first quarter is the top-right quadrant.
    image_->SetFillAmount(0.25f);
    for (const glm::vec2& p : image_->FillTriangles()) {
        EXPECT_GE(p.x, -1e-3f);
        EXPECT_GE(p.y, -1e-3f);
    }

    std::vector<UiBatch> batches;
    image_->SetFillAmount(0.0f);
    image_->BuildMesh(batches);
    EXPECT_TRUE(batches.empty()) << "an empty ring draws nothing";
}

// On a wide rectangle the sweep passes the corners at their own angles, and the area still rises
// with every step of the fill.
TEST_F(ImageTest, RadialFillOnAWideRectangleIsMonotonic) {
    image_->SetFillMethod(FillMethod::Radial360);
    float previous = -1.0f;
    for (int step = 0; step <= 100; ++step) {
        image_->SetFillAmount(static_cast<float>(step) / 100.0f);
        const float area = Area(image_->FillTriangles());
        EXPECT_GT(area, previous) << "step " << step;
        previous = area;
    }
    EXPECT_NEAR(previous, 200.0f * 100.0f, 0.5f);
    // Half a turn is the right half whatever the aspect.
    image_->SetFillAmount(0.5f);
    EXPECT_NEAR(Area(image_->FillTriangles()), 10000.0f, 0.5f);
}

TEST_F(ImageTest, LinearFillsAndSimpleCoverTheExpectedPart) {
    rect_->SetPivot({0.0f, 0.0f});
    struct Row {
        FillMethod method;
        float fill;
        glm::vec2 max;  // the drawn area spans (0, 0) .. max
    };
    const Row rows[] = {
        {FillMethod::Horizontal, 0.3f, {60.0f, 100.0f}},
        {FillMethod::Horizontal, 1.0f, {200.0f, 100.0f}},
        {FillMethod::Vertical, 0.25f, {200.0f, 25.0f}},
        {FillMethod::Simple, 0.1f, {200.0f, 100.0f}},  // the fill does not apply
        {FillMethod::Simple, 0.0f, {200.0f, 100.0f}},
    };
    for (const Row& row : rows) {
        image_->SetFillMethod(row.method);
        image_->SetFillAmount(row.fill);
        const std::vector<glm::vec2> triangles = image_->FillTriangles();
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const glm::vec2& p : triangles) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        EXPECT_NEAR(lo.x, 0.0f, 1e-4f);
        EXPECT_NEAR(lo.y, 0.0f, 1e-4f);
        EXPECT_NEAR(hi.x, row.max.x, 1e-3f) << static_cast<int>(row.method) << " " << row.fill;
        EXPECT_NEAR(hi.y, row.max.y, 1e-3f) << static_cast<int>(row.method) << " " << row.fill;
        EXPECT_NEAR(Area(triangles), row.max.x * row.max.y, 0.5f);
    }
    image_->SetFillMethod(FillMethod::Horizontal);
    image_->SetFillAmount(0.0f);
    EXPECT_TRUE(image_->FillTriangles().empty());
}

TEST_F(ImageTest, FillAmountIsClampedToUnitRange) {
    const float inputs[][2] = {{-0.5f, 0.0f}, {1.5f, 1.0f}, {0.4f, 0.4f}, {NAN, 0.0f}};
    for (const auto& [input, expected] : inputs) {
        image_->SetFillAmount(input);
        EXPECT_FLOAT_EQ(image_->FillAmount(), expected) << input;
    }
}

// The mesh is in world space with the transform applied; texture coordinates crop the sprite with
// the fill; the colour tints every vertex.
TEST_F(ImageTest, MeshIsPlacedByTheTransformAndCropsTheSprite) {
    Sprite sprite("Ring", 2, 2, std::vector<uint8_t>(16, 255));
    image_->SetSprite(&sprite);
    image_->SetColor({1.0f, 0.5f, 0.25f, 0.8f});
    image_->SetFillMethod(FillMethod::Horizontal);
    image_->SetFillAmount(0.5f);
    image_->transform().SetPosition({10.0f, 20.0f, 5.0f});
    image_->transform().SetLocalScale({0.01f, 0.01f, 1.0f});

    std::vector<UiBatch> batches;
    image_->BuildMesh(batches);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].texture, &sprite);
    EXPECT_FALSE(batches[0].alphaOnly);
    ASSERT_EQ(batches[0].vertices.size(), 6u);
    for (const UiVertex& v : batches[0].vertices) {
        // The rectangle spans x -100..100 around the pivot; half of it is -100..0, then scaled.
        EXPECT_GE(v.position.x, 9.0f - 1e-4f);
        EXPECT_LE(v.position.x, 10.0f + 1e-4f);
        EXPECT_NEAR(std::abs(v.position.y - 20.0f), 0.5f, 1e-4f);
        EXPECT_FLOAT_EQ(v.position.z, 5.0f);
        EXPECT_NEAR(v.uv.x, (v.position.x - 9.0f) * 0.5f, 1e-3f);
        EXPECT_EQ(v.color, glm::vec4(1.0f, 0.5f, 0.25f, 0.8f));
    }

    // Without a sprite the batch is plain colour; a disabled image draws nothing.
    image_->SetSprite(nullptr);
    batches.clear();
    image_->BuildMesh(batches);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].texture, nullptr);
    image_->SetEnabled(false);
    batches.clear();
    image_->BuildMesh(batches);
    EXPECT_TRUE(batches.empty());
}

TEST_F(ImageTest, WithoutARectangleNothingIsDrawn) {
    auto* bare = GameObject::Create("Bare")->AddComponent<Image>();
    std::vector<UiBatch> batches;
    bare->BuildMesh(batches);
    EXPECT_TRUE(batches.empty());
}

}  // namespace
