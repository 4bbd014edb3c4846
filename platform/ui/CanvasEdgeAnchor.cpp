/*
 * Shifts an object by half the canvas's extra height, since the origin lies at the centre.
 */
#include "platform/ui/CanvasEdgeAnchor.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

void CanvasEdgeAnchor::SetEdge(Edge edge) {
    edge_ = edge;
    Follow();
}

void CanvasEdgeAnchor::Follow() {
    const float extraHalf = 0.5f * (Canvas::Height() - Canvas::REFERENCE_HEIGHT);
    const float shift = edge_ == Edge::Top ? extraHalf : -extraHalf;
    if (shift == appliedShift_) return;
    glm::vec3 local = transform().LocalPosition();
    // Adds only the change, keeping other movement: growing from 1920 to 2340 moves a top object
    // up 210.
    local.y += shift - appliedShift_;
    transform().SetLocalPosition(local);
    appliedShift_ = shift;
}
