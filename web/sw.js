// The offline copy of the game: every file of this build is cached when the worker installs, and
// served from the cache from then on, so the game starts with no connection. Each build names its
// own cache (the site script stamps BUILD), and the caches of older builds go when it takes over.
"use strict";
const CACHE = "parkyard-@BUILD@";
const FILES = ["./", "index.html", "page.js", "page.css", "parkyard.js", "parkyard.wasm", "parkyard.data",
               "records.js", "records.data", "manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png"];

self.addEventListener("install", event => {
    event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => {
    event.waitUntil(caches.keys()
        .then(names => Promise.all(names.filter(n => n.startsWith("parkyard-") && n !== CACHE).map(n => caches.delete(n))))
        .then(() => self.clients.claim()));
});

self.addEventListener("fetch", event => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
    // the page's address carries the game's choices; the page itself is the same file
    event.respondWith(caches.open(CACHE)
        .then(cache => cache.match(request, { ignoreSearch: true }))
        .then(hit => hit || fetch(request)));
});
