#pragma once
// Helpers for building the game's models from meshes: placing parts, a few shapes the engine's
// builders lack (arcs, faceted gems, rounded slabs, slanted cylinders, prisms).
// All sizes are world units; angles are degrees.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

class GameObject;
class Material;
class MeshRenderer;
class Scene;
class Transform;

namespace meshkit {

// Translation * rotation (Euler, R = Ry * Rx * Rz) * scale.
glm::mat4 Pose(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.0f),
               const glm::vec3& scale = glm::vec3(1.0f));

// A child object carrying a mesh renderer; placed by local position, Euler angles and scale.
MeshRenderer* AddPart(Scene& scene, Transform& parent, std::string name, std::shared_ptr<const Mesh> mesh,
                      Material* material, const glm::vec3& position = glm::vec3(0.0f),
                      const glm::vec3& eulerDegrees = glm::vec3(0.0f),
                      const glm::vec3& scale = glm::vec3(1.0f));

// Part of a torus lying in the x-z plane around y: the tube runs over the angles `from` to `to`,
// measured from +x toward +z, with round ends.
std::shared_ptr<Mesh> Arc(float majorRadius, float minorRadius, float fromDegrees, float toDegrees,
                          int segments = 24, int sides = 10);
// A cut gem, table up: a flat table at `crownHeight`, the girdle (widest ring) at y = 0 and the
// pavilion's point at -`pavilionDepth`; flat facets.
std::shared_ptr<Mesh> Gem(float radius, float crownHeight, float pavilionDepth, int facets = 8);
// A rounded rectangle in the x-z plane (`width` x `depth`, corner `radius`) extruded `thickness` up
// y, centred on the origin.
std::shared_ptr<Mesh> RoundedSlab(float width, float depth, float thickness, float radius,
                                  int cornerSegments = 6);
// A cylinder along y standing on y = 0 whose top is cut at a slant: `lowHeight` at -x, `highHeight`
// at +x.
std::shared_ptr<Mesh> SlantedCylinder(float radius, float lowHeight, float highHeight, int segments = 24);
// A truncated cone along y, centred: `bottomRadius` at -height/2, `topRadius` at +height/2.
std::shared_ptr<Mesh> Frustum(float bottomRadius, float topRadius, float height, int segments = 24);
// A polygon in the x-z plane (corners counter-clockwise seen from above, convex) extruded
// `thickness` up y, centred on y = 0.
std::shared_ptr<Mesh> Prism(const std::vector<glm::vec2>& cornersXZ, float thickness);

// Colour for a mesh corner from where it lies and which way its face looks (vertex colours multiply
// the material's colour, so 1 leaves it unchanged).
using CornerPaint = std::function<glm::vec4(const glm::vec3& point, const glm::vec3& normal)>;

// A box of `size`, centred, whose broad faces (those facing along `thinAxis`, 0 x, 1 y, 2 z) are cut
// into strips across `bandAxis` at `cuts` (increasing, strictly between -0.5 and 0.5, as fractions of
// that side), and whose four narrow faces are whole. `cutSides` says which broad faces take the cuts:
// +1 the one facing +thinAxis, -1 the other, 0 both; an uncut face is one quad. Every corner is
// painted by `paint` with its point in fractions of the size (-0.5 .. 0.5 per axis) and its face's
// outward normal, so bands, shades and gradients cost vertices rather than textures. The silhouette
// is the plain box's.
std::shared_ptr<Mesh> Panel(const glm::vec3& size, int thinAxis, int bandAxis, const std::vector<float>& cuts,
                            const CornerPaint& paint, int cutSides = 0);
// A flat rectangle in the x-z plane facing +y, cut at `xs` and `zs` (increasing, both ends included),
// every corner painted by `paint` (normal +y): a floor or, turned up, a wall with a soft gradient.
std::shared_ptr<Mesh> Grid(const std::vector<float>& xs, const std::vector<float>& zs,
                           const CornerPaint& paint);
// `count` + 1 evenly spaced positions from `from` to `to`, both included.
std::vector<float> Steps(float from, float to, int count);

// Bounds of every mesh renderer below `root` (its own included, inactive ones too), in `root`'s
// local space. False when there is none.
bool LocalBounds(const GameObject& root, glm::vec3& min, glm::vec3& max);

}  // namespace meshkit
