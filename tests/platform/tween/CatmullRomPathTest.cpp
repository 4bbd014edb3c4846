#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "platform/tween/CatmullRomPath.h"

namespace {
// Distance from `p` to the polyline of the path's samples.
float DistanceToSamples(const CatmullRomPath& path, const glm::vec3& p) {
    float best = INFINITY;
    for (const glm::vec3& s : path.Samples()) best = std::min(best, glm::distance(s, p));
    return best;
}

TEST(CatmullRomPath, PassesThroughEveryPointAndEndsOnTheLast) {
    const std::vector<glm::vec3> points = {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, -1, 2}};
    for (int resolution : {1, 3, 10}) {
        CatmullRomPath path;
        path.Build(points, resolution);
        for (const glm::vec3& p : points) EXPECT_LT(DistanceToSamples(path, p), 1e-6f) << resolution;
        EXPECT_EQ(path.PointAt(0.0f), points.front());
        EXPECT_EQ(path.PointAt(1.0f), points.back());
    }
}

TEST(CatmullRomPath, BendsBetweenItsPointsInsteadOfCuttingCorners) {
    // A right-angle turn: a straight polyline would keep y == 0 on the whole first leg.
    CatmullRomPath path;
    path.Build(std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 10);
    float largestOffLine = 0.0f;
    for (const glm::vec3& s : path.Samples()) {
        if (s.x < 0.9f) largestOffLine = std::max(largestOffLine, std::abs(s.y));
    }
    EXPECT_GT(largestOffLine, 0.01f);
}

TEST(CatmullRomPath, TravelsAtConstantSpeedAcrossUnevenSegments) {
    // Segments of length 1 and 2 along x: half the way is x = 1.5, not the end of the first segment.
    CatmullRomPath path;
    path.Build(std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}, 20);
    EXPECT_NEAR(path.Length(), 3.0f, 1e-3f);
    EXPECT_NEAR(path.PointAt(0.5f).x, 1.5f, 0.01f);
    EXPECT_NEAR(path.PointAt(0.25f).x, 0.75f, 0.01f);
    EXPECT_NEAR(path.PointAt(0.9f).x, 2.7f, 0.01f);
}

TEST(CatmullRomPath, RepeatedPointsAreSkipped) {
    // A path handed its own start as the first point repeats it; that must not give a degenerate segment.
    CatmullRomPath path;
    path.Build(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}}, 10);
    const glm::vec3 middle = path.PointAt(0.5f);
    EXPECT_FALSE(std::isnan(middle.x) || std::isnan(middle.y) || std::isnan(middle.z));
    EXPECT_NEAR(middle.x, 1.0f, 1e-3f);
    EXPECT_NEAR(path.Length(), 2.0f, 1e-4f);
}

TEST(CatmullRomPath, ASinglePointIsAPlaceToStay) {
    CatmullRomPath path;
    path.Build(std::vector<glm::vec3>{{1, 2, 3}}, 10);
    EXPECT_EQ(path.Length(), 0.0f);
    EXPECT_EQ(path.PointAt(0.5f), glm::vec3(1, 2, 3));
}
}  // namespace
