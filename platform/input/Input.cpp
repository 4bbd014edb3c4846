/*
 * Hands the engine one shared InputSystem, created on first use.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

InputSystem &Input::System() {
    static InputSystem system;
    return system;
}

void Input::Install() {
    Engine::AddSystem(&System());
}
