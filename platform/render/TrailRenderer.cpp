/*
 * Keeps a time-ordered list of positions and turns it into triangles on demand. Start and Update
 * maintain the list, while BuildRibbon only reads it, so the same points can be built for several
 * cameras, each with its own eye. Age and BuildRibbon both measure a point's age against the same
 * game clock.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {
glm::vec3 SafeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : fallback;
}
}  // namespace

void TrailRenderer::Start() {
    Record();
}

void TrailRenderer::Update() {
    // Ageing comes first: when an object at rest loses its last point, Record finds the list empty
    // and adds a new one at the same place.
    Age();
    if (emitting_) Record();
}

void TrailRenderer::Age() {
    const double now = ::Time::timeAsDouble();
    const double oldest = now - static_cast<double>(time_);
    // Points are oldest first, so the expired ones are a prefix.
    const auto firstAlive = std::find_if(points_.begin(), points_.end(),
                                         [&](const Point& point) { return point.birth >= oldest; });
    points_.erase(points_.begin(), firstAlive);
}

void TrailRenderer::Record() {
    const glm::vec3 position = transform().Position();
    // Distance is measured from the last recorded point, not the last frame, so slow movement adds
    // up: at 0.02, straight steps of 0.006 record on the fourth.
    if (!points_.empty() && glm::distance(points_.back().position, position) < minVertexDistance_) return;
    points_.push_back({position, ::Time::timeAsDouble()});
}

void TrailRenderer::BuildRibbon(const glm::vec3& eye, const glm::vec3& forward, bool orthographic,
                                std::vector<UiVertex>& out) const {
    if (!Enabled() || points_.empty()) return;
    const double now = ::Time::timeAsDouble();

    struct Sample {
        glm::vec3 position;
        float age;
    };
    std::vector<Sample> samples;
    samples.reserve(points_.size() + 1);
    for (const Point& point : points_) {
        const float age = static_cast<float>(now - point.birth);
        if (age > time_) continue;  // aged out since the last update
        samples.push_back({point.position, age});
    }
    // The head is wherever the object is now, recorded or not, so the ribbon never lags a frame.
    const glm::vec3 head = transform().Position();
    // A head on top of the last sample is skipped, since a repeated position would add a segment
    // of no length.
    if (samples.empty() || glm::distance(samples.back().position, head) > 1e-5f)
        samples.push_back({head, 0.0f});
    if (samples.size() < 2) return;

    const glm::vec3 facing = transform().Forward();
    const float lifetime = std::max(time_, 1e-6f);
    const size_t count = samples.size();
    glm::vec3 lastSide(1.0f, 0.0f, 0.0f);
    std::vector<UiVertex> edges;  // two per sample: left, right
    edges.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // The tangent spans both neighbours; at either end the sample itself stands in for the
        // missing one.
        const glm::vec3& previous = samples[i == 0 ? 0 : i - 1].position;
        const glm::vec3& next = samples[std::min(i + 1, count - 1)].position;
        const glm::vec3 tangent = SafeNormalize(next - previous, glm::vec3(1.0f, 0.0f, 0.0f));
        glm::vec3 normal = facing;
        if (alignment_ == Alignment::View) {
            normal = orthographic ? -forward : SafeNormalize(eye - samples[i].position, -forward);
        }
        // Seen along the tangent there is no sideways direction; keep the previous one.
        const glm::vec3 side = SafeNormalize(glm::cross(tangent, normal), lastSide);
        lastSide = side;

        // With a lifetime of 5, a sample aged 2.5 gets t = 0.5, halfway between the start and end
        // width and colour.
        const float t = std::clamp(samples[i].age / lifetime, 0.0f, 1.0f);
        const float halfWidth = 0.5f * (startWidth_ + (endWidth_ - startWidth_) * t);
        const glm::vec4 color = startColor_ + (endColor_ - startColor_) * t;
        // Spaced by index, not by distance, from 0 at the tail to 1 at the head; the early return
        // for fewer than two samples keeps the divisor above zero.
        const float u = static_cast<float>(i) / static_cast<float>(count - 1);
        edges.push_back({samples[i].position + side * halfWidth, {u, 1.0f}, color});
        edges.push_back({samples[i].position - side * halfWidth, {u, 0.0f}, color});
    }
    out.reserve(out.size() + (count - 1) * 6);
    for (size_t i = 0; i + 1 < count; ++i) {
        const UiVertex& a = edges[2 * i];
        const UiVertex& b = edges[2 * i + 1];
        const UiVertex& c = edges[2 * i + 2];
        const UiVertex& d = edges[2 * i + 3];
        // Both triangles share the diagonal a-d, so three samples give two quads and 12 vertices.
        out.insert(out.end(), {a, b, d, a, d, c});
    }
}
