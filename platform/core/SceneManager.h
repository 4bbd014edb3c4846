#pragma once
// Scenes are built by registered builders and loaded by name. A load requested during a frame happens
// at the start of the next frame: the old scene's objects are destroyed, its routines, delayed actions
// and tweens are dropped, then the new scene is built and every creation call runs.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class Scene;

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    // Requests a load for the start of the next frame. An unknown name gives a warning and no load.
    static void LoadScene(std::string_view name);
    // The scene being played; an empty scene before the first load.
    static Scene& ActiveScene();
    static int LoadCount();

    // Frame-loop step 1 (Engine.cpp): performs a requested load. Returns whether one happened.
    static bool PerformPendingLoad();
    // Drops the active scene (with its objects) and every pending request; registered builders stay.
    static void Reset();
};
