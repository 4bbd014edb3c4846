#pragma once
// Pointer input for the engine: installs the pointer step (InputSystem.h) into the frame loop.
class InputSystem;

class Input {
public:
    // Adds the input system to the engine; calling it again changes nothing.
    static void Install();
    static InputSystem& System();
};
