// The game follows the page's life. While the page is hidden (another app, the home screen, a locked
// phone, another tab) or a phone is held sideways, the game pauses: the page sets
// `Module.packlinePaused`, on which the frame loop stops stepping the game (and starts its clock
// afresh when it resumes, so no time passes for the game in between), and it suspends the sound
// through `Module.packlinePauseAudio(paused)`. When the page is hidden or put away (pagehide), the
// progress is copied to the browser's storage at once, so a player who swipes the app away loses
// nothing.
"use strict";

function packlinePageLife(Module) {
    // The same query as the page's style for the "Turn your phone upright" cover.
    var sideways = matchMedia("(pointer: coarse) and (orientation: landscape) and (max-height: 600px)");
    function follow() {
        var paused = document.visibilityState === "hidden" || sideways.matches;
        if (paused === !!Module.packlinePaused) return;
        Module.packlinePaused = paused;
        if (Module.packlinePauseAudio) Module.packlinePauseAudio(paused);
    }
    // A page whose game another tab took (one-tab.js) copies nothing: the progress is that tab's.
    function save() {
        if (Module.packlineStorage && !Module.packlineStopped) Module.packlineStorage.flush();
    }
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState === "hidden") save();
        follow();
    });
    window.addEventListener("pagehide", save);
    sideways.addEventListener("change", follow);
    follow();
}
