#pragma once
// Plugs the engine systems (physics, pointer input, tweens) into the frame loop. Idempotent.
void InstallPlatformSystems();
