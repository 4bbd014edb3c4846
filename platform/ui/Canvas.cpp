/*
 * Sizes the canvas from the window's aspect and places it in front of its camera. The static
 * functions derive everything from Height, so size, pixel conversion and world scale agree with
 * each other. Follow applies the result and can be repeated freely, since it writes only values
 * that differ.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float SAME = 1e-6f;  // relative: below this a placement counts as unchanged

bool Near(const glm::vec3& a, const glm::vec3& b) {
    // The tolerance grows with the largest coordinate of `a`, as float rounding does: at 2000 it
    // is 0.002, and near zero it stays at 1e-6.
    const float scale = std::max({1.0f, std::abs(a.x), std::abs(a.y), std::abs(a.z)});
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(SAME * scale)));
}

bool Near(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation.
    return std::abs(std::abs(glm::dot(a, b)) - 1.0f) <= SAME;
}
}  // namespace

void Canvas::SetCamera(Camera* camera) {
    camera_ = camera;
    Follow();
}

void Canvas::SetPlaneDistance(float distance) {
    planeDistance_ = distance;
    Follow();
}

// At aspect 1 the width needs only 1080, so 1920 wins; at aspect 0.5 it needs 1080 / 0.5 = 2160.
float Canvas::Height() {
    // On a screen narrower than the reference the whole reference width must still show.
    return std::max(REFERENCE_HEIGHT, REFERENCE_WIDTH / Screen::Aspect());
}

glm::vec2 Canvas::Size() {
    return {Height() * Screen::Aspect(), Height()};
}

glm::vec2 Canvas::ScreenToCanvas(const glm::vec2& pixels) {
    const glm::vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    // One factor serves both axes because the canvas has the window's aspect. On a 1080 x 1920
    // window pixel (0, 0) becomes (-540, -960).
    return (pixels - 0.5f * screen) * (Height() / screen.y);
}

glm::vec2 Canvas::CanvasToScreen(const glm::vec2& canvas) {
    const glm::vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    return canvas * (screen.y / Height()) + 0.5f * screen;
}

float Canvas::WorldUnitsPerCanvasUnit() const {
    const Camera* camera = camera_.Get();
    if (camera == nullptr) return 1.0f;
    return 2.0f * camera->OrthographicSize() / Height();
}

void Canvas::Awake() {
    // Has to precede Follow, which sets size and pivot only when the rectangle exists.
    if (gameObject().GetComponent<RectTransform>() == nullptr) gameObject().AddComponent<RectTransform>();
    Follow();
}

void Canvas::Follow() {
    if (auto* rect = gameObject().GetComponent<RectTransform>()) {
        if (rect->SizeDelta() != Size()) rect->SetSizeDelta(Size());
        if (rect->Pivot() != glm::vec2(0.5f)) rect->SetPivot(glm::vec2(0.5f));
    }

    const Camera* camera = camera_.Get();
    // Size and pivot are already up to date here; only the placement needs a camera.
    if (camera == nullptr) return;
    Transform& own = transform();
    const Transform& eye = camera->transform();
    const glm::quat rotation = glm::normalize(eye.Rotation());
    // A camera looks along its local -z, so the negative offset puts the canvas in front of it.
    const glm::vec3 position = eye.Position() + rotation * glm::vec3(0.0f, 0.0f, -planeDistance_);

    // The world scale must come out uniform at the camera's units per canvas unit, whatever the
    // canvas's parent is scaled by.
    glm::vec3 local(WorldUnitsPerCanvasUnit());
    if (const Transform* parent = own.Parent()) {
        const glm::vec3 parentScale = parent->LossyScale();
        for (int axis = 0; axis < 3; ++axis) {
            // Under a parent scaled by 2 the local scale is halved. An axis the parent scales to
            // zero is left undivided, which avoids an infinite scale.
            if (parentScale[axis] != 0.0f) local[axis] /= parentScale[axis];
        }
    }

    if (!Near(own.LocalScale(), local)) own.SetLocalScale(local);
    if (!Near(own.Rotation(), rotation)) own.SetRotation(rotation);
    if (!Near(own.Position(), position)) own.SetPosition(position);
}
