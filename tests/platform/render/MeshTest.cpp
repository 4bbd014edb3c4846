/*
 * Builds the primitive meshes and checks their geometry, then checks what editing a mesh does to
 * it. A table of builders runs through two shared helpers: one walks the triangles for valid
 * indices, winding and unit normals, the other compares bounds within a tolerance. Further tests
 * measure round shapes point by point, append meshes under a transform, and feed in raw data with
 * bad indices. Each test makes its own meshes, so the tests share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace {

struct BuilderCase {
    std::string name;
    // Kept as a function so that the mesh is built inside the loop. The shapes are centred on the
    // origin, so the bounds are plus and minus half of the full size.
    std::function<std::shared_ptr<Mesh>()> build;
    glm::vec3 boundsMin;
    glm::vec3 boundsMax;
};

// Every triangle must be counter-clockwise seen from outside (the side its vertex normals point to),
// or back-face culling would cut holes in the shape.
void ExpectOutwardAndWellFormed(const Mesh& mesh, const std::string& what) {
    const auto& vertices = mesh.Vertices();
    const auto& indices = mesh.Indices();
    ASSERT_GT(mesh.TriangleCount(), 0) << what;
    // Whole triangles only: this is what lets the loop read i + 1 and i + 2. A failed ASSERT
    // leaves just this helper, and the calling test goes on with its next check.
    ASSERT_EQ(indices.size() % 3, 0u) << what;
    int inward = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        ASSERT_LT(indices[i], vertices.size()) << what;
        ASSERT_LT(indices[i + 1], vertices.size()) << what;
        ASSERT_LT(indices[i + 2], vertices.size()) << what;
        const MeshVertex& a = vertices[indices[i]];
        const MeshVertex& b = vertices[indices[i + 1]];
        const MeshVertex& c = vertices[indices[i + 2]];
        // The cross product points to the side from which a, b, c run counter-clockwise: (0,0,0),
        // (1,0,0), (0,1,0) give (0,0,1).
        const glm::vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
        // Only the sign matters, so the normals are summed and not averaged. With <= a triangle of
        // zero area counts as a failure too, because its cross product is zero.
        if (glm::dot(facing, a.normal + b.normal + c.normal) <= 0.0f) ++inward;
    }
    EXPECT_EQ(inward, 0) << what << ": triangles facing inward";
    for (const MeshVertex& vertex : vertices) {
        ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f) << what;
    }
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance,
                const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace

TEST(MeshTest, BuildersFaceOutwardAndFillTheirSize) {
    const std::vector<BuilderCase> cases = {
        {"box",
         [] {
             return Mesh::Box({2.0f, 1.0f, 0.5f});
         },
         {-1.0f, -0.5f, -0.25f},
         {1.0f, 0.5f, 0.25f}},
        {"rounded box",
         [] {
             return Mesh::RoundedBox({2.0f, 1.0f, 0.6f}, 0.2f, 3);
         },
         {-1.0f, -0.5f, -0.3f},
         {1.0f, 0.5f, 0.3f}},
        {"rounded box, radius too big",
         [] {
             // A radius of 5 cannot fit into a half side of 0.5, yet the mesh must still fill
             // exactly the unit box.
             return Mesh::RoundedBox({1.0f, 1.0f, 1.0f}, 5.0f, 2);
         },
         {-0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, 0.5f}},
        {"sphere", [] { return Mesh::Sphere(0.75f, 16, 8); }, glm::vec3(-0.75f), glm::vec3(0.75f)},
        {"cylinder",
         [] { return Mesh::Cylinder(0.5f, 2.0f, 16); },
         {-0.5f, -1.0f, -0.5f},
         {0.5f, 1.0f, 0.5f}},
        {"cone", [] { return Mesh::Cone(0.5f, 1.5f, 16); }, {-0.5f, -0.75f, -0.5f}, {0.5f, 0.75f, 0.5f}},
        {"capsule",
         [] { return Mesh::Capsule(0.25f, 1.5f, 16); },
         {-0.25f, -0.75f, -0.25f},
         {0.25f, 0.75f, 0.25f}},
        {"torus",
         [] { return Mesh::Torus(1.0f, 0.25f, 24, 8); },
         {-1.25f, -0.25f, -1.25f},
         {1.25f, 0.25f, 1.25f}},
        {"plane", [] { return Mesh::Plane(3.0f, 2.0f); }, {-1.5f, 0.0f, -1.0f}, {1.5f, 0.0f, 1.0f}},
        {"quad", [] { return Mesh::Quad(3.0f, 2.0f); }, {-1.5f, -1.0f, 0.0f}, {1.5f, 1.0f, 0.0f}},
    };
    for (const BuilderCase& row : cases) {
        const std::shared_ptr<Mesh> mesh = row.build();
        ExpectOutwardAndWellFormed(*mesh, row.name);
        ExpectNear(mesh->BoundsMin(), row.boundsMin, 1e-4f, row.name + " min");
        ExpectNear(mesh->BoundsMax(), row.boundsMax, 1e-4f, row.name + " max");
    }
}

TEST(MeshTest, RoundShapesKeepTheirRadius) {
    const std::shared_ptr<Mesh> sphere = Mesh::Sphere(0.8f, 12, 6);
    for (const MeshVertex& vertex : sphere->Vertices())
        ASSERT_NEAR(glm::length(vertex.position), 0.8f, 1e-5f);

    // Every point of a rounded box lies on the inner box grown by the radius.
    const glm::vec3 half(1.0f, 0.5f, 0.3f);
    const float radius = 0.2f;
    const std::shared_ptr<Mesh> rounded = Mesh::RoundedBox(2.0f * half, radius, 4);
    // This gives (0.8, 0.3, 0.1). The radius must stay below the smallest half side, 0.3, or the
    // clamp below would get a minimum above its maximum.
    const glm::vec3 inner = half - glm::vec3(radius);
    for (const MeshVertex& vertex : rounded->Vertices()) {
        // The nearest point of the inner box. A vertex at (1, 0, 0) clamps to (0.8, 0, 0), which
        // is 0.2 away, the radius.
        const glm::vec3 core = glm::clamp(vertex.position, -inner, inner);
        ASSERT_NEAR(glm::distance(vertex.position, core), radius, 1e-5f);
    }
}

TEST(MeshTest, AppendMovesTrianglesAndKeepsThemFacingOutUnderAMirror) {
    Mesh product;
    product.Append(*Mesh::Box(glm::vec3(1.0f)), glm::translate(glm::mat4(1.0f), {0.0f, 2.0f, 0.0f}),
                   {1, 0, 0, 1});
    // Scaling x by -1 reverses the winding of the triangles, so Append has to turn them round
    // again or the outward check below fails.
    product.Append(*Mesh::Cone(0.5f, 1.0f, 8), glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(product.TriangleCount(),
              Mesh::Box()->TriangleCount() + Mesh::Cone(0.5f, 1.0f, 8)->TriangleCount());
    ExpectOutwardAndWellFormed(product, "box and mirrored cone");
    // The unit box moved up by 2 reaches y = 2.5. The cone stays at the origin and reaches only
    // 0.5.
    ExpectNear(product.BoundsMax(), {0.5f, 2.5f, 0.5f}, 1e-5f, "max");
    // Appended vertices go behind the ones already there, so the front one is from the red box and
    // the back one from the cone, which was given no colour and stays white.
    EXPECT_EQ(product.Vertices().front().color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(product.Vertices().back().color, glm::vec4(1.0f));
}

TEST(MeshTest, ChangesBumpTheVersionAndCopiesAreNewMeshes) {
    const std::shared_ptr<Mesh> box = Mesh::Box();
    const unsigned before = box->Version();
    box->SetColor({0, 1, 0, 1});
    EXPECT_GT(box->Version(), before);
    // Read again after the repaint, so that Append has to raise the version by itself.
    const unsigned painted = box->Version();
    box->Append(*Mesh::Quad());
    EXPECT_GT(box->Version(), painted);

    const Mesh copy(*box);
    EXPECT_NE(copy.Id(), box->Id());
    EXPECT_EQ(copy.TriangleCount(), box->TriangleCount());
}

TEST(MeshTest, SetDataDropsTrianglesThatPointPastTheVertices) {
    Mesh mesh;
    // Of the eight indices 0, 1, 2 stay. The triangle 0, 2, 7 goes because there are only three
    // vertices, and the trailing 1, 2 do not make a triangle.
    mesh.SetData({{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}}, {0, 1, 2, 0, 2, 7, 1, 2});
    EXPECT_EQ(mesh.Indices(), (std::vector<uint32_t>{0, 1, 2}));
}
