// Offline play: the page registers the service worker (sw.js), which keeps every file of the build
// for the next start without a network. The browser looks for a newer build of sw.js when the page
// is opened; a newer worker takes over once it holds its whole build. The page and the worker each
// know their build (scripts/web writes it into both), so that a page never mixes the files of two:
// one that finds a worker of another build in charge as it starts, or sees one take over before its
// game has loaded, starts again with that build's files; one whose game has loaded plays on.
//
// packlineOffline() gives a promise that settles, when the page may load the game, with an object
// whose loaded() the page calls once the game's files are in; it never settles when the page is
// about to start again with another build.
"use strict";

function packlineOffline() {
    var ANSWER_MS = 3000;  // a worker that does not say its build by then is taken to be of this one
    var RESTARTED_FOR = "packline-restarted-for";  // sessionStorage: the build this page restarted for
    if (!("serviceWorker" in navigator)) {
        console.info("packline: this browser keeps no service worker, so the game needs the network at every start");
        return Promise.resolve();
    }
    var container = navigator.serviceWorker;
    var meta = document.querySelector("meta[name=packline-build]");
    var build = meta ? meta.content : "";
    // Until the game is loaded, a worker of another build taking over means starting again with its
    // files. On the first visit the first worker takes over a page that came from the server, of its
    // own build: nothing to do.
    var loading = !!container.controller;
    container.addEventListener("controllerchange", function() {
        if (loading) location.reload();
    });
    function buildOf(worker) {
        return new Promise(function(answer) {
            var channel = new MessageChannel();
            channel.port1.onmessage = function(event) { answer(event.data); };
            worker.postMessage("build", [channel.port2]);
            setTimeout(function() { answer(build); }, ANSWER_MS);
        });
    }
    return container.getRegistration().then(function(registration) {
        if (!registration) {
            container.register("sw.js").catch(function(error) {
                console.warn("packline: the game can't be kept for offline play: " + error);
            });
            return;
        }
        if (!container.controller) return;
        // The page came from the old build's cache while the new build took over: start again.
        // Once only: should the worker's cache not give its own page, this one plays rather than
        // starting again and again.
        return buildOf(container.controller).then(function(theirs) {
            if (theirs === build || sessionStorage.getItem(RESTARTED_FOR) === theirs) {
                sessionStorage.removeItem(RESTARTED_FOR);
                return;
            }
            sessionStorage.setItem(RESTARTED_FOR, theirs);
            location.reload();
            return new Promise(function() {});
        });
    }, function(error) {
        console.warn("packline: couldn't look for the offline copy: " + error);
    }).then(function() {
        return {
            // The page calls this once the game's files are all loaded: from then on a new build
            // is for the next start.
            loaded: function() { loading = false; }
        };
    });
}
