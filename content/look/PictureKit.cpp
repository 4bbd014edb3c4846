/*
 * Draws an icon in two passes over one list of parts: the first merges their grown shapes into a
 * single mask for shadow and outline, the second paints the parts over it in list order.
 */
#include "content/look/PictureKit.h"

#include <utility>

namespace picturekit {

void PaintIcon(IconPainter& painter, const std::vector<IconPart>& parts) {
    std::vector<float> silhouette = painter.EmptyMask();
    for (const IconPart& part : parts) {
        if (part.silhouette) painter.Cover(part.shape.Grown(OUTLINE_WIDTH), silhouette);
    }
    // The shadow goes down before the outline, which hides it except where the offset carries it
    // past.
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
