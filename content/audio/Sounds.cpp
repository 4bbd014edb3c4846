/*
 * Sends each cue to the recorder, the device and the listener in turn, through static state that
 * outlasts any one device.
 */
#include "content/audio/Sounds.h"

#include "platform/core/Time.h"

void Sounds::Start(const SoundOptions& options) {
    // Stop sets every buffer to -1, so the early returns below leave no index from an earlier
    // device.
    Stop();
    recorder_.Clear();
    recorder_.SetRecording(options.record);
    if (!options.openDevice) return;
    device_ = AudioDevice::Open(options.device);
    if (device_ == nullptr) return;
    for (const CueRecipe& recipe : CueTable())
        buffers_[static_cast<int>(recipe.cue)] = device_->AddBuffer(MakeSound(recipe.cue));
    // The mute may have been set before this device existed.
    device_->SetMuted(muted_);
}

void Sounds::Stop() {
    device_.reset();
    for (int& buffer : buffers_) buffer = -1;
}

void Sounds::Raise(Cue cue, float pitch, float volume) {
    recorder_.Record(CueName(cue), Time::time(), pitch);
    if (device_ != nullptr) device_->Play(buffers_[static_cast<int>(cue)], volume, pitch);
    if (!muted_ && onRaise_) onRaise_(cue);
}

void Sounds::SetMuted(bool muted) {
    muted_ = muted;
    if (device_ != nullptr) device_->SetMuted(muted);
}
