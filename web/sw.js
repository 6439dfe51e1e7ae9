// Keeps the game's files so that it starts without a network after the first visit. The build writes
// its own stamp into the cache name: a new build fetches everything once and drops the old copy.
'use strict';
const CACHE = 'wirefield-@BUILD@';
const FILES = ['./', 'index.html', 'wirefield.js', 'wirefield.wasm', 'wirefield.data',
               'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png'];

// The page that registers the worker has just downloaded these files: each is asked for again only
// with its date (a conditional request), so an unchanged file comes back as "not modified" from the
// browser's HTTP cache instead of a second download, and a changed one arrives in full.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, {cache: 'no-cache'}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('wirefield-') && k !== CACHE)
                                    .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, {ignoreSearch: true}).then((hit) => {
      if (hit) return hit;
      return fetch(request).catch(() => {
        // Offline and not kept: a page load still gets the game's page.
        if (request.mode === 'navigate') return cache.match('index.html');
        throw new Error('offline');
      });
    })));
});
