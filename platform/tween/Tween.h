#pragma once
// `Tween`: a handle to one tween of a `TweenManager`, used to configure it right after it was made
// (fluent: `Tweens::Move(t, p, 0.5f).SetEase(Ease::InQuad).SetId(this).OnComplete(...)`) and to
// control it later. The handle carries the tween's slot and a generation, so a handle that outlives
// its tween is harmless: every call on it does nothing and `IsActive` reads false, even after the
// slot went to a newer tween.
//
// Ids: a tween may carry one 64-bit id (a tag such as the address of the component that started it,
// `SetId(this)`). Several tweens may share an id; `Tweens::Complete`, `Tweens::Kill` and
// `Tweens::IsTweening` act on all of them. The id 0 means untagged and matches nothing.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenClock.h"

using TweenId = std::uint64_t;
inline constexpr TweenId NO_TWEEN_ID = 0;

// The id that tags the tweens of `owner` (its address).
inline TweenId TweenIdOf(const void* owner) {
    return reinterpret_cast<std::uintptr_t>(owner);
}

class TweenManager;

class Tween {
public:
    Tween() = default;  // a handle to nothing

    // Easing of the tween's curve; the default is DEFAULT_EASE (OutQuad).
    Tween SetEase(Ease ease) const;
    // Seconds of game time before the tween starts. Start values are read when the delay ends.
    // Only before the tween has started.
    Tween SetDelay(float seconds) const;
    // INFINITE_LOOPS, or the number of passes (a yoyo of 2 goes there and back). A tween with
    // infinite loops never completes by itself and never calls its completion callback unless it is
    // completed by id or through its handle.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Tween SetId(TweenId id) const;
    Tween SetId(const void* owner) const { return SetId(TweenIdOf(owner)); }
    // The given end value becomes an offset from the start value: end = start + by. For rotations the
    // offset is added to the start's Euler angles; for paths every point is an offset from the start.
    Tween SetRelative(bool relative = true) const;
    // Start at this value instead of the current one; the target is set to it at once. A scale or
    // position given as one number means that number on every axis. Rotations take Euler angles.
    Tween From(float value) const;
    Tween From(const glm::vec2& value) const;
    Tween From(const glm::vec3& value) const;
    // The tween also ends silently (no completion, no callbacks) once `owner` is destroyed. For
    // getter/setter tweens whose functions reach into a component or object.
    Tween SetOwner(const Ref<Object>& owner) const;
    // Called once when the tween completes: after its last loop, or when completed with callbacks.
    // Never when it is killed, dropped with the scene, or its target or owner is destroyed.
    Tween OnComplete(std::function<void()> callback) const;
    // Called after every step in which the tween wrote its target (not during the delay).
    Tween OnUpdate(std::function<void()> callback) const;

    // Running or waiting for its delay.
    bool IsActive() const;
    TweenId Id() const;
    // Stops without touching the target again and without callbacks.
    void Kill() const;
    // Jumps to the end state; with `withCallbacks` the completion callback runs.
    void Complete(bool withCallbacks = false) const;

private:
    friend class TweenManager;
    Tween(TweenManager* manager, std::uint32_t slot, std::uint32_t generation)
        : manager_(manager), slot_(slot), generation_(generation) {}

    TweenManager* manager_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};
