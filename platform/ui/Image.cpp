/*
 * Builds a rectangle's filled part as a triangle list, then appends it to the caller's batches as
 * tinted, textured vertices. FillTriangles works in local space with the pivot at the origin, and
 * BuildMesh adds texture coordinates, colour and the object's transform. Neither keeps a result,
 * so a changed setter or rectangle shows at the next build. An empty triangle list ends the build
 * before a batch is opened.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {
void AddQuad(std::vector<glm::vec2>& out, glm::vec2 min, glm::vec2 max) {
    // Both triangles run clockwise with y up, the same winding as the radial fan.
    out.insert(out.end(), {min, {min.x, max.y}, max, min, max, {max.x, min.y}});
}

// Clockwise angle from straight up, in [0, 2 pi), of a direction.
float ClockwiseFromTop(glm::vec2 direction) {
    // Passing x before y puts zero at straight up and makes the angle grow clockwise: right gives
    // pi/2, left gives -pi/2 and becomes 3 pi/2.
    float angle = std::atan2(direction.x, direction.y);
    if (angle < 0.0f) angle += 2.0f * std::numbers::pi_v<float>;
    return angle;
}

// Where the ray from the centre at a clockwise angle from the top leaves a rectangle of half-size h.
glm::vec2 EdgePoint(glm::vec2 centre, glm::vec2 half, float angle) {
    const glm::vec2 direction(std::sin(angle), std::cos(angle));
    // The nearer side wins. With half-size (50, 20) at 45 degrees the distances are about 70.7 and
    // 28.3, so the ray leaves at offset (20, 20). A component near zero is skipped because its
    // side is never reached.
    float t = std::numeric_limits<float>::max();
    if (std::abs(direction.x) > 1e-7f) t = std::min(t, half.x / std::abs(direction.x));
    if (std::abs(direction.y) > 1e-7f) t = std::min(t, half.y / std::abs(direction.y));
    return centre + direction * t;
}

void AddRadial(std::vector<glm::vec2>& out, glm::vec2 min, glm::vec2 max, float fill) {
    const glm::vec2 centre = 0.5f * (min + max);
    const glm::vec2 half = 0.5f * (max - min);
    if (half.x <= 0.0f || half.y <= 0.0f) return;
    const float sweep = fill * 2.0f * std::numbers::pi_v<float>;

    // The rectangle's outline clockwise from the top middle, back to it; corners split the fan so
    // every triangle stays inside the rectangle.
    const std::array<glm::vec2, 6> outline = {glm::vec2(centre.x, max.y), glm::vec2(max.x, max.y),
                                              glm::vec2(max.x, min.y),    glm::vec2(min.x, min.y),
                                              glm::vec2(min.x, max.y),    glm::vec2(centre.x, max.y)};
    // For a square at fill 0.25 the sweep is pi/2: the first segment ends at pi/4 and is added
    // whole, the second is cut at the middle of the right side.
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        const float from = i == 0 ? 0.0f : ClockwiseFromTop(outline[i] - centre);
        float to = ClockwiseFromTop(outline[i + 1] - centre);
        // The closing point is the top middle again, whose computed angle is 0; left so, the last
        // segment would be added whole as soon as the sweep passed the top left corner.
        if (i + 2 == outline.size()) to = 2.0f * std::numbers::pi_v<float>;
        if (sweep <= from) break;
        if (sweep >= to) {
            out.insert(out.end(), {centre, outline[i], outline[i + 1]});
        } else {
            out.insert(out.end(), {centre, outline[i], EdgePoint(centre, half, sweep)});
            break;
        }
    }
}
}  // namespace

void Image::SetFillAmount(float amount) {
    // The NaN test comes first because clamp would hand a NaN back unchanged.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

std::vector<glm::vec2> Image::FillTriangles() const {
    std::vector<glm::vec2> triangles;
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (rect == nullptr) return triangles;
    const glm::vec2 min = -rect->Pivot() * rect->SizeDelta();
    const glm::vec2 max = (glm::vec2(1.0f) - rect->Pivot()) * rect->SizeDelta();

    switch (fillMethod_) {
        case FillMethod::Simple:
            AddQuad(triangles, min, max);
            break;
        case FillMethod::Horizontal:
            if (fillAmount_ > 0.0f) AddQuad(triangles, min, {min.x + (max.x - min.x) * fillAmount_, max.y});
            break;
        case FillMethod::Vertical:
            if (fillAmount_ > 0.0f) AddQuad(triangles, min, {max.x, min.y + (max.y - min.y) * fillAmount_});
            break;
        case FillMethod::Radial360:
            if (fillAmount_ > 0.0f) AddRadial(triangles, min, max, fillAmount_);
            break;
    }
    return triangles;
}

void Image::BuildMesh(std::vector<UiBatch>& out) const {
    if (!Enabled()) return;
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (rect == nullptr) return;
    const std::vector<glm::vec2> triangles = FillTriangles();
    if (triangles.empty()) return;

    // Consecutive elements with the same texture share a batch; drawing order is unchanged.
    if (out.empty() || out.back().texture != sprite_ || out.back().alphaOnly) {
        out.push_back(UiBatch{sprite_, false, {}});
    }
    // Taken only after the possible push_back, which can move the batches.
    std::vector<UiVertex>& vertices = out.back().vertices;

    const glm::vec2 min = -rect->Pivot() * rect->SizeDelta();
    const glm::vec2 size = rect->SizeDelta();
    const Transform& t = transform();
    vertices.reserve(vertices.size() + triangles.size());
    for (const glm::vec2& p : triangles) {
        UiVertex vertex;
        vertex.position = t.TransformPoint({p.x, p.y, 0.0f});
        // Measured against the whole rectangle, so a half-filled horizontal image ends at u = 0.5
        // and crops its sprite instead of squeezing it. A zero side gives 0 instead of a division
        // by zero.
        vertex.uv = {size.x != 0.0f ? (p.x - min.x) / size.x : 0.0f,
                     size.y != 0.0f ? (p.y - min.y) / size.y : 0.0f};
        vertex.color = color_;
        vertices.push_back(vertex);
    }
}
