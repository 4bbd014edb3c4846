// Offline play: the page registers the service worker (sw.js), which keeps every file of the build
// for the next start without a network. The browser looks for a newer build of sw.js when the page
// is opened; one found on an earlier visit waits, installed,
// until the page starts again: then, before anything of the game is loaded, it takes over and the
// page starts once more with the new build's files. So the game in a page is always of one build.
//
// packlineOffline() gives a promise that settles when the page may load the game; it never settles
// when the page is about to start again with a newer build.
"use strict";

function packlineOffline() {
    var TAKE_OVER_MS = 5000;  // a worker that has not taken over by then is left waiting
    if (!("serviceWorker" in navigator)) {
        console.info("packline: this browser keeps no service worker, so the game needs the network at every start");
        return Promise.resolve();
    }
    var container = navigator.serviceWorker;
    return container.getRegistration().then(function(registration) {
        if (!registration) {
            container.register("sw.js").catch(function(error) {
                console.warn("packline: the game can't be kept for offline play: " + error);
            });
            return;
        }
        if (!registration.waiting || !container.controller) return;
        return new Promise(function(goOn) {
            container.addEventListener("controllerchange", function() { location.reload(); });
            registration.waiting.postMessage("take-over");
            setTimeout(goOn, TAKE_OVER_MS);
        });
    }, function(error) {
        console.warn("packline: couldn't look for the offline copy: " + error);
    });
}

