#pragma once
// A capsule collider along a local axis (0 = x, 1 = y (default), 2 = z) through `Center()`.
// `Height()` is the whole length, caps included (default 2); `Radius()` defaults to 0.5. A height below
// twice the radius gives a sphere. The world scale along the axis stretches the height; the larger of
// the other two axes sizes the radius.
#include "platform/physics/Collider.h"

class CapsuleCollider final : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    int Axis() const { return axis_; }
    // Values outside 0..2 are ignored.
    void SetAxis(int axis);

private:
    bool FitShape(const glm::vec3& worldScale, btCollisionShape*& shape) override;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    int axis_ = 1;
};
