/*
 * Turns an eased fraction into a write on a transform, a layout rectangle or a setter. Capture
 * reads the start value and passes on to ResolveEnd, which derives the end from it; Apply then
 * blends between the two. Apply reads only what those steps stored, so Capture or FixStart must
 * have run before it. Release wipes the record for the next tween in its slot.
 */
#include "platform/tween/TweenRecord.h"

#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace {
// Bit 0 of the mask is x, bit 1 y and bit 2 z: 0b010 takes only y from `value`. The other axes
// keep what the target holds at this moment, so something else may move them during the tween.
glm::vec3 Masked(glm::vec3 current, const glm::vec3& value, std::uint8_t mask) {
    for (int axis = 0; axis < 3; ++axis) {
        if (mask & (1u << axis)) current[axis] = value[axis];
    }
    return current;
}
}  // namespace

// The flags are needed because an empty reference also reads as null: without them a tween that
// never had a target or owner would count as dead.
bool TweenRecord::Alive() const {
    if (hasTarget && target.Get() == nullptr) return false;
    if (hasOwner && owner.Get() == nullptr) return false;
    return true;
}

void TweenRecord::Capture() {
    if (!fixedStart) {
        switch (kind) {
            case TweenKind::Position:
            case TweenKind::Path:
                start = transform->Position();
                break;
            case TweenKind::LocalPosition:
                start = transform->LocalPosition();
                break;
            case TweenKind::Rotation:
                startRotation = transform->Rotation();
                break;
            case TweenKind::LocalRotation:
                startRotation = transform->LocalRotation();
                break;
            case TweenKind::LocalScale:
                start = transform->LocalScale();
                break;
            case TweenKind::SizeDelta:
                start = glm::vec3(rect->SizeDelta(), 0.0f);
                break;
            case TweenKind::Float:
                start = glm::vec3(getter ? getter() : 0.0f, 0.0f, 0.0f);
                break;
        }
    }
    // Runs for a fixed start too, so a change to `relative` or `given` made after FixStart still
    // counts.
    ResolveEnd();
}

void TweenRecord::ResolveEnd() {
    switch (kind) {
        case TweenKind::Rotation:
        case TweenKind::LocalRotation:
            // The offset is added angle by angle in degrees. Only the resulting orientation is
            // kept, so a relative turn of 270 degrees about one axis is played as 90 degrees the
            // other way.
            endRotation = relative ? EulerToQuat(QuatToEuler(startRotation) + given) : EulerToQuat(given);
            break;
        case TweenKind::Path:
            pathControl.clear();
            pathControl.push_back(start);
            // Relative points are all offsets from the start, not from each other: start x 1 with
            // points 2 and 3 gives 3 and 4.
            for (const glm::vec3& p : pathPoints) pathControl.push_back(relative ? start + p : p);
            path.Build(pathControl, pathResolution);
            break;
        default:
            end = relative ? start + given : given;
            break;
    }
}

void TweenRecord::FixStart(const glm::vec3& value) {
    fixedStart = true;
    if (kind == TweenKind::Rotation || kind == TweenKind::LocalRotation) {
        startRotation = EulerToQuat(value);
    } else {
        start = value;
    }
    // Must come before Apply, which for a path samples the curve built here.
    ResolveEnd();
    Apply(0.0f);
}

void TweenRecord::Apply(float eased) {
    switch (kind) {
        case TweenKind::Position: {
            // The mix is not clamped, so an overshooting ease passes the end: from 2 to 10 at 1.1
            // writes 10.8.
            const glm::vec3 value = glm::mix(start, end, eased);
            transform->SetPosition(axisMask == ALL_AXES ? value
                                                        : Masked(transform->Position(), value, axisMask));
            break;
        }
        case TweenKind::LocalPosition: {
            const glm::vec3 value = glm::mix(start, end, eased);
            transform->SetLocalPosition(
                axisMask == ALL_AXES ? value : Masked(transform->LocalPosition(), value, axisMask));
            break;
        }
        case TweenKind::LocalScale: {
            const glm::vec3 value = glm::mix(start, end, eased);
            transform->SetLocalScale(axisMask == ALL_AXES ? value
                                                          : Masked(transform->LocalScale(), value, axisMask));
            break;
        }
        // glm::slerp turns the short way (it flips the end when the two are more than half a turn apart).
        case TweenKind::Rotation:
            transform->SetRotation(glm::slerp(startRotation, endRotation, eased));
            break;
        case TweenKind::LocalRotation:
            transform->SetLocalRotation(glm::slerp(startRotation, endRotation, eased));
            break;
        case TweenKind::SizeDelta: {
            const glm::vec3 value = glm::mix(start, end, eased);
            rect->SetSizeDelta(glm::vec2(value.x, value.y));
            break;
        }
        case TweenKind::Float:
            if (setter) setter(start.x + (end.x - start.x) * eased);
            break;
        case TweenKind::Path:
            transform->SetPosition(path.PointAt(eased));
            break;
    }
}

void TweenRecord::Release() {
    // Handles to the old tween carry the previous generation, so they no longer match once the
    // slot is reused.
    ++generation;
    state = State::Free;
    birth = 0;
    id = NO_TWEEN_ID;
    clock = TweenClock();
    ease = DEFAULT_EASE;
    kind = TweenKind::Float;
    axisMask = ALL_AXES;
    relative = false;
    fixedStart = false;
    hasTarget = false;
    hasOwner = false;
    transform = nullptr;
    rect = nullptr;
    target.Reset();
    owner.Reset();
    given = start = end = glm::vec3(0.0f);
    startRotation = endRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Clearing the functions destroys whatever they captured now, instead of holding it until the
    // slot is used again.
    getter = nullptr;
    setter = nullptr;
    pathPoints.clear();
    pathControl.clear();
    pathResolution = 10;
    onComplete = nullptr;
    onUpdate = nullptr;
}
