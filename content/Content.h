#pragma once
// The game's authored content: the scene "Main", the object templates and the data assets.
// Registering is idempotent; the front ends and the tests call it before loading a scene.
void RegisterContent();
