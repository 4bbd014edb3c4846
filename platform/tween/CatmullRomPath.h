#pragma once
// A Catmull-Rom curve in 3D through a list of points, sampled into a polyline so that it can be
// travelled at constant speed: a fraction of the way is a fraction of the sampled length, not of the
// curve parameter. The curve passes through every point; the ends get mirrored tangents.
#include <glm/glm.hpp>
#include <span>
#include <vector>

class CatmullRomPath {
public:
    // Rebuilds the curve through `points` with `resolution` samples per segment (at least 1).
    // A point that coincides with the one before it is skipped. Reuses the capacity it already has.
    void Build(std::span<const glm::vec3> points, int resolution);

    // The point at `fraction` of the length from the first point; fraction is clamped to 0..1.
    // An empty path gives the origin.
    glm::vec3 PointAt(float fraction) const;

    float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    // The polyline: the curve points themselves come at every `resolution`-th sample.
    const std::vector<glm::vec3>& Samples() const { return samples_; }

private:
    std::vector<glm::vec3> points_;  // the input without repeated points
    std::vector<glm::vec3> samples_;
    std::vector<float> cumulative_;  // length of the polyline up to each sample, world units
};
