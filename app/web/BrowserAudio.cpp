#include "app/web/BrowserAudio.h"

#include <emscripten.h>

#include "content/audio/Sounds.h"
#include "game/persistence/PrefManager.h"

namespace {
constexpr int VIBRATION_MS = 15;

// Presses that count as the user's activation differ between browsers (Chrome takes a touch's end,
// not its start): each of them tries, and the contexts that already run are left alone.
// Module.packlineAudioStates tells the page (and its test) the contexts' states.
// The blocks below are JavaScript, which clang-format would break (=== into == =).
// clang-format off
EM_JS(void, ResumeAudioOnPresses, (), {
    var each = function(act) {
        if (typeof AL === "undefined" || !AL.contexts) return;
        for (var id in AL.contexts) {
            var context = AL.contexts[id];
            if (context && context.audioCtx) act(context.audioCtx);
        }
    };
    var resume = function() {
        if (Module.packlinePaused) return;
        each(function(audio) { if (audio.state !== "running") audio.resume(); });
    };
    // The page pauses the game while it is hidden (page-life.js): the sound stops with it.
    Module.packlinePauseAudio = function(paused) {
        each(function(audio) {
            if (paused && audio.state === "running") audio.suspend();
            if (!paused && audio.state === "suspended") audio.resume();
        });
    };
    [ "touchstart", "touchend", "mousedown", "pointerdown", "pointerup", "keydown" ].forEach(
        function(type) { document.addEventListener(type, resume, true); });
    Module.packlineAudioStates = function() {
        if (typeof AL === "undefined" || !AL.contexts) return [];
        var states = [];
        for (var id in AL.contexts) {
            if (AL.contexts[id] && AL.contexts[id].audioCtx) states.push(AL.contexts[id].audioCtx.state);
        }
        return states;
    };
});

EM_JS(void, Vibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});
// clang-format on
}  // namespace

namespace BrowserAudio {
void Start() {
    Sounds::Start({.openDevice = true, .record = false, .device = {}});
    ResumeAudioOnPresses();
    Sounds::SetOnRaise([](Cue cue) {
        if (!PrefManager::IsOn(PrefManager::VIBRATION)) return;
        if (cue == Cue::Pick || cue == Cue::Drop || cue == Cue::Stamp) Vibrate(VIBRATION_MS);
    });
}
}  // namespace BrowserAudio
