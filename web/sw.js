// The service worker: keeps one build's files so the game plays offline after
// the first visit. The page is asked from the network first (so a new build
// shows), everything else of the build from the cache; other requests (the
// newsfeed) pass straight through. A new build replaces the old cache whole.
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
  if (request.mode === "navigate" || path === "" || path === "index.html") {
    // The page: the network's copy when there is one, else the one kept (also when
    // the host answers with a server error).
    var kept = function () {
      return caches.open(CACHE).then(function (cache) { return cache.match("index.html"); });
    };
    event.respondWith(fetch(request).then(function (response) {
      if (response.status < 500) return response;
      return kept().then(function (hit) { return hit || response; });
    }, function (error) {
      return kept().then(function (hit) { if (hit) return hit; throw error; });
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
