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
        // No timeout: loading the game while the new worker takes over would mix the builds. Only a
        // worker that fails to take over lets this page play the old build.
        var newer = registration.waiting;
        return new Promise(function(goOn) {
            container.addEventListener("controllerchange", function() { location.reload(); });
            newer.addEventListener("statechange", function() {
                if (newer.state === "redundant") goOn();
            });
            newer.postMessage("take-over");
        });
    }, function(error) {
        console.warn("packline: couldn't look for the offline copy: " + error);
    });
}

