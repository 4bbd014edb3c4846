#pragma once
// The frame loop. One call of `Frame` runs one frame, in this order:
//   1. a pending scene load;
//   2. Start of every active component that has not had it, in creation order;
//   3. fixed steps, while the accumulated game time holds 0.02 s: every FixedUpdate, then each
//      system's physics step (which delivers trigger-enter calls);
//   4. pointer input: each system's pointer step (presses over colliders, UI clicks);
//   5. every Update;
//   6. waiting routines and delayed actions whose time has come, in due-time order;
//   7. each system's tween step;
//   8. each system's draw;
//   9. end-of-frame destruction.
// Engine systems (physics, input, tweens, renderer) plug into their steps through `EngineSystem`.
#include <vector>

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void PointerStep() {}
    virtual void TweenStep(float /*dt*/) {}
    virtual void Draw() {}
    // The active scene is about to be destroyed (a load or a reset): drop everything tied to it.
    virtual void OnSceneUnload() {}
};

class Engine {
public:
    // Runs one frame of `unscaledDeltaSeconds` real time (game time advances by it times the scale).
    static void Frame(float unscaledDeltaSeconds);

    // Systems are called in the order they were added; the engine does not own them.
    static void AddSystem(EngineSystem* system);
    static void RemoveSystem(EngineSystem* system);

    // Back to a fresh start: the scene, timers, game time and the fixed-step accumulator (tests).
    static void Reset();

    // Called by SceneManager when the active scene is going away.
    static void NotifySceneUnload();
};
