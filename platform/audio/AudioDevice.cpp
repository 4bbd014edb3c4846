/*
 * Opens one OpenAL output and plays clips on it through a fixed set of sources. Open gets the
 * device and context and makes the context current before the constructor runs, because the al
 * calls there and in later methods act on the current context. AddBuffer turns a clip into a
 * numbered buffer, and Play puts that buffer on the source the pool picks, asking OpenAL which
 * sources still sound. The destructor takes everything down in reverse and lets Open succeed
 * again.
 */
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/SoundClip.h"
#include "platform/core/Log.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#endif

struct AudioDevice::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

namespace {
constexpr float MIN_PITCH = 0.25f;
constexpr float MAX_PITCH = 4.0f;

// Set once Open has a current context and cleared by the destructor. The current context is shared
// by the whole process, so two devices would get in each other's way.
bool deviceOpen = false;

void Silent(const std::string& why) {
    Log::Info("sound: " + why + "; the game plays without sound");
}

#ifndef __EMSCRIPTEN__
// OpenAL Soft tries one backend after another, and those without a device print why on stderr (ALSA
// alone prints nine lines on a machine without a sound card). The game's own information line says
// all a player needs, so stderr goes to /dev/null while the output opens; setting ALSOFT_LOGLEVEL,
// OpenAL Soft's own switch for its diagnostics, shows them again.
class QuietStderr {
public:
    QuietStderr() {
        if (std::getenv("ALSOFT_LOGLEVEL") != nullptr) return;
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null < 0) return;
        // Text written before the switch must still reach the real stderr.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        if (saved_ >= 0) ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
    ~QuietStderr() {
        // Still -1 when the log level is set, /dev/null did not open or dup failed; stderr was
        // then never redirected.
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};
#endif

int16_t ToSample(float value) {
    const float clamped = std::clamp(value, -1.0f, 1.0f);
    // Full scale is 32767 both ways: 1 gives 32767, -1 gives -32767, and 1.7 is clamped to 32767
    // first, as it would not fit 16 bits.
    return static_cast<int16_t>(std::lround(clamped * 32767.0f));
}
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(const AudioDeviceOptions& options) {
    if (deviceOpen) {
        Log::Warning("sound: an audio device is open already");
        return nullptr;
    }
    auto handles = std::make_unique<Handles>();
    {
#ifndef __EMSCRIPTEN__
        // Lives only for this block, so the messages logged below are printed normally.
        QuietStderr quiet;
#endif
        handles->device = alcOpenDevice(options.deviceName.empty() ? nullptr : options.deviceName.c_str());
        if (handles->device != nullptr) handles->context = alcCreateContext(handles->device, nullptr);
    }
    if (handles->device == nullptr) {
        Silent(options.deviceName.empty() ? "no audio output"
                                          : "no audio output \"" + options.deviceName + "\"");
        return nullptr;
    }
    if (handles->context == nullptr || alcMakeContextCurrent(handles->context) != ALC_TRUE) {
        // The context goes before its device, since a device with contexts left on it cannot be
        // closed.
        if (handles->context != nullptr) alcDestroyContext(handles->context);
        alcCloseDevice(handles->device);
        Silent("the audio output refused a context");
        return nullptr;
    }
    deviceOpen = true;
    // The constructor is private, which rules out make_unique. A request for zero or fewer sources
    // becomes one.
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(handles), std::max(options.sources, 1)));
}

AudioDevice::AudioDevice(std::unique_ptr<Handles> handles, int sources)
    : handles_(std::move(handles)), pool_(0) {
    // OpenAL keeps an error until it is read; clearing an old one makes the check in the loop
    // speak for alGenSources alone.
    alGetError();
    // Sounds come from the listener's own place: no panning, no fall-off with distance.
    for (int i = 0; i < sources; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        // Running out of sources is not fatal: the device works with those it got, even none.
        if (alGetError() != AL_NO_ERROR) break;
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        sources_.push_back(source);
    }
    if (static_cast<int>(sources_.size()) < sources) {
        Log::Warning("sound: the audio output gave " + std::to_string(sources_.size()) + " of " +
                     std::to_string(sources) + " sources");
    }
    // Sized by the sources really made, so that pool indices always fit sources_.
    pool_ = SourcePool(static_cast<int>(sources_.size()));
    Log::Info("sound: playing through \"" + Name() + "\"");
}

AudioDevice::~AudioDevice() {
    StopAll();
    // Sources are deleted before buffers, because OpenAL refuses to delete a buffer still attached
    // to a source.
    if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    // A context must not be current when it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(handles_->context);
    alcCloseDevice(handles_->device);
    deviceOpen = false;
}

int AudioDevice::AddBuffer(const SoundClip& clip) {
    std::vector<int16_t> samples(clip.samples.size());
    std::transform(clip.samples.begin(), clip.samples.end(), samples.begin(), ToSample);
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("sound: the audio output refused a buffer");
        return -1;
    }
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Log::Warning("sound: the audio output refused a sound of " + std::to_string(clip.samples.size()) +
                     " samples at " + std::to_string(clip.sampleRate) + " Hz");
        return -1;
    }
    // Buffers are only appended and stay until the destructor, so the returned index remains valid
    // for the device's life.
    buffers_.push_back(buffer);
    return static_cast<int>(buffers_.size()) - 1;
}

bool AudioDevice::Playing(int source) const {
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[source], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void AudioDevice::Play(int buffer, float gain, float pitch) {
    // A sound asked for while muted is dropped, not held back for later. The check for no sources
    // keeps the pool's -1 from being used as an index.
    if (muted_ || buffer < 0 || buffer >= BufferCount() || sources_.empty()) return;
    const int chosen = pool_.Acquire([this](int source) { return Playing(source); });
    const ALuint source = sources_[chosen];
    // A source takes a new buffer only when stopped; this cuts the oldest sound when all are busy.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers_[buffer]));
    alSourcef(source, AL_GAIN, std::max(gain, 0.0f));
    // Clamping would let a NaN through, so anything not finite plays as made; a pitch of 6 plays
    // at 4.
    alSourcef(source, AL_PITCH, std::isfinite(pitch) ? std::clamp(pitch, MIN_PITCH, MAX_PITCH) : 1.0f);
    alSourcePlay(source);
}

void AudioDevice::StopAll() {
    for (ALuint source : sources_) alSourceStop(source);
}

void AudioDevice::SetMuted(bool muted) {
    muted_ = muted;
    // Sounds under way run on at zero gain, so unmuting lets the rest of them be heard.
    alListenerf(AL_GAIN, muted ? 0.0f : 1.0f);
}

std::string AudioDevice::Name() const {
    const ALCchar* name = alcGetString(handles_->device, ALC_DEVICE_SPECIFIER);
    return name != nullptr ? name : "";
}

VoiceState AudioDevice::Voice(int source) const {
    VoiceState state;
    if (source < 0 || source >= SourceCount()) return state;
    ALint buffer = 0;
    alGetSourcei(sources_[source], AL_BUFFER, &buffer);
    const auto found = std::find(buffers_.begin(), buffers_.end(), static_cast<ALuint>(buffer));
    // OpenAL's name 0 means no buffer; otherwise the position in buffers_ is the number AddBuffer
    // returned.
    state.buffer = buffer == 0 || found == buffers_.end() ? -1 : static_cast<int>(found - buffers_.begin());
    state.playing = Playing(source);
    alGetSourcef(sources_[source], AL_GAIN, &state.gain);
    alGetSourcef(sources_[source], AL_PITCH, &state.pitch);
    return state;
}
