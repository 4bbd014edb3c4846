#pragma once
// The frame's pointer step (frame step 4): brings `Pointer` up to date from the queued events, then
// routes a press that began in this frame and the end of the press in progress.
//
// A press goes to the UI first. If it begins over a UI button that takes presses (interactable, its
// component enabled, its object active), no world object gets it; the topmost such button holds the
// press, and it clicks when the press also ends inside its rectangle. A button that does not take
// presses is not there for the pointer: the press falls through to what lies beneath, a lower button
// or the world.
// A button is hit-tested by projecting its `RectTransform` corners with the orthographic camera that
// draws its object's layer (`Camera::OrthographicForLayer`); a button no such camera draws, or without
// a rectangle, cannot be pressed. Topmost: drawn by the camera of greatest depth, then last in tree
// order (children above their parent, later siblings above earlier ones).
// Otherwise a ray from the main camera through the pointer, against the main camera's culling mask,
// finds the nearest solid collider; every enabled component of that object gets `OnPointerDown`, and
// the end of that press, wherever the pointer is then, gets `OnPointerUp` on that same object's
// components (if the object still exists).
#include <array>
#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Button;

class InputSystem : public EngineSystem {
public:
    void PointerStep() override;
    void OnSceneUnload() override;

    // The button or world object holding the press in progress; nullptr when none does.
    Button* PressedButton() const { return pressedButton_.Get(); }
    GameObject* PressedObject() const { return pressedObject_.Get(); }

    // The topmost button that takes a press at this screen point; nullptr if none.
    static Button* ButtonAt(const glm::vec2& screen);
    // The button's rectangle on the screen (bottom-left, top-left, top-right, bottom-right, pixels);
    // false when it has no rectangle or no orthographic camera draws its layer.
    static bool ScreenCorners(const Button& button, std::array<glm::vec2, 4>& corners);
    // Whether the button's rectangle on the screen holds the point (edges included).
    static bool Contains(const Button& button, const glm::vec2& screen);

private:
    void BeginPress(const glm::vec2& screen);
    void EndPress(const glm::vec2& screen);

    Ref<Button> pressedButton_;
    Ref<GameObject> pressedObject_;
};
