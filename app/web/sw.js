// The offline game: this service worker keeps every file of one build in a cache named after that
// build, fills it whole when it installs and answers the page from it before asking the network, so
// after one visit the game starts without a network. scripts/web writes the build's version (a hash
// of its files) into BUILD and the names of all its files into FILES. A new build is a new worker: it
// takes over as soon as its cache is whole and deletes the caches of every other build. A page that
// is still loading its game then starts again, and one that had loaded it plays on with what it has
// (offline.js), so a page never mixes files of two builds; the next start is of the new build.
//
// Every address is relative to this file, so the site works from any folder of any static server.
"use strict";

const BUILD = "@PACKLINE_BUILD@";
const CACHE = "packline-" + BUILD;
const FILES = ["./", "@PACKLINE_FILES@"];  // the folder itself is the page

self.addEventListener("install", (event) => {
    // `reload`: the files of this build from the server, never a stale copy from the HTTP cache.
    event.waitUntil(caches.open(CACHE)
        .then((cache) => cache.addAll(FILES.map((file) => new Request(new URL(file, self.registration.scope), { cache: "reload" }))))
        .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith("packline-") && name !== CACHE)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// The page asks the worker for its build, to tell whether the two are of one build (offline.js).
self.addEventListener("message", (event) => {
    if (event.data === "build" && event.ports[0]) event.ports[0].postMessage(BUILD);
});

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || !request.url.startsWith(self.registration.scope)) return;
    event.respondWith(caches.open(CACHE).then((cache) =>
        // A query never changes a file; an address inside the site that names no file is the page.
        cache.match(request, { ignoreSearch: true })
            .then((hit) => hit || (request.mode === "navigate" ? cache.match("./") : undefined))
            .then((hit) => hit || fetch(request))));
});
