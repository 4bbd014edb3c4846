#pragma once
class Scene;

// Builds the scene "Main": the scene services and everything the player sees.
void BuildMainScene(Scene& scene);
