#include "content/look/PictureKit.h"

#include <utility>

namespace picturekit {

IconPaint Lit(const IconShape& shape, const glm::vec4& color) {
    const float y0 = shape.Bounds().min.y;
    const float y1 = shape.Bounds().max.y;
    return VerticalGradient(Shade(color, 0.80f), Mix(color, WHITE, 0.18f), y0, y1);
}
IconPaint Flat(const glm::vec4& color) {
    return [color](glm::vec2) { return color; };
}
IconPaint Metal(const IconShape& shape) {
    return VerticalGradient(METAL_BOTTOM, METAL_TOP, shape.Bounds().min.y, shape.Bounds().max.y);
}

IconPart Part(IconShape shape, IconPaint paint, bool line) {
    return IconPart{std::move(shape), std::move(paint), line, true};
}
IconPart Detail(IconShape shape, IconPaint paint) {
    return IconPart{std::move(shape), std::move(paint), false, false};
}

void PaintIcon(IconPainter& painter, const std::vector<IconPart>& parts) {
    std::vector<float> silhouette = painter.EmptyMask();
    for (const IconPart& part : parts) {
        if (part.silhouette) painter.Cover(part.shape.Grown(OUTLINE_WIDTH), silhouette);
    }
    painter.FillMask(silhouette, {0.1f, 0.05f, 0.15f, 0.28f}, {1.5f, -3.0f}, 4.0f);
    painter.FillMask(silhouette, OUTLINE);
    for (const IconPart& part : parts) {
        if (part.line) {
            painter.FillWithEdge(part.shape, part.paint, OUTLINE, LINE_WIDTH);
        } else {
            painter.Fill(part.shape, part.paint);
        }
    }
}

std::shared_ptr<Sprite> PaintedLater(std::string name, int width, int height, Sprite::Painter paint) {
    return std::make_shared<Sprite>(std::move(name), width, height, std::move(paint));
}

}  // namespace picturekit
