/*
 * Forwards the calls on a tween handle to the record its manager keeps. Setters write the record
 * directly and return a copy of the handle so that calls chain, while Kill and Complete go through
 * the manager, which has to keep its own lists and counts right. A default-made handle has no
 * manager, hence the null test before a lookup. The manager is held by plain pointer and must
 * outlive the use of its handles.
 */
#include "platform/tween/Tween.h"

#include <utility>

#include "platform/tween/TweenManager.h"

// Each call looks its record up by slot and generation: a stale handle finds nothing and does nothing.

Tween Tween::SetEase(Ease ease) const {
    if (!manager_) return *this;
    if (TweenRecord* record = manager_->Find(slot_, generation_)) record->ease = ease;
    return *this;
}

// Replaces what is left of a running delay rather than adding to it; the clock ignores it after
// the start.
Tween Tween::SetDelay(float seconds) const {
    if (!manager_) return *this;
    if (TweenRecord* record = manager_->Find(slot_, generation_)) record->clock.SetDelay(seconds);
    return *this;
}

// Usable during play: the clock keeps its count of finished loops, so a limit at or below that
// count finishes the tween at its next step.
Tween Tween::SetLoops(int loops, LoopType type) const {
    if (!manager_) return *this;
    if (TweenRecord* record = manager_->Find(slot_, generation_)) record->clock.SetLoops(loops, type);
    return *this;
}

Tween Tween::SetId(TweenId id) const {
    if (!manager_) return *this;
    if (TweenRecord* record = manager_->Find(slot_, generation_)) record->id = id;
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    if (!manager_) return *this;
    if (TweenRecord* record = manager_->Find(slot_, generation_)) {
        record->relative = relative;
        // A start value already known (From, or started) gets its end resolved again.
        if (record->fixedStart || record->clock.Started()) record->ResolveEnd();
    }
    return *this;
}

Tween Tween::From(float value) const {
    if (!manager_) return *this;
    if (TweenRecord* record = manager_->Find(slot_, generation_)) {
        // A Float tween keeps its value in x alone, so From(2) gives (2, 0, 0) there and (2, 2, 2)
        // for other kinds.
        record->FixStart(record->kind == TweenKind::Float ? glm::vec3(value, 0.0f, 0.0f) : glm::vec3(value));
    }
    return *this;
}

Tween Tween::From(const glm::vec2& value) const {
    return From(glm::vec3(value, 0.0f));
}

Tween Tween::From(const glm::vec3& value) const {
    if (!manager_) return *this;
    if (TweenRecord* record = manager_->Find(slot_, generation_)) record->FixStart(value);
    return *this;
}

Tween Tween::SetOwner(const Ref<Object>& owner) const {
    if (!manager_) return *this;
    if (TweenRecord* record = manager_->Find(slot_, generation_)) {
        record->owner = owner;
        // Kept apart from the reference, so that an owner that is gone can be told from one that
        // was never set.
        record->hasOwner = true;
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (!manager_) return *this;
    if (TweenRecord* record = manager_->Find(slot_, generation_)) record->onComplete = std::move(callback);
    return *this;
}

// When set from inside the running update callback, the new function takes over from the next
// step.
Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (!manager_) return *this;
    if (TweenRecord* record = manager_->Find(slot_, generation_)) record->onUpdate = std::move(callback);
    return *this;
}

// Find accepts active records only, so this is already false while the tween's own completion
// callback runs.
bool Tween::IsActive() const {
    return manager_ && manager_->Find(slot_, generation_) != nullptr;
}

TweenId Tween::Id() const {
    if (!manager_) return NO_TWEEN_ID;
    const TweenRecord* record = manager_->Find(slot_, generation_);
    return record ? record->id : NO_TWEEN_ID;
}

void Tween::Kill() const {
    if (manager_) manager_->KillHandle(slot_, generation_);
}

void Tween::Complete(bool withCallbacks) const {
    if (manager_) manager_->CompleteHandle(slot_, generation_, withCallbacks);
}
