#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasEdgeAnchor.h"
#include "platform/ui/RectTransform.h"

namespace {

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
    }
    void TearDown() override {
        Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
        Engine::Reset();
    }

    static Camera* MakeOrthoCamera(glm::vec3 position, glm::vec3 euler, float size) {
        GameObject* object = GameObject::Create("UI Camera");
        object->transform().SetPosition(position);
        object->transform().SetEulerAngles(euler);
        auto* camera = object->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(size);
        return camera;
    }

    static Canvas* MakeCanvas(Camera* camera) {
        auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->SetCamera(camera);
        return canvas;
    }
};

// The canvas's corners land on the screen's corners for any camera placement: the height spans the
// reference and the width follows the window, except on a window narrower than the reference, where
// the reference width spans it and the height follows.
TEST_F(CanvasTest, SpansTheCameraViewAtAnyAspect) {
    struct Row {
        int width, height;
        float orthoSize;
        glm::vec3 position, euler;
    };
    const Row rows[] = {
        {1080, 1920, 5.0f, {0, 0, 0}, {0, 0, 0}},        // the reference
        {540, 960, 5.0f, {500, 200, -30}, {0, 0, 0}},    // same aspect, smaller window
        {1920, 1080, 5.0f, {500, 200, -30}, {0, 0, 0}},  // landscape
        {600, 1600, 3.0f, {-40, 10, 7}, {20, 35, 10}},   // tall phone, turned camera
    };
    for (const Row& row : rows) {
        Engine::Reset();
        Screen::SetSize(row.width, row.height);
        Camera* camera = MakeOrthoCamera(row.position, row.euler, row.orthoSize);
        Canvas* canvas = MakeCanvas(camera);
        const auto* rect = canvas->gameObject().GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr);

        const float aspect = static_cast<float>(row.width) / static_cast<float>(row.height);
        const float height = std::max(1920.0f, 1080.0f / aspect);
        EXPECT_NEAR(rect->SizeDelta().y, height, 1e-2f);
        EXPECT_NEAR(rect->SizeDelta().x, height * aspect, 1e-2f);
        EXPECT_GE(rect->SizeDelta().x, 1080.0f - 1e-2f);
        EXPECT_NEAR(canvas->WorldUnitsPerCanvasUnit(), 2.0f * row.orthoSize / height, 1e-7f);

        const auto corners = rect->GetWorldCorners();
        const glm::vec2 expected[4] = {{0, 0}, {0, row.height}, {row.width, row.height}, {row.width, 0}};
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 screen = camera->WorldToScreenPoint(corners[i]);
            EXPECT_NEAR(screen.x, expected[i].x, 0.05f) << row.width << "x" << row.height << " corner " << i;
            EXPECT_NEAR(screen.y, expected[i].y, 0.05f) << row.width << "x" << row.height << " corner " << i;
            EXPECT_NEAR(screen.z, canvas->PlaneDistance(), 1e-3f);
        }
    }
}

// One canvas unit at the reference is 10/1920 world units: a child 192 units up sits 1 world unit
// above the canvas centre.
TEST_F(CanvasTest, ChildrenLaidOutInCanvasUnitsScaleIntoTheCameraWorld) {
    Screen::SetSize(1080, 1920);
    Camera* camera = MakeOrthoCamera({100, 0, 0}, {0, 0, 0}, 5.0f);
    Canvas* canvas = MakeCanvas(camera);
    GameObject* child = GameObject::Create("Counter", &canvas->transform());
    child->transform().SetLocalPosition({0.0f, 192.0f, 0.0f});
    const glm::vec3 offset = child->transform().Position() - canvas->transform().Position();
    EXPECT_NEAR(offset.x, 0.0f, 1e-4f);
    EXPECT_NEAR(offset.y, 1.0f, 1e-4f);
}

TEST_F(CanvasTest, FollowsWindowResizeAndCameraEachFrame) {
    Camera* camera = MakeOrthoCamera({0, 0, 0}, {0, 0, 0}, 5.0f);
    Canvas* canvas = MakeCanvas(camera);
    Engine::Frame(1.0f / 60);
    const unsigned long settled = canvas->transform().Version();
    Engine::Frame(1.0f / 60);
    EXPECT_EQ(canvas->transform().Version(), settled) << "a still canvas should not touch its transform";

    Screen::SetSize(1000, 1000);
    camera->transform().SetPosition({3.0f, -2.0f, 0.0f});
    camera->SetOrthographicSize(8.0f);
    Engine::Frame(1.0f / 60);

    const auto* rect = canvas->gameObject().GetComponent<RectTransform>();
    EXPECT_NEAR(rect->SizeDelta().x, 1920.0f, 1e-3f);
    EXPECT_NEAR(canvas->transform().LossyScale().y, 16.0f / 1920.0f, 1e-7f);
    const glm::vec3 topRight = camera->WorldToScreenPoint(rect->GetWorldCorners()[2]);
    EXPECT_NEAR(topRight.x, 1000.0f, 0.05f);
    EXPECT_NEAR(topRight.y, 1000.0f, 0.05f);
}

// A canvas below a scaled parent still comes out at the camera's scale.
TEST_F(CanvasTest, CompensatesForAScaledParent) {
    Camera* camera = MakeOrthoCamera({0, 0, 0}, {0, 0, 0}, 5.0f);
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetLocalScale({2.0f, 4.0f, 1.0f});
    auto* canvas = GameObject::Create("Canvas", &holder->transform())->AddComponent<Canvas>();
    canvas->SetCamera(camera);
    const glm::vec3 scale = canvas->transform().LossyScale();
    EXPECT_NEAR(scale.x, 10.0f / 1920.0f, 1e-7f);
    EXPECT_NEAR(scale.y, 10.0f / 1920.0f, 1e-7f);
}

TEST_F(CanvasTest, ScreenAndCanvasPointsRoundTrip) {
    struct Row {
        int width, height;
        glm::vec2 pixels, canvas;
    };
    const Row rows[] = {
        {540, 960, {270, 480}, {0, 0}},    // centre
        {540, 960, {0, 0}, {-540, -960}},  // bottom-left at the reference aspect
        {540, 960, {540, 960}, {540, 960}},
        {1920, 1080, {1920, 540}, {1706.6667f, 0}},  // landscape: the width follows
        {1920, 1080, {960, 1080}, {0, 960}},
        {500, 1000, {0, 1000}, {-540, 1080}},  // narrower than the reference: the width spans 1080
    };
    for (const Row& row : rows) {
        Screen::SetSize(row.width, row.height);
        const glm::vec2 canvas = Canvas::ScreenToCanvas(row.pixels);
        EXPECT_NEAR(canvas.x, row.canvas.x, 1e-2f) << row.width << "x" << row.height;
        EXPECT_NEAR(canvas.y, row.canvas.y, 1e-2f) << row.width << "x" << row.height;
        const glm::vec2 back = Canvas::CanvasToScreen(canvas);
        EXPECT_NEAR(back.x, row.pixels.x, 1e-3f);
        EXPECT_NEAR(back.y, row.pixels.y, 1e-3f);
    }
}

// The screen point of a canvas position agrees with where the camera sees that point of the canvas.
TEST_F(CanvasTest, CanvasToScreenAgreesWithTheCamera) {
    Screen::SetSize(720, 1280);
    Camera* camera = MakeOrthoCamera({10, 20, 30}, {0, 0, 0}, 5.0f);
    Canvas* canvas = MakeCanvas(camera);
    const glm::vec2 point(-300.0f, 640.0f);
    const glm::vec3 world = canvas->transform().TransformPoint({point.x, point.y, 0.0f});
    const glm::vec3 seen = camera->WorldToScreenPoint(world);
    const glm::vec2 computed = Canvas::CanvasToScreen(point);
    EXPECT_NEAR(seen.x, computed.x, 0.05f);
    EXPECT_NEAR(seen.y, computed.y, 0.05f);
}

// On a screen taller than the reference the HUD keeps to the top and the panel to the bottom; going
// back to the reference (or a wider screen) puts them back exactly, and a move made by something
// else in between is kept.
TEST_F(CanvasTest, EdgeAnchorsKeepTheirDistanceToTheTopOrBottomEdge) {
    Canvas* canvas = MakeCanvas(MakeOrthoCamera({0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 0.0f}, 5.0f));
    auto child = [&](const char* name, float y) {
        GameObject* object = GameObject::Create(name, &canvas->transform());
        object->transform().SetLocalPosition({0.0f, y, 0.0f});
        return object;
    };
    GameObject* top = child("Level", 880.0f);
    top->AddComponent<CanvasEdgeAnchor>()->SetEdge(CanvasEdgeAnchor::Edge::Top);
    GameObject* bottom = child("Panel", -700.0f);
    bottom->AddComponent<CanvasEdgeAnchor>()->SetEdge(CanvasEdgeAnchor::Edge::Bottom);
    GameObject* middle = child("Countdown", 230.0f);

    struct Row {
        int width, height;
        float topY, bottomY;
    };
    const float tallExtraHalf = 0.5f * (1080.0f * 2532.0f / 1170.0f - 1920.0f);
    const Row rows[] = {
        {540, 960, 880.0f, -700.0f},
        {1170, 2532, 880.0f + tallExtraHalf, -700.0f - tallExtraHalf},
        {1280, 720, 880.0f, -700.0f},
        {540, 960, 880.0f, -700.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height));
        Screen::SetSize(row.width, row.height);
        Engine::Frame(1.0f / 60.0f);
        EXPECT_NEAR(top->transform().LocalPosition().y, row.topY, 1e-3f);
        EXPECT_NEAR(bottom->transform().LocalPosition().y, row.bottomY, 1e-3f);
        EXPECT_FLOAT_EQ(middle->transform().LocalPosition().y, 230.0f);
        // The distance to its edge is the reference's, in canvas units.
        EXPECT_NEAR(0.5f * Canvas::Height() - top->transform().LocalPosition().y, 960.0f - 880.0f, 1e-3f);
    }

    Screen::SetSize(1170, 2532);
    Engine::Frame(1.0f / 60.0f);
    top->transform().SetLocalPosition(top->transform().LocalPosition() + glm::vec3(0.0f, 10.0f, 0.0f));
    Screen::SetSize(540, 960);
    Engine::Frame(1.0f / 60.0f);
    EXPECT_NEAR(top->transform().LocalPosition().y, 890.0f, 1e-3f);
}

}  // namespace
