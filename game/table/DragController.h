#pragma once
// Every frame while a product is held and the pointer is down, casts a ray from the main camera
// through the pointer onto the table and makes the hit point the held product's drag point.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ray.h"
#include "platform/core/Ref.h"
#include "platform/physics/Physics.h"

class Camera;
class Dragable;

class DragController : public Component {
public:
    uint32_t layerMask = 0;  // the layers the drag ray may land on; set in the scene
    Ref<Dragable> activeDragable;
    Ref<Camera> mainCam;
    Ray ray;
    RaycastHit hit;

    // How far the drag ray looks, world units.
    static constexpr float RAY_LENGTH = 1000.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
};
