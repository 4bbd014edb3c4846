#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>

namespace {
uint64_t NextMeshId() {
    // Meshes may be built on a loader thread one day; an atomic counter costs nothing.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// A (nu + 1) x (nv + 1) grid of vertices from a surface function, i along u and j along v, with two
// triangles per cell. The surface must be oriented so that d/du x d/dv points outward; the triangles
// are then counter-clockwise seen from outside. Cells that collapse to a point on one side (the poles
// of a sphere, the apex of a cone) lose their degenerate triangle.
void AddGrid(std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices, int nu, int nv,
             const std::function<MeshVertex(int i, int j)>& at) {
    const auto base = static_cast<uint32_t>(vertices.size());
    for (int j = 0; j <= nv; ++j) {
        for (int i = 0; i <= nu; ++i) vertices.push_back(at(i, j));
    }
    auto index = [&](int i, int j) { return base + static_cast<uint32_t>(j * (nu + 1) + i); };
    auto add = [&](uint32_t a, uint32_t b, uint32_t c) {
        const glm::vec3& pa = vertices[a].position;
        const glm::vec3& pb = vertices[b].position;
        const glm::vec3& pc = vertices[c].position;
        if (pa == pb || pb == pc || pa == pc) return;
        indices.insert(indices.end(), {a, b, c});
    };
    for (int j = 0; j < nv; ++j) {
        for (int i = 0; i < nu; ++i) {
            add(index(i, j), index(i + 1, j), index(i + 1, j + 1));
            add(index(i, j), index(i + 1, j + 1), index(i, j + 1));
        }
    }
}

struct Face {
    glm::vec3 normal;
    glm::vec3 u;  // u x v == normal
    glm::vec3 v;
};

constexpr Face BOX_FACES[6] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
};

float Along(const glm::vec3& axis, const glm::vec3& half) {
    return glm::dot(glm::abs(axis), half);
}

// A flat disc at height y facing up (+y) or down.
void AddDisc(std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices, float radius, float y,
             bool facingUp, int segments) {
    const auto centre = static_cast<uint32_t>(vertices.size());
    const glm::vec3 normal(0.0f, facingUp ? 1.0f : -1.0f, 0.0f);
    vertices.push_back({{0.0f, y, 0.0f}, normal});
    for (int i = 0; i <= segments; ++i) {
        const float phi = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        vertices.push_back({{radius * std::cos(phi), y, radius * std::sin(phi)}, normal});
    }
    for (int i = 0; i < segments; ++i) {
        const uint32_t a = centre + 1 + static_cast<uint32_t>(i);
        if (facingUp) {
            indices.insert(indices.end(), {centre, a + 1, a});
        } else {
            indices.insert(indices.end(), {centre, a, a + 1});
        }
    }
}

float Phi(int i, int segments) {
    return glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
}

// The unit vector at polar angle step `ring` of `rings` (0 straight up, `rings` straight down) and
// azimuth phi. The poles are exact, so that their cells collapse cleanly instead of into slivers.
glm::vec3 PolarDirection(int ring, int rings, float phi) {
    if (ring <= 0) return {0.0f, 1.0f, 0.0f};
    if (ring >= rings) return {0.0f, -1.0f, 0.0f};
    const float theta = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
    return {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) : id_(NextMeshId()) {
    SetData(std::move(vertices), std::move(indices));
}

Mesh::Mesh(const Mesh& other) : vertices_(other.vertices_), indices_(other.indices_), id_(NextMeshId()) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        vertices_ = other.vertices_;
        indices_ = other.indices_;
        ++version_;
    }
    return *this;
}

void Mesh::SetData(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) {
    // A bad index would make the GPU read past the vertex buffer; drop broken triangles here instead.
    std::vector<uint32_t> kept;
    kept.reserve(indices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] < vertices.size() && indices[i + 1] < vertices.size() &&
            indices[i + 2] < vertices.size())
            kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(kept);
    ++version_;
}

void Mesh::SetColor(const glm::vec4& color) {
    for (MeshVertex& vertex : vertices_) vertex.color = color;
    ++version_;
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform, const glm::vec4& color) {
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    // A mirroring transform turns triangles inside out; swap two corners to keep them facing out.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.reserve(vertices_.size() + other.vertices_.size());
    for (const MeshVertex& vertex : other.vertices_) {
        MeshVertex moved = vertex;
        moved.position = glm::vec3(transform * glm::vec4(vertex.position, 1.0f));
        const glm::vec3 normal = normalMatrix * vertex.normal;
        moved.normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : vertex.normal;
        moved.color = vertex.color * color;
        vertices_.push_back(moved);
    }
    const std::vector<uint32_t>& source = other.indices_;
    indices_.reserve(indices_.size() + source.size());
    for (size_t i = 0; i + 2 < source.size(); i += 3) {
        if (mirrored) {
            indices_.insert(indices_.end(), {base + source[i], base + source[i + 2], base + source[i + 1]});
        } else {
            indices_.insert(indices_.end(), {base + source[i], base + source[i + 1], base + source[i + 2]});
        }
    }
    ++version_;
}

glm::vec3 Mesh::BoundsMin() const {
    if (vertices_.empty()) return glm::vec3(0.0f);
    glm::vec3 result = vertices_.front().position;
    for (const MeshVertex& vertex : vertices_) result = glm::min(result, vertex.position);
    return result;
}

glm::vec3 Mesh::BoundsMax() const {
    if (vertices_.empty()) return glm::vec3(0.0f);
    glm::vec3 result = vertices_.front().position;
    for (const MeshVertex& vertex : vertices_) result = glm::max(result, vertex.position);
    return result;
}

std::shared_ptr<Mesh> Mesh::Box(const glm::vec3& size) {
    const glm::vec3 half = 0.5f * size;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    for (const Face& face : BOX_FACES) {
        AddGrid(vertices, indices, 1, 1, [&](int i, int j) {
            const float a = i == 0 ? -1.0f : 1.0f;
            const float b = j == 0 ? -1.0f : 1.0f;
            return MeshVertex{(face.normal + a * face.u + b * face.v) * half, face.normal};
        });
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::RoundedBox(const glm::vec3& size, float radius, int segments) {
    const glm::vec3 half = 0.5f * glm::abs(size);
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    if (radius <= 0.0f) return Box(size);
    segments = std::max(segments, 1);
    const glm::vec3 inner = half - glm::vec3(radius);

    // Sample coordinates along one face axis: flat across the middle, then spaced by equal angles over
    // the rounded edge (each face covers the first 45 degrees of its edges; the neighbour the rest).
    auto samples = [&](float innerHalf) {
        std::vector<float> along;
        for (int k = segments; k >= 0; --k) {
            const float angle =
                glm::quarter_pi<float>() * static_cast<float>(k) / static_cast<float>(segments);
            along.push_back(-(innerHalf + radius * std::tan(angle)));
        }
        for (int k = 0; k <= segments; ++k) {
            if (k == 0 && innerHalf <= 0.0f) continue;  // the two middle samples would coincide
            const float angle =
                glm::quarter_pi<float>() * static_cast<float>(k) / static_cast<float>(segments);
            along.push_back(innerHalf + radius * std::tan(angle));
        }
        return along;
    };

    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    for (const Face& face : BOX_FACES) {
        const std::vector<float> us = samples(Along(face.u, inner));
        const std::vector<float> vs = samples(Along(face.v, inner));
        const float out = Along(face.normal, half);
        AddGrid(vertices, indices, static_cast<int>(us.size()) - 1, static_cast<int>(vs.size()) - 1,
                [&](int i, int j) {
                    const glm::vec3 flat = face.normal * out + face.u * us[i] + face.v * vs[j];
                    // Push the point out from the nearest point of the inner box by the radius.
                    const glm::vec3 core = glm::clamp(flat, -inner, inner);
                    const glm::vec3 direction = glm::normalize(flat - core);
                    return MeshVertex{core + direction * radius, direction};
                });
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    AddGrid(vertices, indices, segments, rings, [&](int i, int j) {
        const glm::vec3 n = PolarDirection(j, rings, Phi(i, segments));
        return MeshVertex{n * radius, n};
    });
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float top = 0.5f * height;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    AddGrid(vertices, indices, segments, 1, [&](int i, int j) {
        const float phi = Phi(i, segments);
        const glm::vec3 n(std::cos(phi), 0.0f, std::sin(phi));
        return MeshVertex{glm::vec3(n.x * radius, j == 0 ? top : -top, n.z * radius), n};
    });
    AddDisc(vertices, indices, radius, top, true, segments);
    AddDisc(vertices, indices, radius, -top, false, segments);
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float top = 0.5f * height;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    AddGrid(vertices, indices, segments, 1, [&](int i, int j) {
        // The apex gets one vertex per side, its normal half a step on, so each side shades smoothly.
        const float phi =
            Phi(i, segments) + (j == 0 ? glm::pi<float>() / static_cast<float>(segments) : 0.0f);
        const glm::vec3 n = glm::normalize(glm::vec3(height * std::cos(phi), radius, height * std::sin(phi)));
        if (j == 0) return MeshVertex{glm::vec3(0.0f, top, 0.0f), n};
        return MeshVertex{glm::vec3(radius * std::cos(phi), -top, radius * std::sin(phi)), n};
    });
    AddDisc(vertices, indices, radius, -top, false, segments);
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
    segments = std::max(segments, 4);
    const float reach = std::max(0.5f * height - radius, 0.0f);  // centre to each hemisphere's centre
    const int quarter = std::max(segments / 4, 2);               // rings per hemisphere
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // Rows 0..quarter are the upper hemisphere down to its equator, the next row repeats the equator
    // for the lower one; the band between the two equators is the straight part.
    AddGrid(vertices, indices, segments, 2 * quarter + 1, [&](int i, int j) {
        const bool upper = j <= quarter;
        const glm::vec3 n = PolarDirection(upper ? j : j - 1, 2 * quarter, Phi(i, segments));
        return MeshVertex{n * radius + glm::vec3(0.0f, upper ? reach : -reach, 0.0f), n};
    });
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::Torus(float majorRadius, float minorRadius, int segments, int sides) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    AddGrid(vertices, indices, segments, sides, [&](int i, int j) {
        const float phi = Phi(i, segments);
        const float theta = Phi(j, sides);
        const glm::vec3 radial(std::cos(phi), 0.0f, std::sin(phi));
        // Around the tube downward from the outer rim, so that the surface faces outward.
        const glm::vec3 n = std::cos(theta) * radial - std::sin(theta) * glm::vec3(0.0f, 1.0f, 0.0f);
        return MeshVertex{radial * majorRadius + n * minorRadius, n};
    });
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth) {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    AddGrid(vertices, indices, 1, 1, [&](int i, int j) {
        // u runs along z and v along x, so that u x v is +y.
        return MeshVertex{glm::vec3((j == 0 ? -0.5f : 0.5f) * width, 0.0f, (i == 0 ? -0.5f : 0.5f) * depth),
                          up};
    });
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    const glm::vec3 front(0.0f, 0.0f, 1.0f);
    AddGrid(vertices, indices, 1, 1, [&](int i, int j) {
        return MeshVertex{glm::vec3((i == 0 ? -0.5f : 0.5f) * width, (j == 0 ? -0.5f : 0.5f) * height, 0.0f),
                          front};
    });
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}
