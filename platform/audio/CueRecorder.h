#pragma once
// A record of the sound cues the game raised, each with the game time it was raised at, whether or not
// anything was heard (no audio device, muted). The autoplay report lists them per level; tests read them.
// Recording is off until switched on, so that a long run that nobody reads does not grow a list.
#include <cstddef>
#include <string_view>
#include <vector>

struct RaisedCue {
    std::string_view cue;  // the cue's registered name; names live as long as the program
    float t = 0.0f;        // game time (Time::time) when it was raised, seconds
    float pitch = 1.0f;    // the pitch it was raised at (1: as made)
};

class CueRecorder {
public:
    void SetRecording(bool recording);
    bool Recording() const { return recording_; }

    void Record(std::string_view cue, float t, float pitch = 1.0f);

    const std::vector<RaisedCue>& Cues() const { return cues_; }
    // The cues raised at or after game time `from` and before `to`, in the order raised.
    std::vector<RaisedCue> Between(float from, float to) const;
    // Hands back everything recorded so far and forgets it.
    std::vector<RaisedCue> Take();
    void Clear() { cues_.clear(); }

private:
    bool recording_ = false;
    std::vector<RaisedCue> cues_;
};
