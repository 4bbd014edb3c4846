// Rendered frames of small scenes, read back pixel by pixel.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/UiMesh.h"
#include "tests/support/RenderFixture.h"

using namespace rendertest;

namespace {

// A flat world-space rectangle handed to the renderer as a 2D element.
class QuadDrawable : public Component, public UiDrawable {
public:
    glm::vec3 corners[4];  // counter-clockwise
    glm::vec4 color{1.0f};

    // Splits the rectangle along the diagonal from corner 0 to corner 2, and both triangles keep
    // the winding of the corners. The corners go out as stored: the object's transform is not
    // applied, so a test moves a quad by editing its corners, and a new parent changes its place
    // in the tree but not on screen. The batch is appended, and what is already in the list stays.
    void BuildMesh(std::vector<UiBatch>& out) const override {
        UiBatch batch;
        for (int i : {0, 1, 2, 0, 2, 3}) batch.vertices.push_back({corners[i], {0.0f, 0.0f}, color});
        out.push_back(std::move(batch));
    }
};

// Builds an upright rectangle in the plane of the given z. The corners run counter-clockwise seen
// from +z as long as min is below max on both axes. The component is returned so that a test can
// change its colour or corners between frames. Corners 0 and 3 are the left edge, which later
// tests rely on when they move that edge alone.
QuadDrawable* MakeQuad(const std::string& name, const glm::vec2& min, const glm::vec2& max, float z,
                       const glm::vec4& color, Transform* parent = nullptr, int layer = Layers::DEFAULT) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetLayer(layer);
    auto* quad = object->AddComponent<QuadDrawable>();
    quad->corners[0] = {min.x, min.y, z};
    quad->corners[1] = {max.x, min.y, z};
    quad->corners[2] = {max.x, max.y, z};
    quad->corners[3] = {min.x, max.y, z};
    quad->color = color;
    return quad;
}

// Drops the depth and keeps the pixel position, the form in which the tests look a pixel up in a
// frame.
glm::vec2 ScreenOf(const Camera& camera, const glm::vec3& world) {
    return glm::vec2(camera.WorldToScreenPoint(world));
}

// The channel mix of a colour, so that lighting (which scales it) does not matter.
glm::vec3 Hue(const Rgba& pixel) {
    // Works in floats so that the sum of three channels cannot overflow a byte. The range divides
    // out: (200, 100, 100) gives (0.5, 0.25, 0.25), the same as a pixel half as bright.
    const glm::vec3 c(pixel);
    const float sum = c.r + c.g + c.b;
    // Black has no channel mix, and dividing by its zero sum would give NaN. It yields zero
    // instead, which matches no real colour, since the channels of a real mix add up to 1.
    return sum > 0.0f ? c / sum : glm::vec3(0.0f);
}

class RenderFrameTest : public RenderFixture {};

// Both pictures of a layered frame as textures of the test's one context: the target's at the 3D
// picture's size, the layer's at the screen's (a page's two canvases, read back).
class TextureLayer : public InterfaceLayer {
public:
    // Only the layer's picture exists from the start. The target stays empty, at size 0 by 0,
    // until SizeTarget is first called.
    explicit TextureLayer(glm::ivec2 screen) { Make(layer_, screen); }
    ~TextureLayer() override {
        Free(target_);
        Free(layer_);
    }
    // The object owns GL names, and a copy would delete the same framebuffers and textures a
    // second time.
    TextureLayer(const TextureLayer&) = delete;
    TextureLayer& operator=(const TextureLayer&) = delete;

    // Both pictures live in one context, so there is nothing to switch to. The renderer picks a
    // picture by its framebuffer name alone.
    void UseLayer() override {}
    void UseTarget() override {}
    void SizeTarget(glm::ivec2 pixels) override {
        // An unchanged size must leave the picture alone. Making it again would throw away the
        // pixels that a renderer drawing only the changed parts counts on finding there.
        if (pixels == target_.size) return;
        Free(target_);
        Make(target_, pixels);
    }
    unsigned TargetFramebuffer() const override { return target_.framebuffer; }
    unsigned LayerFramebuffer() const override { return layer_.framebuffer; }

    std::vector<uint8_t> TargetPixels() const { return Read(target_); }
    std::vector<uint8_t> LayerPixels() const { return Read(layer_); }

private:
    struct Picture {
        GLuint framebuffer = 0, color = 0, depth = 0;
        glm::ivec2 size{0};
    };
    // Makes a colour texture and a combined depth and stencil buffer of the same size and joins
    // them in one framebuffer. The size is recorded first, because SizeTarget and Read depend on
    // it.
    static void Make(Picture& picture, glm::ivec2 size) {
        picture.size = size;
        glGenTextures(1, &picture.color);
        glBindTexture(GL_TEXTURE_2D, picture.color);
        // The null data pointer reserves storage without filling it, so the contents are undefined
        // until something is drawn or cleared.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenRenderbuffers(1, &picture.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, picture.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glGenFramebuffers(1, &picture.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture.color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  picture.depth);
        // Leaves no framebuffer of this class bound, so later GL calls do not land in the new
        // picture by accident.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Works on a picture that was never made, because GL ignores the name 0 when deleting.
    // Resetting the struct afterwards makes a second call harmless and sets the size back to zero.
    static void Free(Picture& picture) {
        glDeleteFramebuffers(1, &picture.framebuffer);
        glDeleteRenderbuffers(1, &picture.depth);
        glDeleteTextures(1, &picture.color);
        picture = {};
    }
    // Returns four bytes a pixel with no gaps between rows, bottom row first as GL reads them. Two
    // pictures of the same size can therefore be compared byte by byte.
    static std::vector<uint8_t> Read(const Picture& picture) {
        std::vector<uint8_t> pixels(static_cast<size_t>(picture.size.x) *
                                    static_cast<size_t>(picture.size.y) * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, picture.framebuffer);
        // Rows must be packed tightly to fit the vector. Under an alignment of 8, for instance, an
        // odd width would pad rows by 4 bytes and the read would run past the end.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, picture.size.x, picture.size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return pixels;
    }
    Picture target_;
    Picture layer_;
};

// Gives the worst difference of a single byte, so one wrong pixel counts as much as a wrong
// picture. Pictures of different sizes give 256, which is more than two bytes can differ by (255)
// and so exceeds whatever tolerance a caller allows.
int LargestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return 256;
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
    return largest;
}

}  // namespace

TEST_F(RenderFrameTest, BoxInFrontOfTheCameraShowsItsColourOnlyWhereItIs) {
    const glm::vec4 colors[] = {{0.9f, 0.1f, 0.1f, 1},
                                {0.1f, 0.8f, 0.2f, 1},
                                {0.15f, 0.3f, 0.95f, 1},
                                {0.95f, 0.85f, 0.1f, 1},
                                {1.0f, 0.55f, 0.1f, 1}};
    for (const glm::vec4& color : colors) {
        // Every colour gets a scene of its own. Without the reset, the boxes and cameras of
        // earlier rounds would still stand in the same place.
        Engine::Reset();
        Camera* camera = MakeCamera("Main Camera", false, {0.0f, 0.0f, 10.0f});
        MakeBox("Box", glm::vec3(0.0f), glm::vec3(2.0f), color);
        const Frame frame = Render();
        // An assertion that stops the test, since the pixel lookups below make no sense in a
        // buffer of another size.
        ASSERT_EQ(frame.rgba.size(), static_cast<size_t>(WIDTH * HEIGHT * 4));

        // The box is 2 units deep around the origin, so its front face lies at z = 1. Projecting
        // the point on that face, not the box's centre, gives the pixel where the face is seen.
        const Rgba centre = frame.At(ScreenOf(*camera, {0.0f, 0.0f, 1.0f}));
        // The same normalisation as Hue, applied to the colour asked for: (0.9, 0.1, 0.1) sums to
        // 1.1 and becomes about (0.82, 0.09, 0.09).
        const glm::vec3 expected = glm::vec3(color) / (color.r + color.g + color.b);
        const glm::vec3 got = Hue(centre);
        EXPECT_NEAR(got.r, expected.r, 0.05f) << Str(color);
        EXPECT_NEAR(got.g, expected.g, 0.05f) << Str(color);
        EXPECT_NEAR(got.b, expected.b, 0.05f) << Str(color);
        // Lit well enough to read: the strongest channel stays bright.
        EXPECT_GT(std::max({centre.r, centre.g, centre.b}), 130) << Str(color);

        // Just outside the box's corners the backdrop shows.
        EXPECT_TRUE(Near(frame.At(ScreenOf(*camera, {1.3f, 1.3f, 1.0f})), Backdrop()));
        // The front face ends at 1 on both axes, so 1.3 at the same depth is 0.3 units clear of
        // it.
        EXPECT_TRUE(Near(frame.At(ScreenOf(*camera, {-1.3f, -1.3f, 1.0f})), Backdrop()));
        EXPECT_TRUE(Near(frame.At(2, 2), Backdrop()));
    }
}

TEST_F(RenderFrameTest, FrameWithoutCamerasIsTheBackdrop) {
    // There is something to draw, so an empty frame can only come from the lack of a camera.
    MakeBox("Box", glm::vec3(0.0f), glm::vec3(2.0f), {1, 0, 0, 1});
    const Frame frame = Render();
    EXPECT_EQ(frame.CountNotBackdrop(), 0);
    EXPECT_EQ(TheRenderer().LastFrameStats().cameras, 0);
}

TEST_F(RenderFrameTest, NearerMeshHidesFartherOneWhateverTheOrder) {
    Camera* camera = MakeCamera("Main Camera", false, {0.0f, 0.0f, 10.0f});
    // The near box is made first. If boxes simply painted over one another in creation order, the
    // far one would cover it, so only a working depth test gives the expected centre.
    MakeBox("Near", {0.0f, 0.0f, 3.0f}, glm::vec3(0.6f), {0.1f, 0.2f, 1.0f, 1});
    MakeBox("Far", glm::vec3(0.0f), glm::vec3(3.0f), {1.0f, 0.1f, 0.1f, 1});
    MakeBox("Behind the camera", {0.0f, 0.0f, 14.0f}, glm::vec3(3.0f), {0.1f, 1.0f, 0.1f, 1});
    const Frame frame = Render();
    const Rgba centre = frame.At(ScreenOf(*camera, {0.0f, 0.0f, 3.3f}));
    EXPECT_GT(centre.b, centre.r + 60) << Str(centre);
    // A point on the far box's front face, at z = 1.5. The near box reaches only 0.3 units from
    // the axis, about 0.38 when projected onto this plane, so (1, 1) is clear of it.
    const Rgba aside = frame.At(ScreenOf(*camera, {1.0f, 1.0f, 1.5f}));
    EXPECT_GT(aside.r, aside.b + 60) << Str(aside);
    // The whole frame is searched because points behind a camera, if projected without clipping,
    // can land anywhere in the picture, mirrored. The box lies from z = 12.5 to 15.5, entirely
    // behind the camera at z = 10.
    int green = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const Rgba p = frame.At(x, y);
            if (p.g > p.r + 60 && p.g > p.b + 60) ++green;
        }
    }
    EXPECT_EQ(green, 0) << "the box behind the camera showed";
}

TEST_F(RenderFrameTest, MirroredObjectStillShowsItsFrontFaces) {
    Camera* camera = MakeCamera("Main Camera", false, {0.0f, 0.0f, 10.0f});
    MeshRenderer* plain = MakeBox("Plain", {-1.5f, 0.0f, 0.0f}, glm::vec3(1.5f), {0.9f, 0.5f, 0.2f, 1});
    MeshRenderer* mirrored = MakeBox("Mirrored", {1.5f, 0.0f, 0.0f}, glm::vec3(1.5f), {0.9f, 0.5f, 0.2f, 1});
    // A negative scale on one axis reverses the winding of the triangles. Unless the renderer
    // allows for that, face culling would drop the front faces and keep the back ones.
    mirrored->transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    const Frame frame = Render();
    // The same face lit the same way; a culled front would show the darker inside of the back.
    const Rgba a = frame.At(ScreenOf(*camera, plain->transform().Position() + glm::vec3(0.0f, 0.0f, 0.75f)));
    const Rgba b =
        frame.At(ScreenOf(*camera, mirrored->transform().Position() + glm::vec3(0.0f, 0.0f, 0.75f)));
    EXPECT_TRUE(Near(a, b, 8)) << Str(a) << " vs " << Str(b);
    // Two missing boxes would also look alike, so the comparison above proves something only if
    // the first pixel is not the backdrop.
    EXPECT_FALSE(Near(a, Backdrop(), 20));
}

TEST_F(RenderFrameTest, UiLayerIsDrawnByTheOrthographicCameraOnly) {
    const uint32_t ui = Layers::Mask("UI");
    // The two masks share no layer: this camera draws everything but "UI" and the next one only
    // "UI". The cameras stand 100 units apart, so that what is placed before one is out of the way
    // of the other.
    Camera* perspective = MakeCamera("Main Camera", false, {0.0f, 0.0f, 10.0f}, Layers::ALL & ~ui, 0.0f);
    Camera* orthographic = MakeCamera("Ortho Camera", true, {100.0f, 0.0f, 10.0f}, ui, 1.0f);

    // In front of the perspective camera but on "UI": not drawn by it.
    MakeBox("UI box before the main camera", {0.0f, 2.0f, 0.0f}, glm::vec3(1.5f), {1, 0, 0, 1}, Layers::UI);
    // In front of the orthographic camera but not on "UI": not drawn by it.
    MakeBox("World box before the UI camera", {100.0f, 2.0f, 0.0f}, glm::vec3(1.5f), {0, 0, 1, 1});
    // Each camera's own: drawn where that camera puts them.
    MakeBox("World box", {0.0f, -2.0f, 0.0f}, glm::vec3(1.5f), {0, 0.8f, 0, 1});
    MakeBox("UI box", {101.5f, -3.0f, 0.0f}, glm::vec3(1.0f), {0.9f, 0.9f, 0, 1}, Layers::UI);

    const Frame frame = Render();
    EXPECT_TRUE(Near(frame.At(ScreenOf(*perspective, {0.0f, 2.0f, 0.75f})), Backdrop()));
    // An orthographic camera looking along z puts a point on the same pixel whatever its z, so 0.5
    // serves here although the box's front face is at 0.75.
    EXPECT_TRUE(Near(frame.At(ScreenOf(*orthographic, {100.0f, 2.0f, 0.5f})), Backdrop()));
    const Rgba world = frame.At(ScreenOf(*perspective, {0.0f, -2.0f, 0.75f}));
    EXPECT_GT(world.g, world.r + 60) << Str(world);
    const Rgba uiBox = frame.At(ScreenOf(*orthographic, {101.5f, -3.0f, 0.5f}));
    EXPECT_GT(uiBox.r, uiBox.b + 60) << Str(uiBox);
    EXPECT_GT(uiBox.g, uiBox.b + 60) << Str(uiBox);
    EXPECT_EQ(TheRenderer().LastFrameStats().cameras, 2);
}

TEST_F(RenderFrameTest, QuadAppearsAtItsProjectedPlace) {
    Camera* camera = MakeCamera("Main Camera", false, {0.5f, 1.0f, 8.0f});
    // Turning the camera about all three axes skews the quad on screen, so a mistake in the order
    // of rotations or in the projection shifts its edges, which a straight view could hide.
    camera->transform().SetEulerAngles({8.0f, 12.0f, 5.0f});
    const glm::vec2 min(-0.8f, -1.2f);
    const glm::vec2 max(1.0f, 0.4f);
    MakeQuad("Quad", min, max, 0.0f, {0.1f, 0.1f, 0.9f, 1.0f});
    const Frame frame = Render();

    const glm::vec3 corners[4] = {{min.x, min.y, 0}, {max.x, min.y, 0}, {max.x, max.y, 0}, {min.x, max.y, 0}};
    glm::vec2 centre(0.0f);
    // The mean of the four projected corners is not exactly the projection of the quad's centre
    // under perspective, but it always lies inside the convex outline, which is all the checks
    // need.
    for (const glm::vec3& corner : corners) centre += 0.25f * ScreenOf(*camera, corner);
    const Rgba inside = frame.At(centre);
    // The colour is expected unchanged by light: 0.1 * 255 = 25.5 becomes 26, and 0.9 * 255 =
    // 229.5 becomes 230.
    EXPECT_TRUE(Near(inside, Rgba(26, 26, 230, 255), 4)) << Str(inside);
    // Points past each edge's middle, away from the centre, are outside.
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 middle =
            0.5f * (ScreenOf(*camera, corners[i]) + ScreenOf(*camera, corners[(i + 1) % 4]));
        // Goes a quarter of the distance past the edge and then two pixels more, so that a short
        // distance still clears a softened edge. With the middle 40 pixels from the centre, this
        // point is 52 pixels out and the one inside is 30.
        const glm::vec2 outside = middle + 0.25f * (middle - centre) + 2.0f * glm::normalize(middle - centre);
        // Guards the test's own setup: if the camera or the quad is changed so that a probe falls
        // off the frame, the test stops here instead of looking up a pixel that does not exist.
        ASSERT_TRUE(outside.x >= 0.0f && outside.y >= 0.0f && outside.x < WIDTH && outside.y < HEIGHT)
            << "edge " << i;
        EXPECT_TRUE(Near(frame.At(outside), Backdrop())) << "edge " << i;
        const glm::vec2 within = middle - 0.25f * (middle - centre);
        EXPECT_TRUE(Near(frame.At(within), inside, 4)) << "edge " << i;
    }
}

TEST_F(RenderFrameTest, SpriteShowsItsPixelsTheRightWayUp) {
    Camera* camera = MakeCamera("UI Camera", true, {0.0f, 0.0f, 10.0f});
    // Rows bottom to top: red, green along the bottom; blue, white along the top.
    const Sprite sprite("Quadrants", 2, 2,
                        {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    auto* renderer = GameObject::Create("Picture")->AddComponent<SpriteRenderer>();
    renderer->SetSprite(&sprite);
    // The 2 by 2 picture is stretched to 4 units, from -2 to 2. The probes at -1 and 1 then fall
    // on the centres of the sprite's pixels, where even a filtered texture gives the pure colour,
    // and 2.5 is past the edge.
    renderer->transform().SetLocalScale({4.0f, 4.0f, 0.0f});
    const Frame frame = Render();
    EXPECT_TRUE(Near(frame.At(ScreenOf(*camera, {-1, -1, 0})), Rgba(255, 0, 0, 255), 6));
    EXPECT_TRUE(Near(frame.At(ScreenOf(*camera, {1, -1, 0})), Rgba(0, 255, 0, 255), 6));
    EXPECT_TRUE(Near(frame.At(ScreenOf(*camera, {-1, 1, 0})), Rgba(0, 0, 255, 255), 6));
    EXPECT_TRUE(Near(frame.At(ScreenOf(*camera, {1, 1, 0})), Rgba(255, 255, 255, 255), 6));
    EXPECT_TRUE(Near(frame.At(ScreenOf(*camera, {2.5f, 0, 0})), Backdrop()));

    renderer->SetColor({1.0f, 1.0f, 1.0f, 0.0f});  // fully transparent: the backdrop shows through
    EXPECT_TRUE(Near(Render().At(ScreenOf(*camera, {1, 1, 0})), Backdrop()));
}

TEST_F(RenderFrameTest, TwoDElementsDrawInTreeOrderOverMeshes) {
    Camera* camera = MakeCamera("UI Camera", true, {0.0f, 0.0f, 10.0f});
    // A mesh nearer the camera than every quad: 2D elements still cover it.
    MakeBox("Mesh", {0.0f, 0.0f, 5.0f}, glm::vec3(1.0f), {0, 1, 0, 1});
    QuadDrawable* first = MakeQuad("First", {-2, -2}, {1, 1}, 0.0f, {1, 0, 0, 1});
    // The child's z of -1 puts it farther from the camera than its parent, yet it must cover the
    // parent: the order comes from the tree and not from depth.
    MakeQuad("Child of first", {-1.5f, -1.5f}, {-0.5f, -0.5f}, -1.0f, {1, 1, 1, 1}, &first->transform());
    MakeQuad("Second", {-1, -1}, {2, 2}, 0.0f, {0, 0, 1, 1});
    const Frame frame = Render();
    // Only the first quad covers this point, since the child starts at -1.5 and the second quad at
    // -1. At -1.25 the child joins in, and at -0.75 all three overlap.
    EXPECT_TRUE(Near(frame.At(ScreenOf(*camera, {-1.75f, -1.75f, 0})), Rgba(255, 0, 0, 255)));
    EXPECT_TRUE(Near(frame.At(ScreenOf(*camera, {-1.25f, -1.25f, 0})), Rgba(255, 255, 255, 255)));
    // Where the child and the later root overlap, the later root is on top.
    EXPECT_TRUE(Near(frame.At(ScreenOf(*camera, {-0.75f, -0.75f, 0})), Rgba(0, 0, 255, 255)));
    EXPECT_TRUE(Near(frame.At(ScreenOf(*camera, {0, 0, 0})), Rgba(0, 0, 255, 255)));
    EXPECT_TRUE(Near(frame.At(ScreenOf(*camera, {1.5f, 1.5f, 0})), Rgba(0, 0, 255, 255)));

    first->gameObject().SetActive(false);  // its child goes with it
    const Frame later = Render();
    // The first quad and its child both covered this point and the second quad starts at -1, so
    // the backdrop shows only if both are gone.
    EXPECT_TRUE(Near(later.At(ScreenOf(*camera, {-1.25f, -1.25f, 0})), Backdrop()));
}

TEST_F(RenderFrameTest, TwoDElementsFollowTheTreeNotTheirCreationAndSkipWhatIsGoneOrOff) {
    Camera* camera = MakeCamera("UI Camera", true, {0.0f, 0.0f, 10.0f});
    Transform& root = GameObject::Create("Canvas")->transform();
    // Made first, but moved under a parent made later: drawn after that parent, over it.
    QuadDrawable* early = MakeQuad("Early child", {-2, -2}, {0, 0}, 0.0f, {1, 0, 0, 1}, &root);
    QuadDrawable* parent = MakeQuad("Parent", {-2, -2}, {2, 2}, 0.0f, {0, 1, 0, 1}, &root);
    // The corners are in world space, so the move changes when the quad is drawn and not where.
    early->transform().SetParent(&parent->transform());
    // Made last but put first among its siblings: under the others.
    QuadDrawable* bottom = MakeQuad("Bottom", {-2, -2}, {2, 2}, 0.0f, {1, 1, 0, 1}, &root);
    bottom->transform().SetAsFirstSibling();
    // Two elements on one object draw in the order they were added.
    QuadDrawable* pair = MakeQuad("Pair", {0.5f, 0.5f}, {1.5f, 1.5f}, 0.0f, {0, 0, 1, 1});
    // A new quad has no corners of its own yet, so the loop below fills all four. They are shifted
    // by 0.25, which leaves 0.5 to 0.75 showing only the blue quad, while 1.4 lies in both.
    auto* second = pair->gameObject().AddComponent<QuadDrawable>();
    second->color = {1, 1, 1, 1};
    for (int i = 0; i < 4; ++i) second->corners[i] = pair->corners[i] + glm::vec3(0.25f, 0.25f, 0.0f);

    // The expected drawing order is now yellow, green, red on the canvas, followed by blue and
    // white on the separate root. Green and yellow both cover (1, -1), with green on top.
    const Frame frame = Render();
    EXPECT_TRUE(Near(frame.At(ScreenOf(*camera, {-1, -1, 0})), Rgba(255, 0, 0, 255)));
    EXPECT_TRUE(Near(frame.At(ScreenOf(*camera, {1, -1, 0})), Rgba(0, 255, 0, 255)));
    EXPECT_TRUE(Near(frame.At(ScreenOf(*camera, {0.6f, 0.6f, 0})), Rgba(0, 0, 255, 255)));
    EXPECT_TRUE(Near(frame.At(ScreenOf(*camera, {1.4f, 1.4f, 0})), Rgba(255, 255, 255, 255)));

    struct Step {
        const char* what;
        std::function<void()> change;
        glm::vec3 where;
        Rgba shows;
    };
    // The steps build on one another and cannot be reordered. At (1, -1), for example, yellow
    // shows once the green element is destroyed, and the backdrop once yellow is destroyed too.
    // The pointer to a destroyed object or element is not used again by a later step.
    const Step steps[] = {
        {"the white element disabled",
         [&] { second->SetEnabled(false); },
         {1.4f, 1.4f, 0},
         Rgba(0, 0, 255, 255)},
        {"the early child destroyed",
         [&] { Object::Destroy(&early->gameObject()); },
         {-1, -1, 0},
         Rgba(0, 255, 0, 255)},
        {"the parent's element destroyed alone",
         [&] { Object::Destroy(parent); },
         {1, -1, 0},
         Rgba(255, 255, 0, 255)},
        {"the bottom root destroyed",
         [&] { Object::Destroy(&bottom->gameObject()); },
         {1, -1, 0},
         Backdrop()},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Every step draws a new frame, so an element list kept from the previous frame would be
        // caught still showing what was removed.
        EXPECT_TRUE(Near(Render().At(ScreenOf(*camera, step.where)), step.shows));
    }
}

TEST_F(RenderFrameTest, TrailLeavesPixelsBehindAMovingObject) {
    Camera* camera = MakeCamera("Main Camera", false, {0.0f, 0.0f, 10.0f});
    auto* trail = GameObject::Create("Tape")->AddComponent<TrailRenderer>();
    trail->SetTime(10.0f);
    trail->SetWidth(0.4f);
    trail->SetColor({0.1f, 0.2f, 0.9f, 1.0f});
    trail->transform().SetPosition({-3.0f, 0.0f, 0.0f});
    // Thirty steps of 0.1 take the object from x = -3 to x = -0.1, with a frame run after every
    // move so that the trail can follow. The probe at -1.5 is well behind the object and the one
    // at 1.5 ahead of it.
    for (int i = 0; i < 30; ++i) {
        trail->transform().SetPosition({-3.0f + 0.1f * static_cast<float>(i), 0.0f, 0.0f});
        Engine::Frame(FRAME_SECONDS);
    }
    const Frame frame = Draw();
    const Rgba behind = frame.At(ScreenOf(*camera, {-1.5f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(behind, Rgba(26, 51, 230, 255), 6)) << Str(behind);
    // The trail is 0.4 wide, so it reaches 0.2 to either side of its path, and 0.6 is clear of it.
    EXPECT_TRUE(Near(frame.At(ScreenOf(*camera, {-1.5f, 0.6f, 0.0f})), Backdrop()));
    EXPECT_TRUE(Near(frame.At(ScreenOf(*camera, {1.5f, 0.0f, 0.0f})), Backdrop()));  // ahead of it

    trail->Clear();
    EXPECT_TRUE(Near(Draw().At(ScreenOf(*camera, {-1.5f, 0.0f, 0.0f})), Backdrop()));
}

TEST_F(RenderFrameTest, ParticlesShowAroundTheirEffectWhileItIsActive) {
    Camera* camera = MakeCamera("Main Camera", false, {0.0f, 0.0f, 10.0f});
    auto* effect = GameObject::Create("Spark")->AddComponent<ParticleEffect>();
    // One burst with no further emission, no speed, and equal start and end values for size and
    // colour keeps the picture steady, so the result does not depend on the particles' age within
    // their 5-second life.
    effect->settings.burst = 20;
    effect->settings.rate = 0.0f;
    effect->settings.speedMin = effect->settings.speedMax = 0.0f;
    effect->settings.startSize = effect->settings.endSize = 1.5f;
    effect->settings.startColor = effect->settings.endColor = {1.0f, 0.2f, 0.1f, 1.0f};
    effect->settings.lifetime = 5.0f;
    const Frame frame = Render();
    const Rgba centre = frame.At(ScreenOf(*camera, glm::vec3(0.0f)));
    EXPECT_GT(centre.r, centre.b + 100) << Str(centre);
    EXPECT_TRUE(Near(frame.At(ScreenOf(*camera, {1.5f, 0.0f, 0.0f})), Backdrop()));

    effect->gameObject().SetActive(false);
    // The particles are still within their lifetime, so they must vanish because the object is
    // inactive. The whole frame is counted, which also catches one that is off centre.
    EXPECT_EQ(Render().CountNotBackdrop(), 0);
}

TEST_F(RenderFrameTest, ChangedMeshIsUploadedAgain) {
    Camera* camera = MakeCamera("Main Camera", false, {0.0f, 0.0f, 10.0f});
    const std::shared_ptr<Mesh> mesh = Mesh::Box(glm::vec3(2.0f));
    auto* renderer = GameObject::Create("Box")->AddComponent<MeshRenderer>();
    renderer->SetMesh(mesh);  // no material: neutral grey
    const Rgba grey = Render().At(ScreenOf(*camera, {0.0f, 0.0f, 1.0f}));
    // Equal red and blue show that the box starts without a tint, so the red found later must come
    // from the changed mesh.
    EXPECT_NEAR(grey.r, grey.b, 12);

    // Changes the mesh in place after it has been drawn once. The renderer component still holds
    // the same mesh object, so comparing pointers would not reveal the change.
    mesh->SetColor({1.0f, 0.1f, 0.1f, 1.0f});
    const Rgba red = Render().At(ScreenOf(*camera, {0.0f, 0.0f, 1.0f}));
    EXPECT_GT(red.r, red.b + 80) << Str(red);
}

TEST_F(RenderFrameTest, FrameFollowsTheScreenSize) {
    Camera* camera = MakeCamera("Main Camera", false, {0.0f, 0.0f, 10.0f});
    MakeBox("Box", glm::vec3(0.0f), glm::vec3(2.0f), {1.0f, 0.1f, 0.1f, 1});
    // The camera is made before the size changes, so its projection has to follow as well. The
    // last check covers that: the box's centre must project to pixel (32, 24), the middle of 64 by
    // 48.
    Screen::SetSize(64, 48);
    const Frame frame = Render();
    ASSERT_EQ(frame.rgba.size(), static_cast<size_t>(64 * 48 * 4));
    EXPECT_GT(frame.At(32, 24).r, 120);
    EXPECT_TRUE(Near(frame.At(ScreenOf(*camera, {0.0f, 0.0f, 1.0f})), frame.At(32, 24)));
}

TEST_F(RenderFrameTest, AReducedScaleStretchesTheSceneAndDrawsTheInterfaceAtFullResolution) {
    const uint32_t ui = Layers::Mask("UI");
    MakeCamera("Main Camera", false, {0.0f, 0.0f, 10.0f}, Layers::ALL & ~ui, 0.0f);
    MakeCamera("Ortho Camera", true, {100.0f, 0.0f, 10.0f}, ui, 1.0f);
    // Each with an upright edge a little right of the middle: the world's over the lower half, the
    // interface's over the upper half (where it hides the world's edge).
    const glm::vec4 worldColor{0.1f, 0.1f, 0.5f, 1.0f};
    const glm::vec4 uiColor{0.6f, 0.1f, 0.1f, 1.0f};
    // The world quad fills the height left of x = 0.37. The interface quad starts at y = 1, above
    // the middle, and ends 0.61 units right of its own camera, which stands at x = 100.
    MakeQuad("World", {-10.0f, -10.0f}, {0.37f, 10.0f}, 0.0f, worldColor);
    MakeQuad("Interface", {90.0f, 1.0f}, {100.61f, 10.0f}, 0.0f, uiColor, nullptr, Layers::UI);
    const Rgba world(glm::round(worldColor * 255.0f));
    const Rgba interface(glm::round(uiColor * 255.0f));
    // Pixels a row of the band [y0, y1) that are neither the quad's colour nor the backdrop's: the
    // width of the quad's edge.
    auto edgeWidth = [](const Frame& frame, const Rgba& color, int y0, int y1) {
        int between = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const Rgba p = frame.At(x, y);
                if (!Near(p, color, 8) && !Near(p, Backdrop(), 8)) ++between;
            }
        }
        // An average per row: 90 mixed pixels in a band of 30 rows give 3. A hard edge gives
        // exactly 0, which is why the checks can compare floats for equality. The band must not be
        // empty.
        return static_cast<float>(between) / static_cast<float>(y1 - y0);
    };
    // The bands stay away from the middle of the screen, where the interface quad's lower edge
    // runs, and from the top and bottom borders.
    const int lower0 = HEIGHT / 10, lower1 = HEIGHT * 4 / 10;
    const int upper0 = HEIGHT * 6 / 10, upper1 = HEIGHT * 9 / 10;

    struct Row {
        const char* what;
        Antialiasing mode;
        float scale;
        bool worldSoft;  // the world's edge spread over more than a pixel
    };
    // The first row is the control: at full scale without smoothing the world's edge is hard too,
    // so the softness in the other rows comes from the reduced scale.
    const Row rows[] = {
        {"full resolution, no smoothing", Antialiasing::Off, 1.0f, false},
        {"a quarter, no smoothing", Antialiasing::Off, 0.25f, true},
        {"a quarter, multisampled", Antialiasing::Multisample, 0.25f, true},
        {"a quarter, edge-smoothing pass", Antialiasing::PostProcess, 0.25f, true},
    };
    // The setting belongs to the shared renderer and is put back after the loop. The checks in the
    // loop are expectations, which do not end the test early, so that code is reached even after a
    // failure.
    const Antialiasing before = TheRenderer().GetAntialiasing();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TheRenderer().SetAntialiasing(row.mode);
        TheRenderer().Scale().Pin(row.scale);
        const Frame frame = Render();
        const RenderStats& stats = TheRenderer().LastFrameStats();
        // The finished frame keeps the screen's size at every scale, and only the picture of the
        // scene shrinks, rounded to whole pixels.
        EXPECT_EQ(stats.target, glm::ivec2(WIDTH, HEIGHT));
        EXPECT_EQ(stats.scene, glm::ivec2(glm::round(glm::vec2(WIDTH, HEIGHT) * row.scale)));
        EXPECT_TRUE(Near(frame.At(WIDTH / 4, HEIGHT / 4), world, 8))
            << Str(glm::vec4(frame.At(WIDTH / 4, HEIGHT / 4)));
        EXPECT_TRUE(Near(frame.At(WIDTH / 4, HEIGHT * 3 / 4), interface, 8));
        EXPECT_TRUE(Near(frame.At(WIDTH - 4, HEIGHT / 2), Backdrop(), 8));
        if (row.worldSoft) {
            EXPECT_GE(edgeWidth(frame, world, lower0, lower1), 2.0f);
        } else {
            EXPECT_EQ(edgeWidth(frame, world, lower0, lower1), 0.0f);
        }
        EXPECT_EQ(edgeWidth(frame, interface, upper0, upper1), 0.0f) << "the interface keeps its hard edge";
    }
    TheRenderer().SetAntialiasing(before);
    TheRenderer().Scale().Pin(std::nullopt);
}

TEST_F(RenderFrameTest, AReducedFrameDrawsTheInterfaceAgainOnlyWhereItChanged) {
    const uint32_t ui = Layers::Mask("UI");
    MakeCamera("Main Camera", false, {0.0f, 0.0f, 10.0f}, Layers::ALL & ~ui, 0.0f);
    MakeCamera("Ortho Camera", true, {100.0f, 0.0f, 10.0f}, ui, 1.0f);
    QuadDrawable* world = MakeQuad("World", {-10.0f, -10.0f}, {0.0f, 10.0f}, 0.0f, {0.1f, 0.1f, 0.5f, 1.0f});
    // Right of the world's quad, so that the backdrop shows where it was.
    QuadDrawable* label = MakeQuad("Interface", {100.2f, 2.0f}, {102.2f, 4.0f}, 0.0f,
                                   {0.6f, 0.1f, 0.1f, 1.0f}, nullptr, Layers::UI);
    TheRenderer().Scale().Pin(0.5f);
    const glm::ivec2 worldPixel(WIDTH / 4, HEIGHT / 4);
    // Chosen to lie in the label both before and after its left edge moves, so a single pixel can
    // follow all the changes.
    const glm::ivec2 labelPixel(WIDTH * 7 / 10, HEIGHT * 4 / 5);

    // The first frame has no earlier interface to keep, so it only prepares the second, whose
    // figures are checked.
    Render();
    const Frame same = Render();
    EXPECT_TRUE(TheRenderer().LastFrameStats().interfaceKept) << "nothing changed";
    EXPECT_EQ(TheRenderer().LastFrameStats().interfacePixels, 0);
    EXPECT_TRUE(Near(same.At(labelPixel.x, labelPixel.y), Rgba(153, 26, 26, 255), 8));

    // The world changes under a kept interface: the new world shows, and the interface over it.
    world->color = {0.1f, 0.6f, 0.1f, 1.0f};
    Frame frame = Render();
    EXPECT_TRUE(TheRenderer().LastFrameStats().interfaceKept);
    // The new green is 0.6 * 255 = 153, while the old colour had only 26 in that channel, so a
    // limit of 120 tells them apart.
    EXPECT_GT(frame.At(worldPixel.x, worldPixel.y).g, 120)
        << Str(glm::vec4(frame.At(worldPixel.x, worldPixel.y)));
    EXPECT_TRUE(Near(frame.At(labelPixel.x, labelPixel.y), Rgba(153, 26, 26, 255), 8));

    // Each way the interface can change is drawn at once: where a batch changed, only there (the
    // quad's old and new rectangles), and all of it when a batch comes or goes.
    const int whole = WIDTH * HEIGHT;
    struct Change {
        const char* what;
        std::function<void()> change;
        bool partly;
        Rgba shows;
    };
    // The changes add up, which is why the second row still expects blue. It moves only the left
    // edge, from 100.2 to 100.6, so the batch remains and its rectangle shrinks. The last row
    // takes the batch away, which calls for the whole interface to be drawn.
    const Change changes[] = {
        {"colour",
         [&] {
             label->color = {0.1f, 0.1f, 0.6f, 1.0f};
         },
         true, Rgba(26, 26, 153, 255)},
        {"place", [&] { label->corners[0].x = label->corners[3].x = 100.6f; }, true, Rgba(26, 26, 153, 255)},
        {"hidden", [&] { label->gameObject().SetActive(false); }, false, Backdrop()},
    };
    for (const Change& row : changes) {
        SCOPED_TRACE(row.what);
        row.change();
        frame = Render();
        const RenderStats& stats = TheRenderer().LastFrameStats();
        if (row.partly) {
            EXPECT_GT(stats.interfacePixels, 0);
            EXPECT_LT(stats.interfacePixels, whole / 4) << "the quad's rectangles, not the screen";
        } else {
            EXPECT_EQ(stats.interfacePixels, whole);
        }
        EXPECT_TRUE(Near(frame.At(labelPixel.x, labelPixel.y), row.shows, 8))
            << Str(glm::vec4(frame.At(labelPixel.x, labelPixel.y)));
        EXPECT_TRUE(Near(frame.At(worldPixel.x, worldPixel.y), Rgba(26, 153, 26, 255), 8))
            << "the world stays";
        // Draws once more without a change. This shows that the redraw does not repeat itself, and
        // it gives the next row a kept interface to start from.
        Render();
        EXPECT_EQ(TheRenderer().LastFrameStats().interfacePixels, 0) << "kept again once it stands still";
    }
    TheRenderer().Scale().Pin(std::nullopt);
}

TEST_F(RenderFrameTest, ALayeredFrameDrawsAgainOnlyWhatChangedAndKeepsWhatAWholeFrameWouldDraw) {
    const uint32_t ui = Layers::Mask("UI");
    MakeCamera("Main Camera", false, {0.0f, 0.0f, 10.0f}, Layers::ALL & ~ui, 0.0f);
    MakeCamera("Ortho Camera", true, {100.0f, 0.0f, 10.0f}, ui, 1.0f);
    MeshRenderer* box = MakeBox("Box", {-2.0f, -3.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, {0.8f, 0.5f, 0.2f, 1.0f});
    // A 2D element of the 3D picture (as the guide's hand over the products), and one of the interface.
    // It starts beside the box's edge: the edge pass reads across the part drawn again.
    QuadDrawable* hand = MakeQuad("Hand", {-1.0f, -3.2f}, {0.0f, -2.2f}, 0.5f, {0.9f, 0.8f, 0.7f, 1.0f});
    QuadDrawable* label = MakeQuad("Label", {100.2f, 2.0f}, {102.2f, 4.0f}, 0.0f, {0.6f, 0.1f, 0.1f, 1.0f},
                                   nullptr, Layers::UI);
    const glm::ivec2 screen(WIDTH, HEIGHT);
    const glm::ivec2 scene(WIDTH / 2, HEIGHT / 2);
    TextureLayer layer(screen);
    Renderer& renderer = TheRenderer();
    // From here the renderer draws into the two pictures of the layer, which the test reads back
    // itself instead of taking a Frame from the fixture.
    renderer.SetOffscreen(false);
    renderer.SetInterfaceLayer(&layer);
    renderer.Scale().Pin(0.5f);
    // Both pictures as a renderer that has kept nothing draws the scene as it stands.
    auto drawnWhole = [&] {
        TextureLayer fresh(screen);
        Renderer other;
        // Edges depend on the smoothing mode, so both renderers must use the same one for their
        // pictures to be comparable.
        other.SetAntialiasing(renderer.GetAntialiasing());
        other.SetInterfaceLayer(&fresh);
        other.Scale().Pin(0.5f);
        other.Draw();
        // Confirms that the reference really is a full drawing: if it reused anything, the
        // comparison would prove nothing.
        EXPECT_FALSE(other.LastFrameStats().sceneKept);
        EXPECT_EQ(other.LastFrameStats().scenePixels, scene.x * scene.y);
        // The pixels are copied out while the pictures still exist. The layer is then detached
        // before it is destroyed at the end of the lambda.
        auto pictures = std::make_pair(fresh.TargetPixels(), fresh.LayerPixels());
        other.SetInterfaceLayer(nullptr);
        return pictures;
    };

    renderer.Draw();
    EXPECT_EQ(renderer.LastFrameStats().scene, scene);
    renderer.Draw();
    EXPECT_TRUE(renderer.LastFrameStats().sceneKept) << "nothing changed";
    EXPECT_EQ(renderer.LastFrameStats().scenePixels, 0);
    EXPECT_EQ(renderer.LastFrameStats().interfacePixels, 0);

    struct Change {
        const char* what;
        std::function<void()> change;
        // The two limits bracket the redrawn area. Equal values demand an exact count: 0 and 0 for
        // a kept scene, all and all for a full redraw. A third and 1 mean that some of it was
        // drawn, but not nearly the whole.
        int scenePixelsAtMost;  // of the 3D picture drawn again
        int scenePixelsAtLeast;
        bool interfaceDrawn;
    };
    const int all = scene.x * scene.y;
    const Change changes[] = {
        {"the 3D picture's 2D element moves away from where it was",
         [&] {
             // Moves the hand from x = -1..0 to 0.3..1.3, so the old and new places do not overlap
             // and both must be redrawn: the old one to uncover what was behind it, the new one to
             // show the hand.
             for (glm::vec3& corner : hand->corners) corner.x += 1.3f;
         },
         all / 3, 1, false},
        {"the interface's label changes colour",
         [&] {
             label->color = {0.1f, 0.1f, 0.6f, 1.0f};
         },
         0, 0, true},
        {"a mesh moves",
         [&] {
             box->transform().SetPosition({-1.0f, -3.0f, 0.0f});
         },
         all, all, false},
        {"both at once",
         [&] {
             for (glm::vec3& corner : hand->corners) corner.y -= 1.1f;
             label->corners[0].x = label->corners[3].x = 100.6f;
         },
         all / 3, 1, true},
    };
    for (const Change& row : changes) {
        SCOPED_TRACE(row.what);
        row.change();
        renderer.Draw();
        const RenderStats& stats = renderer.LastFrameStats();
        EXPECT_LE(stats.scenePixels, row.scenePixelsAtMost);
        EXPECT_GE(stats.scenePixels, row.scenePixelsAtLeast);
        // A limit of 0 marks the one row where the 3D picture does not change, so it also tells
        // whether the scene should be reported as kept.
        EXPECT_EQ(stats.sceneKept, row.scenePixelsAtMost == 0);
        EXPECT_EQ(stats.interfacePixels > 0, row.interfaceDrawn);
        EXPECT_LT(stats.interfacePixels, WIDTH * HEIGHT / 4) << "the label's rectangles, not the screen";
        const auto [target, interface] = drawnWhole();
        // The comparison covers the whole picture, so it finds stale pixels outside the redrawn
        // rectangles as well as wrong ones inside. One step of difference per channel is allowed
        // for rounding.
        EXPECT_LE(LargestDifference(layer.TargetPixels(), target), 1)
            << "the 3D picture is as if drawn whole";
        EXPECT_LE(LargestDifference(layer.LayerPixels(), interface), 1)
            << "the interface is as if drawn whole";
    }
    // The renderer was given the address of a local object, so it must let go of it before the
    // layer's destructor deletes the framebuffers.
    renderer.SetInterfaceLayer(nullptr);
    renderer.SetOffscreen(true);
    renderer.Scale().Pin(std::nullopt);
}
