#pragma once
// A ribbon left behind a moving object. While emitting, the object's world position is recorded
// every frame in which it has moved at least `MinVertexDistance()` from the last recorded point; each
// point lives `Time()` seconds of game time and then drops off the tail. The ribbon runs from the
// oldest point to the object's current position; width and colour go from the start values at the
// head to the end values at a point `Time()` seconds old.
//
// Points are kept in world space: moving or re-parenting the object later leaves the drawn ribbon
// where it was. The ribbon faces the camera (`View`) or lies across the object's local z axis
// (`TransformZ`, for a strip lying flat on a surface). Disabling the component hides the ribbon and
// stops recording; the points already recorded stay until they age out or `Clear()`.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Registered.h"
#include "platform/render/UiMesh.h"

class TrailRenderer : public Component {
public:
    enum class Alignment { View, TransformZ };

    struct Point {
        glm::vec3 position{0.0f};  // world
        double birth = 0.0;        // game time it was recorded, seconds
    };

    // Seconds of game time a point lives.
    float Time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    // World units.
    float StartWidth() const { return startWidth_; }
    void SetStartWidth(float width) { startWidth_ = width; }
    float EndWidth() const { return endWidth_; }
    void SetEndWidth(float width) { endWidth_ = width; }
    void SetWidth(float width) { startWidth_ = endWidth_ = width; }
    glm::vec4 StartColor() const { return startColor_; }
    void SetStartColor(const glm::vec4& color) { startColor_ = color; }
    glm::vec4 EndColor() const { return endColor_; }
    void SetEndColor(const glm::vec4& color) { endColor_ = color; }
    void SetColor(const glm::vec4& color) { startColor_ = endColor_ = color; }
    // World units the object must move before another point is recorded.
    float MinVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) { alignment_ = alignment; }

    // While not emitting no points are added; those recorded keep ageing.
    bool Emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }
    // Removes every point: the ribbon starts again from where the object is.
    void Clear() { points_.clear(); }

    // Oldest first; the current position is not among them until it is recorded.
    const std::vector<Point>& Points() const { return points_; }

    // Triangles of the ribbon for a camera at `eye` looking along `forward` (an orthographic camera's
    // ribbons face along its axis, a perspective camera's face its eye). Nothing with fewer than two
    // distinct positions, or while disabled.
    void BuildRibbon(const glm::vec3& eye, const glm::vec3& forward, bool orthographic,
                     std::vector<UiVertex>& out) const;

    void Start() override;
    void Update() override;

private:
    void Age();
    void Record();

    float time_ = 5.0f;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    glm::vec4 startColor_{1.0f};
    glm::vec4 endColor_{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance_ = 0.02f;
    Alignment alignment_ = Alignment::View;
    bool emitting_ = true;
    std::vector<Point> points_;
    Registered<TrailRenderer> registered_{this};
};
