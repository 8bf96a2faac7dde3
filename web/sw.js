// The service worker: keeps one build's files so the game plays offline after
// the first visit and starts without waiting for the network. The page and every
// other file of the build come from the cache; other requests (the newsfeed) pass
// straight through. A new build (a new sw.js) replaces the old cache whole.
"use strict";
var BUILD = "@ZX_BUILD@";
var CACHE = "zantorix-" + BUILD;
var FILES = [
  "./", "index.html", "zantorix-page.js", "manifest.webmanifest",
  "icons/icon-192.png", "icons/icon-512.png", "icons/icon-maskable-512.png",
  "zantorix.js?v=" + BUILD, "zantorix.wasm?v=" + BUILD, "zantorix.data?v=" + BUILD,
];

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES);
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf("zantorix-") === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET") return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  var scope = new URL(self.registration.scope);
  var path = url.pathname.slice(scope.pathname.length);
  if (path === "" || path === "index.html") {
    // The page: the copy kept with this build, at once (no round trip before the game
    // starts), else the network's. A new build reaches the player through this file:
    // the browser checks sw.js on every visit, and a changed one installs the new
    // build's files and takes over, so the visit after that shows it.
    event.respondWith(caches.open(CACHE).then(function (cache) {
      return cache.match("index.html");
    }).then(function (hit) {
      return hit || fetch(request);
    }));
    return;
  }
  var name = path + url.search;
  if (FILES.indexOf(name) < 0) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
