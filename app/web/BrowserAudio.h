#pragma once
// The browser's sound and touch feedback. A page may only start Web Audio from a press (the autoplay
// policy), so every press resumes OpenAL's audio contexts until they run. A pick, a drop into the box
// and the seal give a short vibration where the browser can, and none while the sound is off or the
// player has turned vibration off in the settings ("Vibration"). While
// the page pauses the game (hidden, or a phone held sideways) the audio contexts are suspended.
namespace BrowserAudio {
// Starts the sounds with the browser's output; call before the first scene loads.
void Start();
}  // namespace BrowserAudio
