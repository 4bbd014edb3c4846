#pragma once
// One tween as the manager keeps it (internal to the tween manager; game code uses `Tween` handles).
// The record holds the applying half of a tween: what it writes, from which start value to which end
// value; its `TweenClock` holds the time-keeping half.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/tween/CatmullRomPath.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"

class Transform;
class RectTransform;

enum class TweenKind : std::uint8_t {
    Position,       // world position, masked axes
    LocalPosition,  // local position, masked axes
    Rotation,       // world rotation, slerp by the shortest way
    LocalRotation,  // local rotation, slerp by the shortest way
    LocalScale,     // local scale, masked axes
    SizeDelta,      // size of a layout rectangle (x, y)
    Float,          // a number through getter and setter
    Path,           // world position along a Catmull-Rom path
};

struct TweenRecord {
    enum class State : std::uint8_t { Free, Active, Ended };
    static constexpr std::uint8_t ALL_AXES = 0b111;

    // Reads the start value (unless `From` fixed it) and resolves the end value. Called when the
    // delay ends, or when the tween is completed before that.
    void Capture();
    // Resolves the end value (and the path) from the start value and the given value.
    void ResolveEnd();
    // Writes the target for a value fraction (eased; may leave 0..1).
    void Apply(float eased);
    // Fixes the start value and writes it to the target at once.
    void FixStart(const glm::vec3& value);
    // False once the target or the owner is gone; such a tween must never touch its target.
    bool Alive() const;
    // Back to a free slot; keeps the capacity of its vectors so that pooled slots do not allocate.
    void Release();

    // Bookkeeping (the manager's).
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    State state = State::Free;
    std::uint64_t birth = 0;  // creation sequence: tweens made during a step wait for the next one
    TweenId id = NO_TWEEN_ID;

    TweenClock clock;
    Ease ease = DEFAULT_EASE;

    TweenKind kind = TweenKind::Float;
    std::uint8_t axisMask = ALL_AXES;
    bool relative = false;
    bool fixedStart = false;
    bool hasTarget = false;
    bool hasOwner = false;

    Transform* transform = nullptr;  // valid while `target` is alive
    RectTransform* rect = nullptr;   // valid while `target` is alive
    Ref<Object> target;
    Ref<Object> owner;

    glm::vec3 given{0.0f};  // the end value as given (an offset when relative; Euler angles for rotations)
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat endRotation{1.0f, 0.0f, 0.0f, 0.0f};

    std::function<float()> getter;
    std::function<void(float)> setter;

    std::vector<glm::vec3> pathPoints;   // as given
    std::vector<glm::vec3> pathControl;  // start followed by the resolved points
    int pathResolution = 10;
    CatmullRomPath path;

    std::function<void()> onComplete;
    std::function<void()> onUpdate;
};
