#pragma once
// The scene service that hands out the orthographic camera, which draws the UI and the "UI" layer.
#include "game/util/SceneService.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

class ObjectManager : public Component, public SceneService<ObjectManager> {
public:
    Ref<Camera> orthoCamera;  // set in the scene

    Camera* OrthoCamera() const { return orthoCamera.Get(); }

    void Awake() override;
};
