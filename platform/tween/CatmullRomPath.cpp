/*
 * Turns a list of 3D points into a polyline along a Catmull-Rom curve and finds positions on it by
 * travelled length. Build does the costly part once: it filters the points, samples each segment
 * and sums the lengths, so that samples_ and cumulative_ have one entry each per sample. PointAt
 * then only searches those sums, so it answers for the last Build.
 */
#include "platform/tween/CatmullRomPath.h"

#include <algorithm>

namespace {
// Points closer than this are one point: a zero-length segment would make the sampling degenerate.
constexpr float SAME_POINT_DISTANCE = 1e-5f;

// The cubic from p1 (s = 0) to p2 (s = 1); p0 and p3 only shape the tangents, (p2 - p0) / 2 at the
// start and (p3 - p1) / 2 at the end.
glm::vec3 Segment(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                  float s) {
    const float s2 = s * s;
    const float s3 = s2 * s;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * s3);
}
}  // namespace

void CatmullRomPath::Build(std::span<const glm::vec3> points, int resolution) {
    points_.clear();
    samples_.clear();
    cumulative_.clear();
    for (const glm::vec3& p : points) {
        if (points_.empty() || glm::distance(points_.back(), p) > SAME_POINT_DISTANCE) points_.push_back(p);
    }
    if (points_.empty()) return;

    const int perSegment = std::max(resolution, 1);
    const size_t n = points_.size();
    // Each segment adds its start and perSegment - 1 inner samples, and the last point closes the
    // list: 3 points at resolution 4 give 9 samples.
    samples_.reserve((n - 1) * static_cast<size_t>(perSegment) + 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        const glm::vec3& p1 = points_[i];
        const glm::vec3& p2 = points_[i + 1];
        // The ends lack an outer neighbour, so one is mirrored: for points 0 and 10 on an axis, p0
        // is -10 and p3 is 20, which keeps a lone segment straight.
        const glm::vec3 p0 = i > 0 ? points_[i - 1] : 2.0f * p1 - p2;
        const glm::vec3 p3 = i + 2 < n ? points_[i + 2] : 2.0f * p2 - p1;
        samples_.push_back(p1);  // exact, so that the curve really passes through its points
        for (int k = 1; k < perSegment; ++k) {
            samples_.push_back(
                Segment(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(perSegment)));
        }
    }
    samples_.push_back(points_.back());

    cumulative_.reserve(samples_.size());
    float length = 0.0f;
    cumulative_.push_back(0.0f);
    for (size_t i = 1; i < samples_.size(); ++i) {
        length += glm::distance(samples_[i - 1], samples_[i]);
        cumulative_.push_back(length);
    }
}

glm::vec3 CatmullRomPath::PointAt(float fraction) const {
    if (samples_.empty()) return glm::vec3(0.0f);
    const float length = Length();
    if (samples_.size() == 1 || length <= 0.0f) return samples_.front();
    // Negated so that a NaN fraction gives the first point too.
    if (!(fraction > 0.0f)) return samples_.front();
    if (fraction >= 1.0f) return samples_.back();

    const float distance = fraction * length;
    // First sample beyond the distance; the point lies on the polyline piece that ends there.
    const auto after = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    // The clamp keeps end - 1 and end valid if rounding puts the distance at the full length. With
    // sums 0, 2, 5 and distance 3, end is 2 and along is 1/3.
    const size_t end =
        std::clamp<size_t>(static_cast<size_t>(after - cumulative_.begin()), 1, samples_.size() - 1);
    const float pieceStart = cumulative_[end - 1];
    const float piece = cumulative_[end] - pieceStart;
    const float along = piece > 0.0f ? (distance - pieceStart) / piece : 0.0f;
    return glm::mix(samples_[end - 1], samples_[end], along);
}
