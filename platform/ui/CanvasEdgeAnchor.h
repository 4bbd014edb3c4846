#pragma once
// Keeps a UI object as far from the canvas's top or bottom edge as the 1080 x 1920 reference layout
// put it. On a screen taller than the reference (a phone of 9:19.5, say) the canvas grows taller
// than 1920 units; the HUD then stays at the top and the panel at the bottom instead of both
// drifting towards the middle. On the reference and wider screens it moves nothing.
//
// It shifts the object's local y by the change in the canvas's height, so the object's own layout
// (and anything that moves it) is kept; meant for direct children of the canvas.
#include "platform/core/Component.h"

class CanvasEdgeAnchor : public Component {
public:
    enum class Edge { Top, Bottom };

    Edge GetEdge() const { return edge_; }
    void SetEdge(Edge edge);

    void Start() override { Follow(); }
    void Update() override { Follow(); }

private:
    void Follow();

    Edge edge_ = Edge::Top;
    float appliedShift_ = 0.0f;  // canvas units the object stands away from its reference place
};
