/*
 * Draws the tick, cross and chevron pictures from simple shapes and builds the scene objects that
 * show them. Each picture function keeps its sprite in a local static, so every mark of a kind
 * shares one picture, and the bare pointer given to BuildMark stays valid while the program runs.
 * The tick and cross differ only in sign and colour and share Badge.
 */
#include "content/look/FeedbackMarks.h"

#include <glm/glm.hpp>
#include <vector>

#include "content/look/IconPainter.h"
#include "content/look/PictureKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

using namespace picturekit;

namespace {
constexpr int BADGE_PIXELS = 128;
const glm::vec4 TICK_GREEN{0.22f, 0.72f, 0.34f, 1.0f};
const glm::vec4 WRONG_RED{0.90f, 0.18f, 0.16f, 1.0f};

// A disc in `color` with a white sign on it.
std::vector<uint8_t> Badge(const glm::vec4& color, const IconShape& sign) {
    IconPainter painter(BADGE_PIXELS, BADGE_PIXELS, ICON_VIEW);
    const IconShape disc = IconShape::Circle({0.0f, 0.0f}, 44.0f);
    std::vector<IconPart> parts;
    parts.push_back(Part(disc, Lit(disc, color)));
    parts.push_back(Detail(sign, Flat(WHITE)));
    PaintIcon(painter, parts);
    // Fully transparent pixels get the outline's colour, so smoothing between pixels at the rim
    // does not bring in a foreign tint.
    return painter.Rgba(glm::vec3(OUTLINE));
}

GameObject* BuildMark(Scene& scene, const char* name, const Sprite* sprite, glm::vec2 size) {
    GameObject* root = scene.CreateGameObject(name);
    GameObject* picture = scene.CreateGameObject("Picture", &root->transform());
    auto* renderer = picture->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSize(size);
    return root;
}
}  // namespace

std::shared_ptr<Sprite> TickPicture() {
    static const std::shared_ptr<Sprite> sprite = PaintedLater("Tick", BADGE_PIXELS, BADGE_PIXELS, [] {
        // Both strokes end at (-6, -14), where their round ends merge into a smooth corner.
        const IconShape tick = IconShape::Capsule({-20.0f, 2.0f}, {-6.0f, -14.0f}, 11.0f)
                                   .Union(IconShape::Capsule({-6.0f, -14.0f}, {22.0f, 18.0f}, 11.0f));
        return Badge(TICK_GREEN, tick);
    });
    return sprite;
}

std::shared_ptr<Sprite> WrongPicture() {
    static const std::shared_ptr<Sprite> sprite = PaintedLater("Wrong", BADGE_PIXELS, BADGE_PIXELS, [] {
        const IconShape cross = IconShape::Capsule({-17.0f, -17.0f}, {17.0f, 17.0f}, 11.0f)
                                    .Union(IconShape::Capsule({-17.0f, 17.0f}, {17.0f, -17.0f}, 11.0f));
        return Badge(WRONG_RED, cross);
    });
    return sprite;
}

std::shared_ptr<Sprite> SwipeChevronsPicture() {
    static const std::shared_ptr<Sprite> sprite = PaintedLater("Swipe Chevrons", 256, 128, [] {
        // The view is 224 by 112 units on 256 by 128 pixels: 0.875 units per pixel both ways, so
        // nothing is stretched.
        IconPainter painter(256, 128, IconRect{{-112.0f, -56.0f}, {112.0f, 56.0f}});
        std::vector<IconPart> parts;
        for (int i = 0; i < 3; ++i) {
            // The centres fall at -60, -8 and 44, and the tips 14 further on, which leaves room
            // for the strokes inside the view.
            const float x = -60.0f + 52.0f * static_cast<float>(i);
            const IconShape chevron =
                IconShape::Capsule({x - 16.0f, 26.0f}, {x + 14.0f, 0.0f}, 13.0f)
                    .Union(IconShape::Capsule({x + 14.0f, 0.0f}, {x - 16.0f, -26.0f}, 13.0f));
            const float fade =
                0.55f + 0.225f * static_cast<float>(i);  // the last one, ahead, is the strongest
            // Mixing from white with zero alpha changes only the opacity, 0.55, 0.775 and 1.0, and
            // not the hue.
            parts.push_back(Part(chevron, Flat(Mix(glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), WHITE, fade))));
        }
        PaintIcon(painter, parts);
        return painter.Rgba(glm::vec3(OUTLINE));
    });
    return sprite;
}

GameObject* BuildTickMark(Scene& scene) {
    return BuildMark(scene, "Tick Mark", TickPicture().get(), glm::vec2(TICK_MARK_SIZE));
}

GameObject* BuildWrongMark(Scene& scene) {
    return BuildMark(scene, "Wrong Mark", WrongPicture().get(), glm::vec2(WRONG_MARK_SIZE));
}

GameObject* BuildSwipeArrow(Scene& scene) {
    // The height is half the width, 1.1 by 0.55, to match the 256 by 128 picture.
    return BuildMark(scene, "Swipe Arrow", SwipeChevronsPicture().get(),
                     {SWIPE_ARROW_WIDTH, 0.5f * SWIPE_ARROW_WIDTH});
}
