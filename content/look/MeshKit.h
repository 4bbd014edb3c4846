#pragma once
// Helpers for building the game's models from meshes: placing parts, a few shapes the engine's
// builders lack (arcs, faceted gems, rounded slabs, slanted cylinders, prisms).
// All sizes are world units; angles are degrees.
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

// Bounds of every mesh renderer below `root` (its own included, inactive ones too), in `root`'s
// local space. False when there is none.
bool LocalBounds(const GameObject& root, glm::vec3& min, glm::vec3& max);

}  // namespace meshkit
