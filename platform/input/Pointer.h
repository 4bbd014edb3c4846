#pragma once
// The primary pointer as the game sees it during one frame: the button went down this frame, is held,
// went up this frame, and where the pointer is on the screen (pixels, origin bottom-left, y up).
//
// Raw events queue up between frames and are applied in order by the frame's pointer step (see
// InputSystem.h). A step applies every queued move up to the first press or release, applies that
// one transition and stops; the rest waits for later frames. So a press and a release that arrive
// between the same two frames are still seen as a frame with the button down and a later frame
// with it up, and the position a press or release sees is where the pointer was when it happened.
// A press while the button is already held, or a release while it is not, is dropped.
#include <glm/glm.hpp>

#include "platform/input/PointerEvent.h"

class PointerSource;

class Pointer {
public:
    static bool GetButtonDown();  // went down in this frame
    static bool GetButton();      // held (including the frame it went down)
    static bool GetButtonUp();    // went up in this frame
    static glm::vec2 Position();  // screen pixels

    // Adds a raw event at the end of the queue.
    static void Enqueue(const PointerEvent& event);
    // Whether a press or release is queued and not yet applied.
    static bool HasPendingTransition();

    // The source is not owned; remove it before it goes away (ScriptedPointer does so itself).
    static void AddSource(PointerSource* source);
    static void RemoveSource(PointerSource* source);

    // Pointer step (InputSystem): clears this frame's down and up, asks the sources for their next
    // frame when nothing is pending, and applies queued events as described above.
    static void Advance();
    // Button released at (0, 0), queue emptied; registered sources stay (tests).
    static void Reset();
};
