// One tab plays. Every tab of the site shares one IndexedDB, where the game keeps its progress; two
// tabs playing at once would each write their own state over the other's. So the tab that holds the
// Web Lock "packline-game" plays, and any other tab of the site shows that the game is open
// elsewhere, with a "Play here" button. The button asks the playing tab, over the BroadcastChannel
// "packline-tabs", to hand over: that tab stops its game, waits until its last change is in
// IndexedDB and only then lets go of the lock, which the asking tab is already waiting for. A tab
// that starts playing says so on the channel, and any other tab still waiting for the lock goes back
// to its "Play here" button (so two taps in two tabs never leave one of them waiting unseen).
//
// packlineOneTab(game) is called once by the page, with:
//   game.play()               start the game in this tab: called once this tab holds the lock;
//   game.stop()               stop the game and store its progress: a promise that settles once the
//                             progress is in IndexedDB (the lock is let go of then);
//   game.elsewhere(playHere)  show that another tab plays; `playHere()` asks for the game here;
//   game.claiming()           show that this tab waits for the other one to hand over.
// A tab that has played once and takes the game back reloads itself: the fresh page reads the
// progress the other tab left, as a newly opened tab does.
"use strict";

function packlineOneTab(game) {
    var LOCK = "packline-game";
    var CHANNEL = "packline-tabs";
    var HAND_OVER = "hand-over";
    var PLAYING = "playing";
    var RELOAD_TO_PLAY = "packline-play-here";  // sessionStorage: this tab reloads to take the game

    if (!navigator.locks || typeof BroadcastChannel !== "function") {
        var missing = navigator.locks ? "BroadcastChannel" : "Web Locks";
        console.info("packline: this browser has no " + missing + ", so every open tab plays on its own");
        game.play();
        return;
    }

    var channel = new BroadcastChannel(CHANNEL);
    var played = false;  // this page has started the game at some time
    var release = null;  // lets go of the lock while this page plays
    var waiting = null;  // withdraws this page's queued request for the lock
    var stopping = false;

    // The lock's holder: plays until it hands over. Null when the lock was not free.
    function hold(lock) {
        if (!lock) {
            game.elsewhere(playHere);
            return;
        }
        if (played) {
            // The game of this page was stopped for good; the reloaded page asks for the lock again
            // and gets it as soon as this page is gone.
            sessionStorage.setItem(RELOAD_TO_PLAY, "1");
            location.reload();
            return new Promise(function() {});
        }
        played = true;
        channel.postMessage(PLAYING);
        game.play();
        return new Promise(function(done) {
            release = done;
        });
    }

    function playHere() {
        game.claiming();
        var request = new AbortController();
        waiting = request;
        channel.postMessage(HAND_OVER);
        navigator.locks
            .request(LOCK, {signal: request.signal}, function(lock) {
                waiting = null;
                return hold(lock);
            })
            .catch(function(error) {
                if (error.name !== "AbortError") console.warn("packline: couldn't take the game to this tab: " + error);
            });
    }

    channel.onmessage = function(event) {
        if (event.data === PLAYING && waiting !== null) {
            waiting.abort();
            waiting = null;
            game.elsewhere(playHere);
        }
        if (event.data !== HAND_OVER || release === null || stopping) return;
        stopping = true;
        Promise.resolve()
            .then(game.stop)
            .catch(function(error) {
                console.warn("packline: the game did not stop cleanly: " + error);
            })
            .then(function() {
                var letGo = release;
                release = null;
                stopping = false;
                letGo();
                game.elsewhere(playHere);
            });
    };

    if (sessionStorage.getItem(RELOAD_TO_PLAY)) {
        sessionStorage.removeItem(RELOAD_TO_PLAY);
        playHere();
        return;
    }
    navigator.locks.request(LOCK, {ifAvailable: true}, hold).catch(function(error) {
        // A page where locks are refused (an opaque origin): played as a browser without them.
        if (played || release !== null) return;
        console.info("packline: this page may not take a Web Lock (" + error + "), so every open tab plays on its own");
        played = true;
        game.play();
    });
}
