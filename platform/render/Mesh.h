#pragma once
// Triangle meshes on the CPU: vertices (position, normal, colour) and indices, three per triangle,
// counter-clockwise seen from outside. Meshes are assets shared between mesh renderers through
// `std::shared_ptr`; the renderer uploads a mesh the first time it draws it and again whenever
// `Version()` changes.
//
// The builders make meshes centred on the origin, in local units, with outward normals and white
// vertex colours (the material colour then shows unchanged). Round shapes take a segment count: more
// segments, smoother silhouettes, more triangles.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};  // multiplies the material colour
};

class Mesh {
public:
    Mesh();
    Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);
    // A copy is a new mesh with the same triangles (its own identity, so the renderer caches it apart).
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }

    // Replaces the triangles. Indices must be below the vertex count and come in threes.
    void SetData(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);
    // Paints every vertex.
    void SetColor(const glm::vec4& color);
    // Adds another mesh's triangles, moved by `transform` (normals follow) and painted `color`
    // (multiplying its own vertex colours), so a product built from several shapes is one mesh.
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f),
                const glm::vec4& color = glm::vec4(1.0f));

    // Corners of the axis-aligned box around the vertices; both zero for an empty mesh.
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;

    // Distinct for every mesh ever made in this run; the renderer's cache key.
    uint64_t Id() const { return id_; }
    // Increases with every change of the triangles or colours.
    unsigned Version() const { return version_; }

    // An axis-aligned box of `size`, flat faces.
    static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
    // A box of `size` whose edges and corners are rounded with `radius` (at most half the smallest
    // side); `segments` steps per rounded quarter.
    static std::shared_ptr<Mesh> RoundedBox(const glm::vec3& size, float radius, int segments = 3);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 12);
    // Upright along y, centred: from -height/2 to +height/2, flat caps.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // Base disc at -height/2, apex at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // Upright along y; `height` is the whole length, hemispheres included (at least 2 * radius).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // A ring lying in the x-z plane around the y axis.
    static std::shared_ptr<Mesh> Torus(float majorRadius = 0.5f, float minorRadius = 0.15f, int segments = 32,
                                       int sides = 12);
    // A flat rectangle in the x-z plane facing +y.
    static std::shared_ptr<Mesh> Plane(float width = 1.0f, float depth = 1.0f);
    // A flat rectangle in the x-y plane facing +z.
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);

private:
    std::vector<MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
    uint64_t id_;
    unsigned version_ = 0;
};
