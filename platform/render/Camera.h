#pragma once
// A camera: where the scene is seen from and how it maps to the screen. A camera looks down its
// object's local -z axis with local +y up, so with no rotation screen-right is world +x. It fills the
// whole screen; its aspect is the screen's (`Screen::Aspect`).
//
// Screen points are pixels, origin bottom-left, y up (see Screen.h). The third coordinate of a screen
// point is a depth: the distance from the camera along its viewing axis (not the straight-line
// distance to the point), the same quantity `WorldToScreenPoint` returns, so the two conversions
// invert each other.
//
// The scene decides which camera draws what through culling masks: the main perspective camera skips
// the "UI" layer, the orthographic camera draws the canvas and the "UI" layer. Pointer input uses the
// same masks: presses in the world are cast from the main camera against its culling mask, and a UI
// element is hit-tested with the orthographic camera that draws its layer.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Ray.h"

class Camera : public Component {
public:
    // The first active and enabled camera marked main (creation order); nullptr if there is none.
    static Camera* Main();
    // Every active and enabled camera in drawing order: by depth, ties in creation order.
    static std::vector<Camera*> AllCameras();
    // The active orthographic camera that draws objects on `layer` (its culling mask takes the layer);
    // of several, the one drawn last (greatest depth, then latest created). nullptr if none does.
    static Camera* OrthographicForLayer(int layer);

    bool IsMain() const { return isMain_; }
    void SetIsMain(bool isMain) { isMain_ = isMain; }

    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Vertical field of view of a perspective camera, degrees.
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    // Half the view's height in world units, for an orthographic camera.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
    // Clip planes, world units in front of the camera.
    float NearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance) { near_ = distance; }
    float FarClipPlane() const { return far_; }
    void SetFarClipPlane(float distance) { far_ = distance; }

    // Layers this camera draws: bit (1 << layer) per layer. Everything by default.
    uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
    bool DrawsLayer(int layer) const;
    // Drawing order: cameras of greater depth draw later, on top.
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }

    float Aspect() const;
    // World to camera space (camera at the origin looking down -z), ignoring the object's scale.
    glm::mat4 ViewMatrix() const;
    // Camera space to clip space, OpenGL conventions (right-handed, depth -1..1).
    glm::mat4 ProjectionMatrix() const;

    // (x, y) in pixels and z the depth in front of the camera (negative behind it). A perspective
    // camera has no screen point for a point at depth zero (the result is not finite).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The world point at pixel (x, y) and depth z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // The ray through a pixel, starting on the near clip plane, with a unit direction.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

private:
    // The point at pixel (x, y) in camera space, scaled so that its depth is one for a perspective
    // camera (a direction), or on the camera plane for an orthographic one (an offset).
    glm::vec3 ScreenToCameraPlane(const glm::vec2& screen) const;

    bool isMain_ = false;
    bool orthographic_ = false;
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    uint32_t cullingMask_ = Layers::ALL;
    float depth_ = 0.0f;
};
