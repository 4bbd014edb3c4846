/*
 * Checks that a camera's world-to-screen conversions, matrices and picking rays agree with one
 * another and with pixel positions worked out by hand, and that the static lookups pick and order
 * cameras by flag, depth, layer and activity. Screen points count pixels from the bottom-left
 * corner and carry in z the distance in front of the camera, which is what lets them be turned
 * back into world points. The screen size and the set of cameras are shared by all tests, so the
 * fixture resets both around each one. Tests that resize the screen do so through Screen, and
 * cameras follow it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace {

// Compares each axis by itself with a non-fatal check, so one failure reports all the axes that
// are off and the calling loop goes on.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
    }
    void TearDown() override {
        Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
        Engine::Reset();
    }

    // Leaves the depth, culling mask and main flag at their defaults; the lookup tests rely on a
    // new camera not being main and on equal depths for cameras that set none.
    static Camera* MakeCamera(const char* name, bool orthographic, glm::vec3 position = glm::vec3(0.0f),
                              glm::vec3 euler = glm::vec3(0.0f)) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        object->transform().SetEulerAngles(euler);
        auto* camera = object->AddComponent<Camera>();
        camera->SetOrthographic(orthographic);
        return camera;
    }
};

TEST_F(CameraTest, ScreenDefaultsToPortraitAndKeepsAtLeastOnePixel) {
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    // Zero and negative sizes are both raised to 1, which also keeps the aspect ratio from
    // dividing by zero.
    Screen::SetSize(0, -3);
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_EQ(Screen::Height(), 1);
    EXPECT_FLOAT_EQ(Screen::Aspect(), 1.0f);
}

// With no rotation the camera looks down -z: screen-right is world +x, screen-up is world +y.
TEST_F(CameraTest, UnrotatedCameraMapsKnownPointsToKnownPixels) {
    Camera* perspective = MakeCamera("Perspective", false);
    perspective->SetFieldOfView(90.0f);  // half-height at depth d is d
    Camera* orthographic = MakeCamera("Orthographic", true, {100.0f, 0.0f, 0.0f});
    orthographic->SetOrthographicSize(5.0f);  // 96 pixels per world unit on a 960-pixel screen

    struct Row {
        const Camera* camera;
        glm::vec3 world;
        glm::vec3 screen;
    };
    const float aspect = 540.0f / 960.0f;
    // For the fourth row the view at depth 8 is 8 high and 8 * 0.5625 = 4.5 wide on each side of
    // the centre, so x = 270 + 270 / 4.5 = 330 and y = 480 + 480 * 2 / 8 = 600. In the
    // orthographic rows depth does not affect the pixel: one unit right is 270 + 96 = 366.
    const std::vector<Row> rows = {
        {perspective, {0.0f, 0.0f, -10.0f}, {270.0f, 480.0f, 10.0f}},
        {perspective, {10.0f * aspect, 0.0f, -10.0f}, {540.0f, 480.0f, 10.0f}},  // right edge
        {perspective, {0.0f, -4.0f, -4.0f}, {270.0f, 0.0f, 4.0f}},               // bottom edge
        {perspective, {1.0f, 2.0f, -8.0f}, {270.0f + 270.0f / (8.0f * aspect), 480.0f + 120.0f, 8.0f}},
        {orthographic, {100.0f, 0.0f, -3.0f}, {270.0f, 480.0f, 3.0f}},
        {orthographic, {101.0f, 2.0f, -7.0f}, {366.0f, 672.0f, 7.0f}},
        {orthographic, {100.0f - 5.0f * aspect, -5.0f, -1.0f}, {0.0f, 0.0f, 1.0f}},  // bottom-left corner
    };
    for (const Row& row : rows) {
        ExpectNear(row.camera->WorldToScreenPoint(row.world), row.screen, 1e-3f, "world to screen");
        ExpectNear(row.camera->ScreenToWorldPoint(row.screen), row.world, 1e-4f, "screen to world");
    }
}

// A tilted, moved camera: each point goes to the screen and back to where it was.
TEST_F(CameraTest, WorldToScreenAndBackRoundTripsForBothKinds) {
    const std::vector<glm::vec3> points = {
        {0.0f, 0.0f, 0.0f},  {1.5f, 0.2f, -0.7f},    {-2.0f, 0.0f, 3.0f},
        {0.3f, 4.0f, -6.0f}, {10.0f, -1.0f, -20.0f},
    };
    for (bool orthographic : {false, true}) {
        // Turned about all three axes, so the inverse rotation is tested in full. A round trip
        // cannot reveal a mistake that both conversions share; the fixed pixels above and the
        // matrix comparison below cover that.
        Camera* camera = MakeCamera("Tilted", orthographic, {0.5f, 9.0f, 7.0f}, {-50.0f, 10.0f, 5.0f});
        for (const glm::vec3& point : points) {
            const glm::vec3 screen = camera->WorldToScreenPoint(point);
            // Fatal, because a point behind a perspective camera has no meaningful pixel and the
            // way back would prove nothing.
            ASSERT_GT(screen.z, 0.0f) << "every point lies in front of the camera";
            ExpectNear(camera->ScreenToWorldPoint(screen), point, 1e-3f,
                       orthographic ? "ortho" : "perspective");
        }
    }
}

// The matrices the renderer draws with must put things where the conversions say they are.
TEST_F(CameraTest, ViewProjectionAgreesWithWorldToScreen) {
    // Differs from the default size in both width and shape, so a projection that kept the default
    // aspect would fail.
    Screen::SetSize(800, 600);
    for (bool orthographic : {false, true}) {
        Camera* camera = MakeCamera("Tilted", orthographic, {-1.0f, 6.0f, 4.0f}, {-35.0f, -20.0f, 0.0f});
        camera->SetFieldOfView(50.0f);
        camera->SetOrthographicSize(3.0f);
        const glm::mat4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
        for (const glm::vec3& point :
             {glm::vec3(0.0f), glm::vec3(1.0f, 0.5f, -2.0f), glm::vec3(-2.0f, 1.0f, 1.0f)}) {
            const glm::vec4 clip = viewProjection * glm::vec4(point, 1.0f);
            // Dividing by w applies the perspective; for an orthographic camera w is 1 and nothing
            // changes. The result runs from -1 to 1 and is mapped below to 0 up to the screen
            // size.
            const glm::vec3 ndc = glm::vec3(clip) / clip.w;
            const glm::vec3 screen = camera->WorldToScreenPoint(point);
            EXPECT_NEAR((ndc.x + 1.0f) * 0.5f * 800.0f, screen.x, 1e-2f);
            EXPECT_NEAR((ndc.y + 1.0f) * 0.5f * 600.0f, screen.y, 1e-2f);
            // View space looks down -z, so the distance in front of the camera is the negated z.
            const glm::vec4 eye = camera->ViewMatrix() * glm::vec4(point, 1.0f);
            EXPECT_NEAR(-eye.z, screen.z, 1e-4f);
        }
    }
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
    Camera* camera = MakeCamera("Camera", false);
    camera->SetFieldOfView(90.0f);
    // Resized after the camera was made, so the aspect has to be worked out when asked for and not
    // kept from creation.
    Screen::SetSize(1000, 500);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    // At depth 1 the view is 2 wide on each side of the centre, 1 high.
    ExpectNear(camera->WorldToScreenPoint({2.0f, 1.0f, -1.0f}), {1000.0f, 500.0f, 1.0f}, 1e-3f, "landscape");
    EXPECT_NEAR(camera->ProjectionMatrix()[0][0], 0.5f, 1e-6f);  // 1 / (tan 45 * aspect)

    Screen::SetSize(500, 1000);
    // With an aspect of 0.5 the view at depth 1 reaches 0.5 to each side and 1 up, so this point
    // is the top-right corner.
    ExpectNear(camera->WorldToScreenPoint({0.5f, 1.0f, -1.0f}), {500.0f, 1000.0f, 1.0f}, 1e-3f, "portrait");
}

TEST_F(CameraTest, ScreenPointRayPassesThroughTheWorldPointSeenThere) {
    const glm::vec3 target(0.7f, 0.0f, -1.2f);  // a point on the table
    for (bool orthographic : {false, true}) {
        Camera* camera = MakeCamera("Tilted", orthographic, {0.0f, 8.0f, 6.0f}, {-55.0f, 5.0f, 0.0f});
        const glm::vec3 screen = camera->WorldToScreenPoint(target);
        const Ray ray = camera->ScreenPointToRay(glm::vec2(screen));

        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        const glm::vec3 toTarget = target - ray.origin;
        // Length of the target's offset along the ray, valid because the direction has length 1.
        // Taking that part away below leaves the distance between the target and the ray.
        const float along = glm::dot(toTarget, ray.direction);
        EXPECT_GT(along, 0.0f) << "the target lies ahead on the ray";
        EXPECT_LT(glm::length(toTarget - ray.direction * along), 1e-3f) << "the ray passes through it";
        // The ray starts on the near plane.
        EXPECT_NEAR(camera->WorldToScreenPoint(ray.origin).z, camera->NearClipPlane(), 1e-4f);
        // Orthographic rays are parallel, so the direction is the camera's own forward at any
        // pixel; only the origin varies.
        if (orthographic) {
            const glm::vec3 forward = camera->transform().Rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
            EXPECT_LT(glm::length(ray.direction - forward), 1e-5f);
        }
    }
}

TEST_F(CameraTest, MainIsTheFirstActiveCameraMarkedMain) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* unmarked = MakeCamera("Plain", false);
    EXPECT_EQ(Camera::Main(), nullptr);

    Camera* first = MakeCamera("First", false);
    first->SetIsMain(true);
    Camera* second = MakeCamera("Second", false);
    second->SetIsMain(true);
    EXPECT_EQ(Camera::Main(), first);

    // Switching off the object and disabling the component each take a camera out of the search,
    // although its main flag stays set.
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    (void)unmarked;
}

TEST_F(CameraTest, MainCameraIsGoneOnceDestroyed) {
    Camera* camera = MakeCamera("Main", false);
    camera->SetIsMain(true);
    Object::Destroy(&camera->gameObject());
    // Destruction takes effect when the frame runs, so the lookups are checked after it; the
    // camera pointer must not be used from here on.
    Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_TRUE(Camera::AllCameras().empty());
}

TEST_F(CameraTest, AllCamerasComeInDrawingOrder) {
    Camera* late = MakeCamera("Late", true);
    late->SetDepth(5.0f);
    Camera* early = MakeCamera("Early", false);
    early->SetDepth(-1.0f);
    Camera* tieFirst = MakeCamera("TieFirst", false);
    Camera* tieSecond = MakeCamera("TieSecond", true);
    MakeCamera("Inactive", false)->gameObject().SetActive(false);

    // Sorted by rising depth, not by creation, as "Late" was made first. Equal depths keep their
    // creation order, and the inactive camera is left out.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{early, tieFirst, tieSecond, late}));
}

// The scene's main camera leaves "UI" to the orthographic camera; UI input follows the same split.
TEST_F(CameraTest, UiLayerBelongsToTheOrthographicCameraThatDrawsIt) {
    Camera* main = MakeCamera("Main", false);
    main->SetIsMain(true);
    main->SetCullingMask(Layers::ALL & ~Layers::Mask("UI"));
    Camera* ui = MakeCamera("UI", true, {100.0f, 0.0f, 10.0f});
    ui->SetCullingMask(Layers::Mask("UI"));

    EXPECT_FALSE(main->DrawsLayer(Layers::UI));
    EXPECT_TRUE(main->DrawsLayer(Layers::DEFAULT));
    EXPECT_TRUE(ui->DrawsLayer(Layers::UI));
    EXPECT_EQ(Camera::OrthographicForLayer(Layers::UI), ui);
    EXPECT_EQ(Camera::OrthographicForLayer(Layers::DEFAULT), nullptr) << "a perspective camera never counts";

    Camera* overlay = MakeCamera("Overlay", true);
    overlay->SetCullingMask(Layers::Mask("UI"));
    overlay->SetDepth(1.0f);
    // Both cameras draw the layer; the overlay wins because its depth of 1 is above the other's
    // default.
    EXPECT_EQ(Camera::OrthographicForLayer(Layers::UI), overlay) << "the one drawn last";
    // Layers are bits of a 32-bit mask, so valid numbers are 0 to 31. Numbers outside must be
    // turned down before shifting, as such a shift is undefined in C++.
    EXPECT_FALSE(ui->DrawsLayer(-1));
    EXPECT_FALSE(ui->DrawsLayer(32));
}

}  // namespace
