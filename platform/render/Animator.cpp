/*
 * Plays timed clips through one current state, running its events and giving its pose a position
 * from 0 to 1. Transitions name their states and are resolved when tested, while the current state
 * is an index into a list that grows or is replaced in place, so the index stays valid. Step takes
 * one transition at most, then advances the clip, runs the events it passed and poses last. Play
 * and transitions both go through Enter, whose entry count tells Step that an event callback
 * changed the state, even to the same one, so that it drops the rest of its work.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
// A clip far shorter than a frame could otherwise wrap millions of times in one step.
constexpr int MAX_WRAPS_PER_STEP = 64;
}  // namespace

void Animator::AddState(std::string name, float durationSeconds, Pose pose, bool loop) {
    State state{std::move(name), std::max(durationSeconds, 0.0f), loop, std::move(pose), {}};
    if (const int existing = Find(state.name); existing >= 0) {
        // Replacing a clip keeps the events added under its name, and the slot, so current_ and
        // the positions passed to Play still fit.
        state.events = std::move(states_[existing].events);
        states_[existing] = std::move(state);
        return;
    }
    states_.push_back(std::move(state));
}

void Animator::AddEvent(std::string_view state, float normalizedTime, Event event) {
    const int index = Find(state);
    if (index < 0) {
        Log::Warning("Animator: no state named \"" + std::string(state) + "\" for an event");
        return;
    }
    std::vector<TimedEvent>& events = states_[index].events;
    const TimedEvent timed{std::clamp(normalizedTime, 0.0f, 1.0f), std::move(event)};
    // After any others at the same time, so events at one moment run in the order they were added.
    const auto at = std::upper_bound(events.begin(), events.end(), timed.time,
                                     [](float time, const TimedEvent& e) { return time < e.time; });
    events.insert(at, timed);
}

void Animator::AddTriggerTransition(std::string from, std::string to, std::string trigger) {
    transitions_.push_back({std::move(from), std::move(to), Condition::Trigger, std::move(trigger), 0});
}

void Animator::AddIntegerTransition(std::string from, std::string to, std::string parameter, int value) {
    transitions_.push_back({std::move(from), std::move(to), Condition::Integer, std::move(parameter), value});
}

void Animator::AddExitTransition(std::string from, std::string to) {
    transitions_.push_back({std::move(from), std::move(to), Condition::Exit, {}, 0});
}

void Animator::SetTrigger(std::string_view name) {
    triggers_.emplace(name);
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return triggers_.find(name) != triggers_.end();
}

void Animator::SetInteger(std::string_view name, int value) {
    if (auto it = integers_.find(name); it != integers_.end()) {
        it->second = value;
    } else {
        integers_.emplace(std::string(name), value);
    }
}

int Animator::GetInteger(std::string_view name) const {
    const auto it = integers_.find(name);
    // A name not yet set reads as 0, so an integer transition waiting for 0 can hold from the
    // start.
    return it != integers_.end() ? it->second : 0;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int index = Find(state);
    if (index < 0) {
        Log::Warning("Animator on \"" + gameObject().Name() + "\": no state named \"" + std::string(state) +
                     "\"");
        return;
    }
    Enter(index, normalizedTime);
}

void Animator::Play(int stateIndex, float normalizedTime) {
    if (stateIndex < 0 || stateIndex >= StateCount()) {
        Log::Warning("Animator on \"" + gameObject().Name() + "\": no state number " +
                     std::to_string(stateIndex));
        return;
    }
    Enter(stateIndex, normalizedTime);
}

const std::string& Animator::CurrentState() const {
    static const std::string none;
    return current_ >= 0 ? states_[current_].name : none;
}

float Animator::NormalizedTime() const {
    if (current_ < 0) return 0.0f;
    const float duration = states_[current_].duration;
    if (duration <= 0.0f) return 1.0f;
    // The clamp matters when AddState replaces the current clip with a shorter one, as that leaves
    // time_ alone.
    return std::clamp(time_ / duration, 0.0f, 1.0f);
}

int Animator::Find(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void Animator::Enter(int state, float normalizedTime) {
    current_ = state;
    // Entering a 2 second clip at 0.5 starts it at 1 second; events before that point are skipped,
    // while one exactly there is still due through fresh_.
    time_ = std::clamp(normalizedTime, 0.0f, 1.0f) * states_[state].duration;
    endReached_ = false;
    fresh_ = true;
    ++entries_;
}

// Needs a current state, which Step ensures. A non-looping clip of zero length is finished as soon
// as it is entered.
bool Animator::Finished() const {
    const State& state = states_[current_];
    return !state.loop && time_ >= state.duration;
}

bool Animator::TakeTransition() {
    const std::string& here = states_[current_].name;
    for (const Transition& transition : transitions_) {
        if (transition.from == ANY_STATE) {
            if (transition.to == here) continue;
        } else if (transition.from != here) {
            continue;
        }
        // Looked up before the condition is tested, so a transition to an unknown state is passed
        // over without consuming its trigger.
        const int target = Find(transition.to);
        if (target < 0) continue;
        switch (transition.condition) {
            case Condition::Trigger: {
                auto it = triggers_.find(transition.parameter);
                if (it == triggers_.end()) continue;
                triggers_.erase(it);
                break;
            }
            case Condition::Integer:
                if (GetInteger(transition.parameter) != transition.value) continue;
                break;
            case Condition::Exit:
                if (!Finished()) continue;
                break;
        }
        Enter(target, 0.0f);
        return true;
    }
    return false;
}

void Animator::Start() {
    if (current_ < 0 && !states_.empty()) Enter(0, 0.0f);
}

void Animator::Update() {
    Step(::Time::deltaTime());
}

void Animator::Step(float dt) {
    if (states_.empty()) return;
    if (current_ < 0) Enter(0, 0.0f);
    TakeTransition();

    const int state = current_;
    const unsigned entry = entries_;
    const float duration = states_[state].duration;
    const bool loop = states_[state].loop;
    const bool fresh = fresh_;
    // Cleared before the events run, so that an Enter made by one of them can set it again for the
    // next Step.
    fresh_ = false;

    // Runs the events with times in (from, to], or [from, to] right after entering; false if one of
    // them jumped to another state.
    auto fire = [&](float from, float to, bool inclusive) {
        for (size_t i = 0; i < states_[state].events.size(); ++i) {
            const float at = states_[state].events[i].time;
            if (at > to) break;
            // The step before already covered `from`, so leaving it out keeps an event on the
            // boundary from running twice.
            if (at < from || (!inclusive && at == from)) continue;
            const Event event = states_[state].events[i].event;  // the call may add events
            if (event) event();
            if (entries_ != entry) return false;
        }
        return true;
    };

    const float advance = std::max(dt * speed_, 0.0f);
    float normalized = 1.0f;
    if (duration <= 0.0f) {
        // A clip of no length, looping or not, runs its events once per entry and then holds the
        // pose at 1.
        if (!endReached_) {
            endReached_ = true;
            if (!fire(0.0f, 1.0f, true)) return;
        }
    } else if (loop) {
        float from = time_ / duration;
        float to = (time_ + advance) / duration;
        bool inclusive = fresh;
        // With a 2 second clip at 1.8 and an advance of 0.6, `from` is 0.9 and `to` is 1.2: events
        // in (0.9, 1] run, then those in (0, 0.2], and time_ ends at 0.4.
        for (int wraps = 0; to >= 1.0f && wraps < MAX_WRAPS_PER_STEP; ++wraps) {
            if (!fire(from, 1.0f, inclusive)) return;
            from = 0.0f;
            to -= 1.0f;
            inclusive = false;
        }
        // Loops past the wrap limit are dropped without their events: a `to` of 100.25 is 36.25
        // after 64 wraps and 0.25 here.
        to = std::fmod(std::max(to, 0.0f), 1.0f);
        if (!fire(from, to, inclusive)) return;
        // Reached only if no event jumped away; after a jump, Enter has already set time_ for the
        // new state.
        time_ = to * duration;
        normalized = to;
    } else {
        const float from = time_ / duration;
        time_ = std::min(time_ + advance, duration);
        normalized = time_ / duration;
        if (!endReached_) {
            // Set before the events run: one that replays this state clears the flag through
            // Enter, and that must stand.
            if (normalized >= 1.0f) endReached_ = true;
            if (!fire(from, normalized, fresh)) return;
        }
    }

    // Moved out for the call, which may add states (a copy would allocate every frame), and put
    // back unless the call gave the state a new pose.
    Pose pose = std::move(states_[state].pose);
    if (!pose) return;
    pose(normalized);
    if (!states_[state].pose) states_[state].pose = std::move(pose);
}
