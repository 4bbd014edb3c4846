#pragma once
// The tween manager: every running tween of the game, advanced once a frame by game time in the
// frame's tween step (after routines and delayed actions, before drawing). Game code reaches the
// game's one manager through the static `Tweens` (Tweens.h); `Tweens::Install` plugs it into the frame
// loop. A separate manager (tests, benchmarks) steps only when its owner calls `TweenStep`.
//
// Tween lifecycle:
//   made        by one of the creation calls; configure it through the returned handle at once.
//               A tween made while the manager is stepping (in a callback) first advances next step.
//   waiting     for its delay (`SetDelay`); its target is not touched (a `From` value excepted).
//   started     when the delay is over: the start value is read from the target now (not when the
//               tween was made), and the end value is resolved (`SetRelative`: start + by).
//   running     each step writes the eased value, then calls the update callback.
//   completed   after the last loop (or by `Complete`): the end state is written, then the
//               completion callback runs (unless completed without callbacks).
//   killed      by `Kill` or a scene unload: stops where it is, no callbacks.
//   dropped     silently when its target (the transform's object, the layout rectangle) or its
//               owner (`SetOwner`) has been destroyed: no write, no callbacks.
//
// Callbacks may make, kill and complete tweens, their own included. `Complete(id)` and `CompleteAll`
// act on the tweens that existed when they were called, so a completion callback that starts the
// next tween of a chain under the same id leaves that new tween running.
//
// Steps allocate nothing once tweens run: records live in pooled slots with a free list, and their
// callbacks are stored once, never copied per step.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRecord.h"

class Transform;
class RectTransform;

class TweenManager final : public EngineSystem {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Durations are seconds of game time. Transform tweens end silently once the transform's object
    // is destroyed.

    // World position to `position`; `MoveX` only the world x.
    Tween Move(Transform& transform, const glm::vec3& position, float duration);
    Tween MoveX(Transform& transform, float x, float duration);
    // Local position (relative to the parent); `LocalMoveX` only the local x.
    Tween LocalMove(Transform& transform, const glm::vec3& position, float duration);
    Tween LocalMoveX(Transform& transform, float x, float duration);
    // World (or local) rotation to Euler angles in degrees, by the shortest way (quaternion slerp):
    // from 350 to 10 degrees it turns through 0, not through 180.
    Tween RotateTo(Transform& transform, const glm::vec3& eulerDegrees, float duration);
    Tween LocalRotateTo(Transform& transform, const glm::vec3& eulerDegrees, float duration);
    // Local scale, all axes or one.
    Tween Scale(Transform& transform, const glm::vec3& scale, float duration);
    Tween Scale(Transform& transform, float uniformScale, float duration);
    Tween ScaleX(Transform& transform, float x, float duration);
    Tween ScaleY(Transform& transform, float y, float duration);
    Tween ScaleZ(Transform& transform, float z, float duration);
    // From `from` (applied at once) back to the local scale the object has now.
    Tween ScaleFrom(Transform& transform, const glm::vec3& from, float duration);
    Tween ScaleFrom(Transform& transform, float uniformFrom, float duration);
    // Size of a layout rectangle, canvas units. Ends silently once the rectangle is destroyed.
    Tween Size(RectTransform& rect, const glm::vec2& size, float duration);
    // A number from `getter()` (read when the tween starts) to `end`, written through `setter`.
    // Give it an owner (`SetOwner`) when the functions reach into an object that may be destroyed.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    // World position along a Catmull-Rom curve from the position the object has when the tween starts
    // through each of `points` in order (a first point at the start position is fine), travelled at
    // constant speed. `resolution` is the number of samples per segment of the curve.
    Tween Path(Transform& transform, std::span<const glm::vec3> points, float duration, int resolution = 10);

    // Jumps every tween tagged `id` to its end state; with `withCallbacks` their completion
    // callbacks run. Returns how many were completed.
    int Complete(TweenId id, bool withCallbacks = false);
    // Stops every tween tagged `id`, without completing them and without callbacks. Returns the count.
    int Kill(TweenId id);
    int CompleteAll(bool withCallbacks = false);
    int KillAll();
    // Whether a tween tagged `id` is running or waiting for its delay.
    bool IsTweening(TweenId id) const;
    // Tweens running or waiting for their delay.
    int RunningCount() const { return active_; }

    // Frame step: advances every tween by `dt` seconds of game time.
    void TweenStep(float dt) override;
    // Drops every tween without touching its target and without callbacks.
    void OnSceneUnload() override;

private:
    friend class Tween;
    static constexpr std::uint32_t CHUNK_SIZE = 256;  // records per storage block

    // Holds off freeing ended records while tweens are being walked or callbacks run: a callback may
    // end the very tween whose function is running.
    class BusyScope {
    public:
        explicit BusyScope(TweenManager& manager) : manager_(manager) { ++manager_.busy_; }
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        TweenManager& manager_;
    };

    TweenRecord& Slot(std::uint32_t slot) { return chunks_[slot / CHUNK_SIZE][slot % CHUNK_SIZE]; }
    const TweenRecord& Slot(std::uint32_t slot) const {
        return chunks_[slot / CHUNK_SIZE][slot % CHUNK_SIZE];
    }
    // The running record of a handle, or nullptr once its tween has ended.
    TweenRecord* Find(std::uint32_t slot, std::uint32_t generation);
    Tween Create(TweenKind kind, float duration, TweenRecord*& record);
    Tween CreateOnTransform(TweenKind kind, Transform& transform, const glm::vec3& value, std::uint8_t axes,
                            float duration);

    void StepOne(TweenRecord& record, float dt);
    bool CompleteOne(TweenRecord& record, bool withCallbacks);
    void Finish(TweenRecord& record, bool withCallbacks);
    void End(TweenRecord& record);
    void CompleteHandle(std::uint32_t slot, std::uint32_t generation, bool withCallbacks);
    void KillHandle(std::uint32_t slot, std::uint32_t generation);
    void ReleaseEnded();

    std::vector<std::unique_ptr<TweenRecord[]>> chunks_;  // blocks never move, so records stay put
    std::uint32_t slotCount_ = 0;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> ended_;  // ended while busy; freed when the outermost walk is done
    std::uint64_t births_ = 0;
    int busy_ = 0;
    int active_ = 0;
};
