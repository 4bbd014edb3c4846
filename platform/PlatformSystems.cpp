/*
 * Installs physics, pointer input and tweens, in that order, through their own Install.
 */
#include "platform/PlatformSystems.h"

#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"

void InstallPlatformSystems() {
    Physics::Install();
    Input::Install();
    Tweens::Install();
}
