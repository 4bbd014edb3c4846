/*
 * Finds the cameras in use and converts between world space and screen pixels. The lookups ask the
 * active scene afresh on each call, then filter or order what it returns. The conversions go
 * through camera space, where forward is -z: position and rotation lead into it, and the field of
 * view or orthographic size scales it to -1..1 across the screen and then to pixels.
 * ScreenPointToRay builds on the same steps as ScreenToWorldPoint, so rays and points agree.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Screen.h"

namespace {
// Cameras are found through the scene rather than a registry of our own, so a destroyed camera or a
// replaced scene can never leave a stale entry behind.
std::vector<Camera*> ActiveCameras() {
    std::vector<Camera*> cameras = SceneManager::ActiveScene().FindObjectsOfType<Camera>();
    std::erase_if(cameras, [](const Camera* camera) { return !camera->IsActiveAndEnabled(); });
    return cameras;
}

glm::quat CameraRotation(const Transform& transform) {
    // Unit length matters because the callers use the conjugate as the inverse rotation.
    return glm::normalize(transform.Rotation());
}
}  // namespace

Camera* Camera::Main() {
    for (Camera* camera : ActiveCameras()) {
        if (camera->IsMain()) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras = ActiveCameras();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

Camera* Camera::OrthographicForLayer(int layer) {
    Camera* found = nullptr;
    for (Camera* camera : AllCameras()) {
        // No early return: a later match overwrites an earlier one, so the camera drawn last wins.
        if (camera->Orthographic() && camera->DrawsLayer(layer)) found = camera;
    }
    return found;
}

bool Camera::DrawsLayer(int layer) const {
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined.
    if (layer < 0 || layer >= 32) return false;
    return (cullingMask_ & (1u << layer)) != 0;
}

float Camera::Aspect() const {
    return Screen::Aspect();
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // The right-hand factor acts first: the camera's position moves to the origin, then its
    // rotation is undone.
    return glm::mat4_cast(glm::conjugate(CameraRotation(t))) * glm::translate(glm::mat4(1.0f), -t.Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic_) {
        const float halfWidth = orthographicSize_ * aspect;
        return glm::ortho(-halfWidth, halfWidth, -orthographicSize_, orthographicSize_, near_, far_);
    }
    return glm::perspective(glm::radians(fieldOfView_), aspect, near_, far_);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const Transform& t = transform();
    const glm::vec3 local = glm::conjugate(CameraRotation(t)) * (world - t.Position());
    const float depth = -local.z;

    // Half the view's extent at this depth, in world units.
    float halfHeight = orthographicSize_;
    // At 60 degrees and depth 10 this is about 5.77. Behind the camera it is negative, which
    // mirrors x and y.
    if (!orthographic_) halfHeight = depth * std::tan(glm::radians(fieldOfView_) * 0.5f);
    const float halfWidth = halfHeight * Aspect();

    const float ndcX = local.x / halfWidth;
    const float ndcY = local.y / halfHeight;
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(Screen::Width()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(Screen::Height()), depth};
}

glm::vec3 Camera::ScreenToCameraPlane(const glm::vec2& screen) const {
    // Pixel 600 of 800 gives 0.75 * 2 - 1 = 0.5.
    const float ndcX = screen.x / static_cast<float>(Screen::Width()) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(Screen::Height()) * 2.0f - 1.0f;
    if (orthographic_) return {ndcX * orthographicSize_ * Aspect(), ndcY * orthographicSize_, 0.0f};
    const float halfHeight = std::tan(glm::radians(fieldOfView_) * 0.5f);
    return {ndcX * halfHeight * Aspect(), ndcY * halfHeight, -1.0f};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec3 plane = ScreenToCameraPlane(glm::vec2(screen));
    // The perspective point has z -1, so a depth of 10 scales (0.5, 0.2, -1) to (5, 2, -10); an
    // orthographic one keeps its x and y at every depth.
    glm::vec3 local = orthographic_ ? glm::vec3(plane.x, plane.y, -screen.z) : plane * screen.z;
    const Transform& t = transform();
    return t.Position() + CameraRotation(t) * local;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const Transform& t = transform();
    const glm::quat rotation = CameraRotation(t);
    Ray ray;
    ray.origin = ScreenToWorldPoint(glm::vec3(screen, near_));
    if (orthographic_) {
        ray.direction = rotation * glm::vec3(0.0f, 0.0f, -1.0f);
    } else {
        // Perspective rays fan out from the camera's position, the origin of camera space, so the
        // point on the plane is itself the direction.
        ray.direction = glm::normalize(rotation * ScreenToCameraPlane(screen));
    }
    return ray;
}
