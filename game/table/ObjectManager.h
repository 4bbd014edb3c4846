#pragma once
// The scene service that hands out the orthographic camera, which draws the UI and the "UI" layer.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

class ObjectManager : public Component {
public:
    Ref<Camera> orthoCamera;  // set in the scene

    static ObjectManager* Instance();
    Camera* OrthoCamera() const { return orthoCamera.Get(); }

    void Awake() override;
};
