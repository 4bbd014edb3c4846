#include "platform/audio/CueRecorder.h"

#include <utility>

namespace {
// Room for a few levels' cues, so that recording does not allocate in the middle of play.
constexpr size_t RESERVED_CUES = 1024;
}  // namespace

void CueRecorder::SetRecording(bool recording) {
    recording_ = recording;
    if (recording_) cues_.reserve(RESERVED_CUES);
}

void CueRecorder::Record(std::string_view cue, float t, float pitch) {
    if (recording_) cues_.push_back({cue, t, pitch});
}

std::vector<RaisedCue> CueRecorder::Between(float from, float to) const {
    std::vector<RaisedCue> found;
    for (const auto& raised : cues_) {
        if (raised.t >= from && raised.t < to) found.push_back(raised);
    }
    return found;
}

std::vector<RaisedCue> CueRecorder::Take() {
    std::vector<RaisedCue> taken = std::move(cues_);
    cues_ = {};
    if (recording_) cues_.reserve(RESERVED_CUES);
    return taken;
}
