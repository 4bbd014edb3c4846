#pragma once
// A pointer driven by a script, for tests and the autoplay bot: queue steps, then run frames. Each
// scripted frame's events go to the pointer in one pointer step (see PointerSource.h for the pacing).
//
//     ScriptedPointer pointer;                       // registers itself with Pointer
//     pointer.Tap({270, 480}).Drag({100, 300}, {400, 300}, 10);
//     while (!pointer.Done()) Engine::Frame(1.0f / 60);
//
// The script registers itself on construction and unregisters on destruction.
#include <deque>
#include <glm/glm.hpp>
#include <vector>

#include "platform/input/PointerSource.h"

class ScriptedPointer : public PointerSource {
public:
    ScriptedPointer();
    ~ScriptedPointer() override;
    ScriptedPointer(const ScriptedPointer&) = delete;
    ScriptedPointer& operator=(const ScriptedPointer&) = delete;

    // One frame: move to `at` and press there.
    ScriptedPointer& Press(const glm::vec2& at);
    // One frame: move to `to` (held or not).
    ScriptedPointer& MoveTo(const glm::vec2& to);
    // One frame: release where the pointer is.
    ScriptedPointer& Release();
    // One frame holding a move to `at`, a press and a release together, as a quick tap between two
    // frames arrives; the pointer still shows a frame with the button down, then one with it up.
    ScriptedPointer& Tap(const glm::vec2& at);
    // Press at `from`; then `frames` frames of even steps ending at `to` (at least one); then a
    // release at `to` in the frame after, so the last held frame already sees `to`.
    ScriptedPointer& Drag(const glm::vec2& from, const glm::vec2& to, int frames);
    // `frames` frames without events.
    ScriptedPointer& Wait(int frames);

    // Every scripted frame has been handed to the pointer (its last events may still be applying).
    bool Done() const { return frames_.empty(); }
    int PendingFrames() const { return static_cast<int>(frames_.size()); }
    void Clear() { frames_.clear(); }

    void NextFrame() override;

private:
    std::deque<std::vector<PointerEvent>> frames_;
};
