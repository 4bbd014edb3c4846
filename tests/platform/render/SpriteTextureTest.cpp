// Textures made from sprites: painted pictures hand their pixels over to the renderer and still draw
// right across scene changes, long pauses and a renderer made anew; every size of picture gets a
// complete mipmap chain, so a picture drawn far smaller than its pixels shows their average.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/RenderFixture.h"

using namespace rendertest;

namespace {

class RenderSpriteTextureTest : public RenderFixture {
protected:
    // A plain picture in one colour, made by a painter that counts its runs.
    std::shared_ptr<Sprite> CountedPicture(const Rgba& color) {
        return std::make_shared<Sprite>("Counted", 8, 8, [this, color] {
            ++paints_;
            std::vector<uint8_t> rgba;
            for (int i = 0; i < 8 * 8; ++i)
                rgba.insert(rgba.end(), {uint8_t(color.r), uint8_t(color.g), uint8_t(color.b), 255});
            return rgba;
        });
    }

    // A scene showing the sprite in the middle of an orthographic camera's view, `size` units wide.
    static Camera* Show(const Sprite& sprite, float size = 4.0f) {
        Camera* camera = MakeCamera("UI Camera", true, {0.0f, 0.0f, 10.0f});
        auto* renderer = GameObject::Create("Picture")->AddComponent<SpriteRenderer>();
        renderer->SetSprite(&sprite);
        renderer->SetSize({size, size});
        return camera;
    }

    static Rgba Middle(const Camera& camera, const Frame& frame) {
        return frame.At(glm::vec2(camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f})));
    }

    int paints_ = 0;
};

const Rgba RED(220, 30, 40, 255);

}  // namespace

TEST_F(RenderSpriteTextureTest, PaintedPictureHandsItsPixelsToTheTextureAndStillDrawsAfterASceneChange) {
    const std::shared_ptr<Sprite> picture = CountedPicture(RED);
    const Camera* camera = Show(*picture);
    EXPECT_TRUE(Near(Middle(*camera, Render()), RED, 6));
    EXPECT_EQ(paints_, 1);
    EXPECT_EQ(picture->HeldBytes(), 0u) << "the texture holds the pixels now";

    // A scene change (a new level): the shared picture shows again without being painted again.
    Engine::Reset();
    camera = Show(*picture);
    EXPECT_TRUE(Near(Middle(*camera, Render()), RED, 6));
    EXPECT_EQ(paints_, 1);
}

TEST_F(RenderSpriteTextureTest, PictureUndrawnForLongIsNotPaintedAgainWhenItComesBack) {
    const std::shared_ptr<Sprite> picture = CountedPicture(RED);
    const Camera* camera = Show(*picture);
    Render();
    // Longer than anything stays uploaded undrawn (textures of living painted sprites excepted).
    Engine::Reset();
    MakeCamera("UI Camera", true, {0.0f, 0.0f, 10.0f});
    for (int frame = 0; frame < 1300; ++frame) TheRenderer().Draw();
    Engine::Reset();
    camera = Show(*picture);
    EXPECT_TRUE(Near(Middle(*camera, Render()), RED, 6));
    EXPECT_EQ(paints_, 1);
}

TEST_F(RenderSpriteTextureTest, NewRendererPaintsThePictureAgain) {
    const std::shared_ptr<Sprite> picture = CountedPicture(RED);
    const Camera* camera = Show(*picture);
    Render();
    ASSERT_EQ(paints_, 1);

    // What a new GL context means for the pictures: a renderer with no textures yet.
    Renderer fresh;
    fresh.SetOffscreen(true);
    fresh.Draw();
    const Frame frame{Screen::Width(), Screen::Height(), fresh.ReadPixels()};
    EXPECT_TRUE(Near(Middle(*camera, frame), RED, 6));
    EXPECT_EQ(paints_, 2);
    EXPECT_EQ(picture->HeldBytes(), 0u);
}

TEST_F(RenderSpriteTextureTest, SpriteMadeFromPixelsKeepsThem) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 4 * 4; ++i)
        rgba.insert(rgba.end(), {uint8_t(RED.r), uint8_t(RED.g), uint8_t(RED.b), 255});
    const Sprite picture("Given", 4, 4, rgba);
    const Camera* camera = Show(picture);
    EXPECT_TRUE(Near(Middle(*camera, Render()), RED, 6));
    EXPECT_EQ(picture.Pixels(), rgba) << "nothing could make them again";
}

TEST_F(RenderSpriteTextureTest, PictureDrawnFarSmallerThanItsPixelsShowsTheirAverage) {
    // One-texel black and white checks: without a complete chain of smaller levels the texture would
    // draw black, or flicker between black and white.
    struct Case {
        int width;
        int height;
    };
    for (const Case& size : {Case{64, 64}, Case{37, 23}, Case{100, 6}, Case{6, 100}, Case{1, 1}}) {
        Engine::Reset();
        std::vector<uint8_t> rgba;
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                const uint8_t v = (x + y) % 2 == 0 ? 255 : 0;
                rgba.insert(rgba.end(), {v, v, v, 255});
            }
        }
        const bool single = size.width == 1 && size.height == 1;
        const Sprite picture("Checks", size.width, size.height, rgba);
        const Camera* camera = Show(picture, 0.3f);
        const Rgba middle = Middle(*camera, Render());
        const std::string label = std::to_string(size.width) + "x" + std::to_string(size.height);
        if (single) {
            EXPECT_TRUE(Near(middle, Rgba(255, 255, 255, 255), 4)) << label;
        } else {
            EXPECT_TRUE(Near(middle, Rgba(128, 128, 128, 255), 16)) << label << ": " << middle.r;
        }
    }
}
