#pragma once
// The game's sound: raises the cues (Cue.h), plays them when there is an audio output, and records
// them (CueRecorder) whether or not anything is heard. The components of the game never call it;
// listeners beside them raise the cues on the hub's events and the components' calls.
//
// Start makes every cue's sound (synthesised, a few milliseconds) and loads them into the output once;
// a headless run starts without an output, makes no sound at all and still records what it raised.
// Without a device the output says so in one information line and the game plays on silently.
#include <functional>
#include <memory>

#include "content/audio/Cue.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/CueRecorder.h"

struct SoundOptions {
    bool openDevice = true;     // false: headless, nothing is played
    bool record = false;        // keep a record of every cue raised (the autoplay report, tests)
    AudioDeviceOptions device;  // which output, how many sources
};

class Sounds {
public:
    // Opens the output (when asked) and loads every cue's sound; a second Start stops the first.
    static void Start(const SoundOptions& options = {});
    // Closes the output; the record is kept until the next Start.
    static void Stop();

    // Raises a cue: records it at the current game time and plays it, `pitch` times its own pitch
    // and `volume` times its level. Before Start, only records (when recording).
    static void Raise(Cue cue, float pitch = 1.0f, float volume = 1.0f);

    // The master mute, kept across Start and Stop. The record goes on while muted.
    static void SetMuted(bool muted);
    static bool Muted() { return muted_; }

    // Called with every cue raised while sound is on (the browser's haptics follow some of them).
    static void SetOnRaise(std::function<void(Cue)> onRaise) { onRaise_ = std::move(onRaise); }

    static CueRecorder& Recorder() { return recorder_; }
    // The open output, or nullptr (none, headless, not started).
    static AudioDevice* Device() { return device_.get(); }

private:
    static inline std::unique_ptr<AudioDevice> device_;
    static inline int buffers_[CUE_COUNT] = {};  // the device's buffer of each cue's sound, -1: none
    static inline CueRecorder recorder_;
    static inline bool muted_ = false;
    static inline std::function<void(Cue)> onRaise_;
};

// The sounds started for a scope, a front end's run, and stopped at its end.
class SoundsRunning {
public:
    explicit SoundsRunning(const SoundOptions& options) { Sounds::Start(options); }
    ~SoundsRunning() { Sounds::Stop(); }
    SoundsRunning(const SoundsRunning&) = delete;
    SoundsRunning& operator=(const SoundsRunning&) = delete;
};
