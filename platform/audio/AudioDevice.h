#pragma once
// The sound output, through OpenAL: OpenAL Soft on the desktop, the browser's Web Audio under
// Emscripten. Buffers are made once, at start, from clips; a small pool of sources plays them, so that
// sounds that overlap never cut each other off (SourcePool). Each sound has its own gain and pitch;
// a master mute silences everything, sounds already playing included.
//
// Without an output (a server, CI, a container, a browser without Web Audio) Open says so in one
// information line and gives nothing: the caller plays on silently. One device is open at a time.
// Every call comes from the main thread.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SourcePool.h"

struct SoundClip;

struct AudioDeviceOptions {
    std::string deviceName;  // empty: the system's default output
    int sources = 16;        // sounds that can play at once
};

// What one source of the pool is doing (tests, diagnostics).
struct VoiceState {
    int buffer = -1;  // the buffer it last played, -1 before its first sound
    bool playing = false;
    float gain = 0.0f;
    float pitch = 1.0f;
};

class AudioDevice {
public:
    static std::unique_ptr<AudioDevice> Open(const AudioDeviceOptions& options = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Makes an OpenAL buffer of the clip (16-bit mono at the clip's rate) and returns its number, counted
    // from 0 in the order added; -1, with a warning, when OpenAL refuses it.
    int AddBuffer(const SoundClip& clip);
    int BufferCount() const { return static_cast<int>(buffers_.size()); }

    // Plays a buffer on the next source of the pool. `gain`: 1 plays it as made; `pitch`: 1 as made,
    // 2 an octave higher and twice as fast (kept within 0.25..4). Nothing starts while muted.
    void Play(int buffer, float gain = 1.0f, float pitch = 1.0f);
    void StopAll();

    void SetMuted(bool muted);
    bool Muted() const { return muted_; }

    std::string Name() const;
    int SourceCount() const { return static_cast<int>(sources_.size()); }
    VoiceState Voice(int source) const;

private:
    struct Handles;
    AudioDevice(std::unique_ptr<Handles> handles, int sources);
    bool Playing(int source) const;

    std::unique_ptr<Handles> handles_;
    std::vector<unsigned> buffers_;  // OpenAL names, in the order added
    std::vector<unsigned> sources_;  // OpenAL names of the pool's sources
    SourcePool pool_;
    bool muted_ = false;
};
