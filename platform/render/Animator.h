#pragma once
// A small animation state machine. Each state plays a clip: a duration and a pose callback that sets
// the object's pose for a point of the clip (0 at its start, 1 at its end), for example rotating a
// box's flaps. The first state added is the default; the animator enters it when it starts.
//
// Every frame, while the object is active, the animator
//   1. takes the first transition (in the order added) out of the current state whose condition
//      holds: a trigger that is set (the transition consumes it), an integer parameter equal to a
//      value, or the end of the current clip. A transition from any state ("") never re-enters the
//      state it leads to. At most one transition a frame; the new state starts at its beginning;
//   2. advances the clip by the frame's game time times `Speed()`; a looping clip wraps, any other
//      holds its last pose;
//   3. calls the events the clip passed this frame, in clip order (an event at 1 runs when a
//      non-looping clip reaches its end, once), then sets the pose.
// Triggers stay set until a transition consumes them or `ResetTrigger`. Integer parameters start at
// 0. Events and poses run on the main thread inside this component's Update; they may call back
// into the animator: a Play there takes effect at once (the rest of the old clip's events and its
// pose for this frame are skipped); a trigger or parameter set there is seen in the next frame.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

class Animator : public Component {
public:
    using Pose = std::function<void(float normalizedTime)>;
    using Event = std::function<void()>;
    static constexpr const char* ANY_STATE = "";

    // Adds a state (names are unique; adding a name again replaces that state's clip).
    void AddState(std::string name, float durationSeconds, Pose pose = {}, bool loop = false);
    // Calls `event` when the state's clip passes `normalizedTime` (clamped to 0..1).
    void AddEvent(std::string_view state, float normalizedTime, Event event);
    void AddTriggerTransition(std::string from, std::string to, std::string trigger);
    void AddIntegerTransition(std::string from, std::string to, std::string parameter, int value);
    // Taken once the clip of `from` has played to its end (never for a looping clip).
    void AddExitTransition(std::string from, std::string to);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Jumps to a state by name, or by its position in the order states were added (0 is the
    // default); the clip starts over at `normalizedTime`. An unknown state gives one warning and
    // changes nothing.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    void Play(int stateIndex, float normalizedTime = 0.0f);

    // Empty until the animator has entered a state.
    const std::string& CurrentState() const;
    bool IsInState(std::string_view state) const { return CurrentState() == state; }
    // How far through the current clip, 0..1 (for a looping clip, through the current loop).
    float NormalizedTime() const;
    int StateCount() const { return static_cast<int>(states_.size()); }

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // Runs the three steps above for `dt` seconds (Update does this with the frame time).
    void Step(float dt);

    void Start() override;
    void Update() override;

private:
    struct TimedEvent {
        float time = 1.0f;  // normalized
        Event event;
    };
    struct State {
        std::string name;
        float duration = 0.0f;
        bool loop = false;
        Pose pose;
        std::vector<TimedEvent> events;  // sorted by time
    };
    enum class Condition { Trigger, Integer, Exit };
    struct Transition {
        std::string from;
        std::string to;
        Condition condition = Condition::Trigger;
        std::string parameter;
        int value = 0;
    };

    int Find(std::string_view name) const;
    void Enter(int state, float normalizedTime);
    bool TakeTransition();
    bool Finished() const;

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::set<std::string, std::less<>> triggers_;
    std::map<std::string, int, std::less<>> integers_;
    int current_ = -1;
    float time_ = 0.0f;        // seconds into the current clip (the current loop)
    bool endReached_ = false;  // a non-looping clip has run its end events
    bool fresh_ = false;       // just entered: events at the very start are still due
    unsigned entries_ = 0;     // counts state entries, to notice a jump made from an event
    float speed_ = 1.0f;
};
