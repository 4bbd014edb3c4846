/*
 * Builds triangle meshes for simple solids and panels, hangs them on scene objects and measures
 * the result. The shape functions share one pattern: they compute corner points, register them
 * with a local Builder as vertices with normals, join them by index and turn the Builder into a
 * Mesh as the last step. Normals drive everything, since the Builder orders each triangle's
 * corners to agree with them, so a wrong normal flips a face as well as its shading. Corners that
 * share an index shade smoothly, while corners registered again with another normal give a hard
 * edge. AddPart then places a finished mesh under a parent, and LocalBounds reads such a tree
 * back.
 */
#include "content/look/MeshKit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace meshkit {
namespace {
// Collects triangles; each is turned to face the way its corners' normals point, so the shapes below
// need not track winding by hand.
class Builder {
public:
    // Normalises the normal, so callers may pass any non-zero length: Frustum and SlantedCylinder
    // pass unscaled directions. Equal positions are not merged; a new index comes back each time,
    // and reusing an index is what makes two triangles share a corner.
    uint32_t Vertex(const glm::vec3& position, const glm::vec3& normal,
                    const glm::vec4& color = glm::vec4(1.0f)) {
        vertices_.push_back({position, glm::normalize(normal), color});
        return static_cast<uint32_t>(vertices_.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const glm::vec3 pa = vertices_[a].position;
        // The cross product's length is twice the triangle's area, and its direction follows the
        // order a, b, c. That one vector serves both the size test and the facing test below.
        const glm::vec3 face = glm::cross(vertices_[b].position - pa, vertices_[c].position - pa);
        const glm::vec3 normal = vertices_[a].normal + vertices_[b].normal + vertices_[c].normal;
        // Shapes rely on this drop where corners coincide: a Frustum with topRadius 0 loses its
        // top cap and one triangle of each side quad, and comes out as a plain cone.
        if (glm::dot(face, face) < 1e-20f) return;  // degenerate: nothing to draw
        // Swapping two corners reverses the winding. The indices are by-value copies, so the
        // caller's own are unaffected.
        if (glm::dot(face, normal) < 0.0f) std::swap(b, c);
        indices_.insert(indices_.end(), {a, b, c});
    }
    // The corners must go round the perimeter, because the split runs along the diagonal a-c; a
    // crossed order would fold the quad over itself. Each half is oriented and size-tested
    // separately, so a quad with two equal neighbouring corners still yields one triangle.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat face: its own corners with the face normal (`outward` picks the side).
    void FlatTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& outward) {
        glm::vec3 normal = glm::cross(b - a, c - a);
        // Must come before the normalising, which would divide by zero for corners on one line.
        if (glm::dot(normal, normal) < 1e-20f) return;
        normal = glm::normalize(normal);
        // Just the sign of the dot product counts, so `outward` can be a rough direction of any
        // length, as long as it leans to the outer side of the face.
        if (glm::dot(normal, outward) < 0.0f) normal = -normal;
        // Three new vertices per triangle keep the facet's shading flat. The order in which the
        // arguments are evaluated is unspecified, so the index values may vary, but each still
        // lands in its own parameter.
        Triangle(Vertex(a, normal), Vertex(b, normal), Vertex(c, normal));
    }
    void FlatQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                  const glm::vec3& outward) {
        FlatTriangle(a, b, c, outward);
        FlatTriangle(a, c, d, outward);
    }
    // Moves both lists out of the builder, so call it once, after the last triangle.
    std::shared_ptr<Mesh> Build() {
        return std::make_shared<Mesh>(std::move(vertices_), std::move(indices_));
    }

private:
    std::vector<MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
};

// A flat convex cap: a fan round `centre` facing `normal`.
void Cap(Builder& builder, const glm::vec3& centre, const std::vector<glm::vec3>& ring,
         const glm::vec3& normal) {
    // The cap has its own vertices, apart from those of the walls, so the rim stays a hard edge.
    // The fan needs a `centre` from which the whole ring is visible, which holds for a point
    // inside a convex ring.
    const uint32_t middle = builder.Vertex(centre, normal);
    std::vector<uint32_t> corners;
    corners.reserve(ring.size());
    for (const glm::vec3& point : ring) corners.push_back(builder.Vertex(point, normal));
    for (size_t i = 0; i < corners.size(); ++i) {
        // The modulo closes the fan: with 8 corners the last triangle joins corner 7 to corner 0.
        builder.Triangle(middle, corners[i], corners[(i + 1) % corners.size()]);
    }
}
}  // namespace

// The rightmost factor acts first: a point is scaled, then turned, then moved. With scale 2 and
// position (5, 0, 0), the point (1, 0, 0) goes to 7 on x, not 12.
glm::mat4 Pose(const glm::vec3& position, const glm::vec3& eulerDegrees, const glm::vec3& scale) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(EulerToQuat(eulerDegrees)) *
           glm::scale(glm::mat4(1.0f), scale);
}

// The mesh is shared, so one mesh can serve several parts. The material comes as a raw pointer and
// no ownership is taken here; those from SurfaceMaterial and ProductMaterial stay alive for the
// whole run.
MeshRenderer* AddPart(Scene& scene, Transform& parent, std::string name, std::shared_ptr<const Mesh> mesh,
                      Material* material, const glm::vec3& position, const glm::vec3& eulerDegrees,
                      const glm::vec3& scale) {
    GameObject* object = scene.CreateGameObject(std::move(name), &parent);
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalEulerAngles(eulerDegrees);
    object->transform().SetLocalScale(scale);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetMesh(std::move(mesh));
    renderer->SetMaterial(material);
    return renderer;
}

// Sweeps a circle of `minorRadius` along the arc: each row is one cross-section, and neighbouring
// rows are joined by quads. The angles may run either way, since winding follows the normals.
std::shared_ptr<Mesh> Arc(float majorRadius, float minorRadius, float fromDegrees, float toDegrees,
                          int segments, int sides) {
    segments = std::max(segments, 1);
    sides = std::max(sides, 3);
    Builder builder;
    std::vector<std::vector<uint32_t>> rows;
    for (int i = 0; i <= segments; ++i) {
        const float theta =
            glm::radians(fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / segments);
        const glm::vec3 radial{std::cos(theta), 0.0f, std::sin(theta)};
        std::vector<uint32_t> row;
        // Goes up to and including `sides`, so the last vertex lies on the first and the quad loop
        // can use j + 1 without wrapping. The rows work likewise, with `segments` + 1 of them.
        for (int j = 0; j <= sides; ++j) {
            const float phi = glm::two_pi<float>() * static_cast<float>(j) / sides;
            // The cross-section circle is spanned by the radial direction and +y, so this unit
            // vector is both the surface normal and the offset direction from the tube's centre
            // line.
            const glm::vec3 normal = std::cos(phi) * radial + std::sin(phi) * glm::vec3(0.0f, 1.0f, 0.0f);
            row.push_back(builder.Vertex(radial * majorRadius + normal * minorRadius, normal));
        }
        rows.push_back(std::move(row));
    }
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j < sides; ++j) {
            builder.Quad(rows[i][j], rows[i + 1][j], rows[i + 1][j + 1], rows[i][j + 1]);
        }
    }
    std::shared_ptr<Mesh> mesh = builder.Build();
    const auto cap = Mesh::Sphere(minorRadius, sides, std::max(4, sides / 2));
    // The round ends are whole spheres of the tube's own radius centred on its end points; the
    // inner halves disappear inside the tube. They are appended to the built mesh, as the builder
    // has been emptied by then.
    for (float degrees : {fromDegrees, toDegrees}) {
        const float theta = glm::radians(degrees);
        mesh->Append(*cap, Pose(majorRadius * glm::vec3(std::cos(theta), 0.0f, std::sin(theta))));
    }
    return mesh;
}

// `facets` counts the sides of the table, so 8 gives 8 crown quads and 8 pavilion triangles
// besides the table's fan. The facets use the flat builders, which is why their edges stay sharp.
std::shared_ptr<Mesh> Gem(float radius, float crownHeight, float pavilionDepth, int facets) {
    facets = std::max(facets, 3);
    Builder builder;
    const float tableRadius = 0.58f * radius;
    std::vector<glm::vec3> table;
    std::vector<glm::vec3> girdle;
    for (int i = 0; i < facets; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / facets;
        const glm::vec2 direction{std::cos(angle), std::sin(angle)};
        table.emplace_back(direction.x * tableRadius, crownHeight, direction.y * tableRadius);
        girdle.emplace_back(direction.x * radius, 0.0f, direction.y * radius);
    }
    Cap(builder, {0.0f, crownHeight, 0.0f}, table, {0.0f, 1.0f, 0.0f});
    const glm::vec3 apex{0.0f, -pavilionDepth, 0.0f};
    for (int i = 0; i < facets; ++i) {
        const int next = (i + 1) % facets;
        // The middle of the girdle edge points away from the axis. Tilted up for the crown and
        // down for the pavilion, it merely tells FlatTriangle which side is outside; the true
        // normal comes from the corners.
        const glm::vec3 out = 0.5f * (girdle[i] + girdle[next]);
        builder.FlatQuad(table[i], table[next], girdle[next], girdle[i],
                         out + glm::vec3(0.0f, crownHeight, 0.0f));
        builder.FlatTriangle(girdle[i], girdle[next], apex, out - glm::vec3(0.0f, pavilionDepth, 0.0f));
    }
    return builder.Build();
}

std::shared_ptr<Mesh> RoundedSlab(float width, float depth, float thickness, float radius,
                                  int cornerSegments) {
    cornerSegments = std::max(cornerSegments, 1);
    const glm::vec2 half{0.5f * width, 0.5f * depth};
    // The upper limit keeps the corner centres from crossing: at half the shorter side they meet,
    // and the ends become half circles. The small lower limit keeps each corner arc from shrinking
    // to a single point.
    radius = std::clamp(radius, 1e-4f, std::min(half.x, half.y));
    // The outline, counter-clockwise from +x seen from above, with its outward normals.
    std::vector<glm::vec2> outline;
    std::vector<glm::vec2> normals;
    // The order must match the angles below: corner c covers the quarter turn from c * 90 to (c +
    // 1) * 90 degrees, so corner 1, at -x and +z, covers 90 to 180.
    const glm::vec2 corners[4] = {{half.x - radius, half.y - radius},
                                  {-(half.x - radius), half.y - radius},
                                  {-(half.x - radius), -(half.y - radius)},
                                  {half.x - radius, -(half.y - radius)}};
    for (int c = 0; c < 4; ++c) {
        // Both ends of the quarter turn are included, so neighbouring corners each have a point at
        // the shared angle. These two points have the same normal, and the quad between them is
        // the flat side. Six segments give 4 * 7 = 28 outline points.
        for (int s = 0; s <= cornerSegments; ++s) {
            const float angle =
                glm::half_pi<float>() * (static_cast<float>(c) + static_cast<float>(s) / cornerSegments);
            const glm::vec2 direction{std::cos(angle), std::sin(angle)};
            outline.push_back(corners[c] + radius * direction);
            normals.push_back(direction);
        }
    }
    Builder builder;
    const float top = 0.5f * thickness;
    std::vector<glm::vec3> topRing;
    std::vector<glm::vec3> bottomRing;
    for (const glm::vec2& point : outline) {
        topRing.emplace_back(point.x, top, point.y);
        bottomRing.emplace_back(point.x, -top, point.y);
    }
    Cap(builder, {0.0f, top, 0.0f}, topRing, {0.0f, 1.0f, 0.0f});
    Cap(builder, {0.0f, -top, 0.0f}, bottomRing, {0.0f, -1.0f, 0.0f});
    for (size_t i = 0; i < outline.size(); ++i) {
        const size_t next = (i + 1) % outline.size();
        const glm::vec3 n0{normals[i].x, 0.0f, normals[i].y};
        const glm::vec3 n1{normals[next].x, 0.0f, normals[next].y};
        builder.Quad(builder.Vertex(bottomRing[i], n0), builder.Vertex(bottomRing[next], n1),
                     builder.Vertex(topRing[next], n1), builder.Vertex(topRing[i], n0));
    }
    return builder.Build();
}

std::shared_ptr<Mesh> SlantedCylinder(float radius, float lowHeight, float highHeight, int segments) {
    segments = std::max(segments, 3);
    Builder builder;
    // Height gained per unit of x across the diameter. The radius must not be zero, as this and
    // topAt divide by it.
    const float slope = (highHeight - lowHeight) / (2.0f * radius);
    // Maps x from -radius..radius to lowHeight..highHeight. With radius 1 and heights 1 and 3, x =
    // -1 gives 1, x = 0 gives 2 and x = 1 gives 3.
    auto topAt = [&](float x) { return lowHeight + (highHeight - lowHeight) * (x / radius + 1.0f) * 0.5f; };
    std::vector<glm::vec3> topRing;
    std::vector<glm::vec3> bottomRing;
    for (int i = 0; i < segments; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / segments;
        const float x = radius * std::cos(angle);
        const float z = radius * std::sin(angle);
        topRing.emplace_back(x, topAt(x), z);
        bottomRing.emplace_back(x, 0.0f, z);
    }
    // A plane rising by `slope` along x has the normal (-slope, 1, 0). The fan's centre sits at
    // the mean height, which lies on that plane, so the cut stays flat.
    Cap(builder, {0.0f, topAt(0.0f), 0.0f}, topRing, glm::normalize(glm::vec3(-slope, 1.0f, 0.0f)));
    Cap(builder, {0.0f, 0.0f, 0.0f}, bottomRing, {0.0f, -1.0f, 0.0f});
    for (int i = 0; i < segments; ++i) {
        const int next = (i + 1) % segments;
        // The wall is upright however the top is cut, so its normals have no y part. The bottom
        // point serves as the direction, and Vertex scales it to unit length.
        const glm::vec3 n0{bottomRing[i].x, 0.0f, bottomRing[i].z};
        const glm::vec3 n1{bottomRing[next].x, 0.0f, bottomRing[next].z};
        builder.Quad(builder.Vertex(bottomRing[i], n0), builder.Vertex(bottomRing[next], n1),
                     builder.Vertex(topRing[next], n1), builder.Vertex(topRing[i], n0));
    }
    return builder.Build();
}

std::shared_ptr<Mesh> Frustum(float bottomRadius, float topRadius, float height, int segments) {
    segments = std::max(segments, 3);
    Builder builder;
    const float half = 0.5f * height;
    std::vector<glm::vec3> topRing;
    std::vector<glm::vec3> bottomRing;
    std::vector<glm::vec3> sideNormals;
    for (int i = 0; i < segments; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / segments;
        const glm::vec2 direction{std::cos(angle), std::sin(angle)};
        topRing.emplace_back(direction.x * topRadius, half, direction.y * topRadius);
        bottomRing.emplace_back(direction.x * bottomRadius, -half, direction.y * bottomRadius);
        // Perpendicular to the slanted side. With radii 2 and 1 and height 1, the side at +x runs
        // by (-1, 1) in x and y and the normal is (1, 1), whose dot product with it is zero. Equal
        // radii give a horizontal normal.
        sideNormals.emplace_back(direction.x * height, bottomRadius - topRadius, direction.y * height);
    }
    Cap(builder, {0.0f, half, 0.0f}, topRing, {0.0f, 1.0f, 0.0f});
    Cap(builder, {0.0f, -half, 0.0f}, bottomRing, {0.0f, -1.0f, 0.0f});
    for (int i = 0; i < segments; ++i) {
        const int next = (i + 1) % segments;
        builder.Quad(builder.Vertex(bottomRing[i], sideNormals[i]),
                     builder.Vertex(bottomRing[next], sideNormals[next]),
                     builder.Vertex(topRing[next], sideNormals[next]),
                     builder.Vertex(topRing[i], sideNormals[i]));
    }
    return builder.Build();
}

std::shared_ptr<Mesh> Prism(const std::vector<glm::vec2>& cornersXZ, float thickness) {
    Builder builder;
    const float half = 0.5f * thickness;
    glm::vec2 centre(0.0f);
    for (const glm::vec2& corner : cornersXZ) centre += corner;
    // The mean of the corners lies inside a convex polygon, which both the cap fans and the
    // outward test below depend on. The max avoids dividing by zero for an empty list, which ends
    // up with no triangles.
    centre /= static_cast<float>(std::max<size_t>(cornersXZ.size(), 1));
    std::vector<glm::vec3> topRing;
    std::vector<glm::vec3> bottomRing;
    for (const glm::vec2& corner : cornersXZ) {
        topRing.emplace_back(corner.x, half, corner.y);
        bottomRing.emplace_back(corner.x, -half, corner.y);
    }
    Cap(builder, {centre.x, half, centre.y}, topRing, {0.0f, 1.0f, 0.0f});
    Cap(builder, {centre.x, -half, centre.y}, bottomRing, {0.0f, -1.0f, 0.0f});
    for (size_t i = 0; i < cornersXZ.size(); ++i) {
        const size_t next = (i + 1) % cornersXZ.size();
        const glm::vec2 mid = 0.5f * (cornersXZ[i] + cornersXZ[next]);
        // Points from the centre to the middle of the edge; for a convex outline that is always
        // the outer side, whichever way the corners run.
        const glm::vec3 outward{mid.x - centre.x, 0.0f, mid.y - centre.y};
        builder.FlatQuad(bottomRing[i], bottomRing[next], topRing[next], topRing[i], outward);
    }
    return builder.Build();
}

std::shared_ptr<Mesh> Panel(const glm::vec3& size, int thinAxis, int bandAxis, const std::vector<float>& cuts,
                            const CornerPaint& paint, int cutSides) {
    thinAxis = std::clamp(thinAxis, 0, 2);
    bandAxis = std::clamp(bandAxis, 0, 2);
    if (bandAxis == thinAxis) bandAxis = (thinAxis + 1) % 3;
    // The axes 0, 1 and 2 add up to 3, so subtracting two different ones leaves the third: thin 1
    // and band 0 give run 2. The line above guarantees that they differ.
    const int runAxis = 3 - thinAxis - bandAxis;
    Builder builder;
    // `paint` sees the point in fractions of the size, while the vertex gets the scaled position,
    // so one paint function fits panels of different sizes.
    auto corner = [&](const glm::vec3& unit, const glm::vec3& normal) {
        return builder.Vertex(unit * size, normal, paint(unit, normal));
    };
    std::vector<float> cutBands{-0.5f};
    for (float cut : cuts) {
        // Drops cuts that are out of range, repeated or out of order, so the strips have a
        // positive width: {-0.2, -0.2, 0.3, 0.7} leaves -0.5, -0.2, 0.3, 0.5.
        if (cut > cutBands.back() && cut < 0.5f) cutBands.push_back(cut);
    }
    cutBands.push_back(0.5f);
    const std::vector<float> wholeFace{-0.5f, 0.5f};
    // The broad faces, a strip between each two cuts.
    for (float side : {-0.5f, 0.5f}) {
        glm::vec3 normal(0.0f);
        normal[thinAxis] = side > 0.0f ? 1.0f : -1.0f;
        // The product is positive when `cutSides` and the face's direction have the same sign: -1
        // picks the face whose normal is -1.
        const bool cut = cutSides == 0 || cutSides * normal[thinAxis] > 0.0f;
        const std::vector<float>& bands = cut ? cutBands : wholeFace;
        std::vector<uint32_t> low;
        std::vector<uint32_t> high;
        // One vertex pair per cut, shared by the strips on both sides, so colours blend across a
        // strip instead of jumping at a cut. A crisp line needs two cuts close together.
        for (float band : bands) {
            glm::vec3 unit(0.0f);
            unit[thinAxis] = side;
            unit[bandAxis] = band;
            unit[runAxis] = -0.5f;
            low.push_back(corner(unit, normal));
            unit[runAxis] = 0.5f;
            high.push_back(corner(unit, normal));
        }
        for (size_t i = 0; i + 1 < bands.size(); ++i) builder.Quad(low[i], low[i + 1], high[i + 1], high[i]);
    }
    // The narrow faces: the cut edges of the card.
    for (int axis : {bandAxis, runAxis}) {
        // The remaining axis of this narrow face: runAxis when `axis` is bandAxis, and the
        // reverse.
        const int other = 3 - thinAxis - axis;
        for (float side : {-0.5f, 0.5f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = side > 0.0f ? 1.0f : -1.0f;
            uint32_t quad[4];
            // Listed round the perimeter, as Quad requires.
            const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
            for (int c = 0; c < 4; ++c) {
                glm::vec3 unit(0.0f);
                unit[axis] = side;
                unit[thinAxis] = corners[c][0];
                unit[other] = corners[c][1];
                quad[c] = corner(unit, normal);
            }
            builder.Quad(quad[0], quad[1], quad[2], quad[3]);
        }
    }
    return builder.Build();
}

std::shared_ptr<Mesh> Grid(const std::vector<float>& xs, const std::vector<float>& zs,
                           const CornerPaint& paint) {
    Builder builder;
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    std::vector<std::vector<uint32_t>> rows;
    for (float z : zs) {
        std::vector<uint32_t> row;
        for (float x : xs) {
            const glm::vec3 point{x, 0.0f, z};
            // Unlike in Panel, `paint` gets the actual position here, not a fraction. Cells share
            // their corner vertices, so the colours run smoothly over the whole surface.
            row.push_back(builder.Vertex(point, up, paint(point, up)));
        }
        rows.push_back(std::move(row));
    }
    // Written as i + 1 < size because the sizes are unsigned and size - 1 would wrap on an empty
    // list. Fewer than two values in `xs` or `zs` give no triangles.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        for (size_t j = 0; j + 1 < xs.size(); ++j) {
            builder.Quad(rows[i][j], rows[i][j + 1], rows[i + 1][j + 1], rows[i + 1][j]);
        }
    }
    return builder.Build();
}

// From 0 to 1 with count 4 gives 0, 0.25, 0.5, 0.75, 1. A count below 1 is treated as 1 and
// returns just the two ends.
std::vector<float> Steps(float from, float to, int count) {
    count = std::max(count, 1);
    std::vector<float> steps;
    steps.reserve(static_cast<size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) steps.push_back(from + (to - from) * static_cast<float>(i) / count);
    return steps;
}

bool LocalBounds(const GameObject& root, glm::vec3& min, glm::vec3& max) {
    bool any = false;
    const glm::mat4 toRoot = root.transform().WorldToLocalMatrix();
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>(true)) {
        const auto& mesh = renderer->GetMesh();
        if (!mesh) continue;
        // Goes from the part's space to the world and from there into the root's, so the root's
        // own placement cancels out.
        const glm::mat4 matrix = toRoot * renderer->transform().LocalToWorldMatrix();
        for (const MeshVertex& vertex : mesh->Vertices()) {
            const glm::vec3 p = glm::vec3(matrix * glm::vec4(vertex.position, 1.0f));
            // The first vertex sets both bounds, so callers need not initialise them. When the
            // result is false, `min` and `max` are left as they were.
            min = any ? glm::min(min, p) : p;
            max = any ? glm::max(max, p) : p;
            any = true;
        }
    }
    return any;
}

}  // namespace meshkit
