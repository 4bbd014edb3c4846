#pragma once
// The root of the 2D interface: a 1080 x 1920 canvas-unit portrait reference held in front of an
// orthographic camera and scaled so that it spans the camera's view exactly (at the reference,
// 1 canvas unit = 2 * OrthographicSize / 1920 world units). On a wider window the height still
// matches and the width follows: the canvas is 1920 * aspect units wide. On a narrower one (a tall
// phone) the whole reference width still shows: the canvas is 1080 units wide and taller than 1920.
//
// The canvas's own object gets a `RectTransform` (added on creation when missing) whose size is the
// canvas's current size and whose pivot is its centre, so children laid out in canvas units sit
// relative to the middle of the screen. The canvas follows its camera and the window size every frame
// (and at once when a camera is set); without a camera it stays where the scene put it.
//
// Canvas coordinates (`ScreenToCanvas`, `CanvasToScreen`) are canvas units with the origin at the
// centre of the screen, x right, y up: the local space of the canvas's object.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

class RectTransform;

class Canvas : public Component {
public:
    static constexpr float REFERENCE_WIDTH = 1080.0f;   // canvas units
    static constexpr float REFERENCE_HEIGHT = 1920.0f;  // canvas units

    Camera* GetCamera() const { return camera_.Get(); }
    // Places the canvas in front of `camera` now and keeps it there; nullptr detaches it.
    void SetCamera(Camera* camera);

    // Distance in front of the camera, world units along its viewing axis. Keep it between the
    // camera's clip planes.
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance);

    // The canvas's size in canvas units for the current window: (1920 * aspect, 1920), or
    // (1080, 1080 / aspect) on a window narrower than the reference.
    static glm::vec2 Size();
    static float Height();
    // Pixels (origin bottom-left, y up) to canvas units and back.
    static glm::vec2 ScreenToCanvas(const glm::vec2& pixels);
    static glm::vec2 CanvasToScreen(const glm::vec2& canvas);

    // World units per canvas unit for the current camera (1 without a camera).
    float WorldUnitsPerCanvasUnit() const;

    void Awake() override;
    void Start() override { Follow(); }
    void Update() override { Follow(); }

private:
    // Matches the canvas to its camera and the window; touches the transform only when it must move,
    // so the transform's version stays put while nothing changes.
    void Follow();

    Ref<Camera> camera_;
    float planeDistance_ = 10.0f;
};
