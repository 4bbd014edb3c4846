/*
 * Owns the tween records, hands out handles to them and moves the active ones forward in
 * TweenStep. Records sit in separately allocated chunks, so a reference to one stays valid when a
 * callback creates more tweens. A record goes from free to Active to Ended and back to free. While
 * a BusyScope is open, ended records only queue in ended_, and the outermost scope releases them
 * when it closes, so a walk does not lose the record it is working on. Birth numbers let a walk
 * skip tweens made after it began.
 */
#include "platform/tween/TweenManager.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace {
// Bits of a record's axisMask; they mark the axes for which the given value is meant, since the
// single-axis calls fill the others with 0.
constexpr std::uint8_t AXIS_X = 0b001;
constexpr std::uint8_t AXIS_Y = 0b010;
constexpr std::uint8_t AXIS_Z = 0b100;
}  // namespace

// Scopes nest, for instance when a callback in TweenStep completes another tween by id. Only the
// last one to close may release, because the outer walk still uses its record.
TweenManager::BusyScope::~BusyScope() {
    if (--manager_.busy_ == 0) manager_.ReleaseEnded();
}

// Slots are reused, so the generation must match too. A record that has ended but waits for its
// release is refused as well, which makes handles stale from the moment of the end.
TweenRecord* TweenManager::Find(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= slotCount_) return nullptr;
    TweenRecord& record = Slot(slot);
    if (record.generation != generation || record.state != TweenRecord::State::Active) return nullptr;
    return &record;
}

Tween TweenManager::Create(TweenKind kind, float duration, TweenRecord*& record) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        // Slots are numbered without gaps, so a count that divides evenly means all chunks are
        // full. If a chunk held 4 records, slots 0, 4 and 8 would each bring a new one.
        if (slotCount_ % CHUNK_SIZE == 0) chunks_.push_back(std::make_unique<TweenRecord[]>(CHUNK_SIZE));
        slot = slotCount_++;
        // Set once, when the slot is made; End reads it back to know which slot to free.
        Slot(slot).slot = slot;
    }
    record = &Slot(slot);
    record->state = TweenRecord::State::Active;
    record->kind = kind;
    record->birth = ++births_;
    record->clock = TweenClock(duration, 0.0f);
    ++active_;
    return Tween(this, slot, record->generation);
}

Tween TweenManager::CreateOnTransform(TweenKind kind, Transform& transform, const glm::vec3& value,
                                      std::uint8_t axes, float duration) {
    TweenRecord* record = nullptr;
    Tween handle = Create(kind, duration, record);
    record->transform = &transform;
    // The plain transform pointer is usable only while its game object lives, so the record also
    // refers to that object.
    record->target = Ref<Object>(&transform.gameObject());
    record->hasTarget = true;
    record->given = value;
    record->axisMask = axes;
    return handle;
}

Tween TweenManager::Move(Transform& transform, const glm::vec3& position, float duration) {
    return CreateOnTransform(TweenKind::Position, transform, position, TweenRecord::ALL_AXES, duration);
}

Tween TweenManager::MoveX(Transform& transform, float x, float duration) {
    return CreateOnTransform(TweenKind::Position, transform, glm::vec3(x, 0.0f, 0.0f), AXIS_X, duration);
}

Tween TweenManager::LocalMove(Transform& transform, const glm::vec3& position, float duration) {
    return CreateOnTransform(TweenKind::LocalPosition, transform, position, TweenRecord::ALL_AXES, duration);
}

Tween TweenManager::LocalMoveX(Transform& transform, float x, float duration) {
    return CreateOnTransform(TweenKind::LocalPosition, transform, glm::vec3(x, 0.0f, 0.0f), AXIS_X, duration);
}

Tween TweenManager::RotateTo(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
    return CreateOnTransform(TweenKind::Rotation, transform, eulerDegrees, TweenRecord::ALL_AXES, duration);
}

Tween TweenManager::LocalRotateTo(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
    return CreateOnTransform(TweenKind::LocalRotation, transform, eulerDegrees, TweenRecord::ALL_AXES,
                             duration);
}

Tween TweenManager::Scale(Transform& transform, const glm::vec3& scale, float duration) {
    return CreateOnTransform(TweenKind::LocalScale, transform, scale, TweenRecord::ALL_AXES, duration);
}

Tween TweenManager::Scale(Transform& transform, float uniformScale, float duration) {
    return Scale(transform, glm::vec3(uniformScale), duration);
}

Tween TweenManager::ScaleX(Transform& transform, float x, float duration) {
    return CreateOnTransform(TweenKind::LocalScale, transform, glm::vec3(x, 0.0f, 0.0f), AXIS_X, duration);
}

Tween TweenManager::ScaleY(Transform& transform, float y, float duration) {
    return CreateOnTransform(TweenKind::LocalScale, transform, glm::vec3(0.0f, y, 0.0f), AXIS_Y, duration);
}

Tween TweenManager::ScaleZ(Transform& transform, float z, float duration) {
    return CreateOnTransform(TweenKind::LocalScale, transform, glm::vec3(0.0f, 0.0f, z), AXIS_Z, duration);
}

// The end is the scale the transform has at the call, read before From sets the transform to its
// start. Called while another scale tween runs, it takes the half-way scale as its end.
Tween TweenManager::ScaleFrom(Transform& transform, const glm::vec3& from, float duration) {
    return Scale(transform, transform.LocalScale(), duration).From(from);
}

Tween TweenManager::ScaleFrom(Transform& transform, float uniformFrom, float duration) {
    return ScaleFrom(transform, glm::vec3(uniformFrom), duration);
}

Tween TweenManager::Size(RectTransform& rect, const glm::vec2& size, float duration) {
    TweenRecord* record = nullptr;
    Tween handle = Create(TweenKind::SizeDelta, duration, record);
    record->rect = &rect;
    record->target = Ref<Object>(&rect);
    record->hasTarget = true;
    record->given = glm::vec3(size, 0.0f);
    return handle;
}

// No target is recorded here, so nothing ties the tween to the life of what the two functions
// reach into; that takes a SetOwner call.
Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration) {
    TweenRecord* record = nullptr;
    Tween handle = Create(TweenKind::Float, duration, record);
    record->getter = std::move(getter);
    record->setter = std::move(setter);
    record->given = glm::vec3(end, 0.0f, 0.0f);
    return handle;
}

Tween TweenManager::Path(Transform& transform, std::span<const glm::vec3> points, float duration,
                         int resolution) {
    Tween handle =
        CreateOnTransform(TweenKind::Path, transform, glm::vec3(0.0f), TweenRecord::ALL_AXES, duration);
    // The tween was made just above, so its slot needs no generation check. The points are copied,
    // and the caller's span may go away after the call.
    TweenRecord& record = Slot(handle.slot_);
    record.pathPoints.assign(points.begin(), points.end());
    record.pathResolution = resolution;
    return handle;
}

void TweenManager::TweenStep(float dt) {
    BusyScope busy(*this);
    // Taken before the walk: a callback's new tween may land in a free slot further on, and would
    // otherwise be advanced by time that passed before it existed.
    const std::uint64_t lastBirth = births_;
    // Re-read the count every turn: callbacks may add slots (they are skipped by their birth).
    for (std::uint32_t slot = 0; slot < slotCount_; ++slot) {
        TweenRecord& record = Slot(slot);
        if (record.state != TweenRecord::State::Active || record.birth > lastBirth) continue;
        StepOne(record, dt);
    }
}

// Runs one tween through a fixed order: liveness, clock, start value, write, update callback,
// finish. The caller must hold a BusyScope, or a tween ended by its own callback would be released
// while this function still uses the record.
void TweenManager::StepOne(TweenRecord& record, float dt) {
    if (!record.Alive()) {
        End(record);
        return;
    }
    const TweenClock::Tick tick = record.clock.Advance(dt);
    if (!tick.playing) return;
    // Getters and setters are game code too: each may end this very tween.
    if (tick.startedNow) {
        record.Capture();
        if (record.state != TweenRecord::State::Active) return;
    }
    record.Apply(EaseValue(record.ease, tick.t));
    if (record.state != TweenRecord::State::Active) return;
    if (record.onUpdate) {
        // Moved out for the call (a move does not allocate), so that the callback may replace it.
        std::function<void()> callback = std::move(record.onUpdate);
        record.onUpdate = nullptr;
        callback();
        if (!record.onUpdate) record.onUpdate = std::move(callback);
    }
    // The state is tested again because the update callback may have killed or completed this
    // tween; without the test its completion callback could run after a kill, or twice.
    if (tick.finished && record.state == TweenRecord::State::Active) Finish(record, true);
}

// Jumps to the end state, which for an even number of yoyo passes is the start value. A tween
// still in its delay captures its start first, since a relative end depends on it. True means that
// the end was reached here; a dead target, or a getter or setter that ended the tween, gives
// false. The update callback is not called.
bool TweenManager::CompleteOne(TweenRecord& record, bool withCallbacks) {
    if (!record.Alive()) {
        End(record);
        return false;
    }
    if (!record.clock.Started()) {
        record.Capture();
        if (record.state != TweenRecord::State::Active) return false;
    }
    record.Apply(EaseValue(record.ease, record.clock.EndFraction()));
    if (record.state != TweenRecord::State::Active) return false;
    Finish(record, withCallbacks);
    return true;
}

// Ends the record before the callback runs, so that a callback that kills or completes the same id
// does not reach this tween again.
void TweenManager::Finish(TweenRecord& record, bool withCallbacks) {
    End(record);
    // The record is not freed before the outermost walk ends, so the function stays valid while it runs.
    if (withCallbacks && record.onComplete) record.onComplete();
}

// The early return makes a second call harmless: active_ drops once per tween and its slot is
// queued or freed once.
void TweenManager::End(TweenRecord& record) {
    if (record.state != TweenRecord::State::Active) return;
    record.state = TweenRecord::State::Ended;
    --active_;
    if (busy_ > 0) {
        ended_.push_back(record.slot);
    } else {
        record.Release();
        free_.push_back(record.slot);
    }
}

// While a scope is open no slot goes back to free_, so a walk never finds an ended record reused
// by a new tween.
void TweenManager::ReleaseEnded() {
    // Index loop: releasing destroys callbacks, and nothing may rely on `ended_` staying put meanwhile.
    for (size_t i = 0; i < ended_.size(); ++i) {
        TweenRecord& record = Slot(ended_[i]);
        record.Release();
        free_.push_back(record.slot);
    }
    ended_.clear();
}

void TweenManager::CompleteHandle(std::uint32_t slot, std::uint32_t generation, bool withCallbacks) {
    // Opened before the completion because CompleteOne goes on using the record after game code
    // that may end it.
    BusyScope busy(*this);
    if (TweenRecord* record = Find(slot, generation)) CompleteOne(*record, withCallbacks);
}

// Needs no scope of its own: End calls no tween callback, and the record is not touched
// afterwards.
void TweenManager::KillHandle(std::uint32_t slot, std::uint32_t generation) {
    if (TweenRecord* record = Find(slot, generation)) End(*record);
}

// Returns the number completed, which can be lower than the number matched. A completion callback
// that starts a new tween under the same id does not prolong the walk, since the new birth is
// above lastBirth.
int TweenManager::Complete(TweenId id, bool withCallbacks) {
    if (id == NO_TWEEN_ID) return 0;
    BusyScope busy(*this);
    const std::uint64_t lastBirth = births_;
    int completed = 0;
    for (std::uint32_t slot = 0; slot < slotCount_; ++slot) {
        TweenRecord& record = Slot(slot);
        if (record.state != TweenRecord::State::Active || record.birth > lastBirth || record.id != id)
            continue;
        if (CompleteOne(record, withCallbacks)) ++completed;
    }
    return completed;
}

// Needs neither a scope nor a birth limit, because ending a tween does not call its callbacks.
int TweenManager::Kill(TweenId id) {
    if (id == NO_TWEEN_ID) return 0;
    int killed = 0;
    for (std::uint32_t slot = 0; slot < slotCount_; ++slot) {
        TweenRecord& record = Slot(slot);
        if (record.state != TweenRecord::State::Active || record.id != id) continue;
        End(record);
        ++killed;
    }
    return killed;
}

// Takes untagged and endless tweens too; an endless one is set to its end value.
int TweenManager::CompleteAll(bool withCallbacks) {
    BusyScope busy(*this);
    const std::uint64_t lastBirth = births_;
    int completed = 0;
    for (std::uint32_t slot = 0; slot < slotCount_; ++slot) {
        TweenRecord& record = Slot(slot);
        if (record.state != TweenRecord::State::Active || record.birth > lastBirth) continue;
        if (CompleteOne(record, withCallbacks)) ++completed;
    }
    return completed;
}

// May be called from a callback inside TweenStep: the records stay in place as Ended, and the
// outer walk passes over them.
int TweenManager::KillAll() {
    int killed = 0;
    for (std::uint32_t slot = 0; slot < slotCount_; ++slot) {
        TweenRecord& record = Slot(slot);
        if (record.state != TweenRecord::State::Active) continue;
        End(record);
        ++killed;
    }
    return killed;
}

// Tweens waiting for their delay count too. The scan covers each slot ever made, so its cost
// follows the largest number of tweens held at once, not the number active now.
bool TweenManager::IsTweening(TweenId id) const {
    if (id == NO_TWEEN_ID) return false;
    for (std::uint32_t slot = 0; slot < slotCount_; ++slot) {
        const TweenRecord& record = Slot(slot);
        if (record.state == TweenRecord::State::Active && record.id == id) return true;
    }
    return false;
}

// Kills rather than completes, so that no completion callback starts new work while the scene goes
// away.
void TweenManager::OnSceneUnload() {
    KillAll();
}
