/*
 * Turns pointer positions into drag points: the hub's event stores the held Dragable, or null on
 * release, and Update casts rays only while one is stored.
 */
#include "game/table/DragController.h"

#include "game/frame/ActionManager.h"
#include "game/table/Dragable.h"
#include "platform/input/Pointer.h"
#include "platform/render/Camera.h"

void DragController::Awake() {
    ActionManager::ActiveDragable.Connect(
        this, [](DragController& self, Dragable* dragable) { self.activeDragable = dragable; });
}

void DragController::Start() {
    mainCam = Camera::Main();
}

void DragController::Update() {
    Dragable* dragable = activeDragable.Get();
    Camera* camera = mainCam.Get();
    if (dragable == nullptr || camera == nullptr || !Pointer::GetButton()) return;
    ray = camera->ScreenPointToRay(Pointer::Position());
    RaycastHit found;
    // On a miss the product keeps heading for its last drag point.
    if (Physics::Raycast(ray, RAY_LENGTH, layerMask, found)) {
        hit = found;
        dragable->Drag(found.point);
    }
}
