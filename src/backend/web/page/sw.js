// Keeps the game on the device: once loaded it starts without a network. The cache is named
// after the build (build-id.js), so a new build installs beside the old one and replaces it.
importScripts('build-id.js');
const CACHE = 'quernhollow-' + self.QH_BUILD_ID;
const FILES = ['./', 'index.html', 'page.js', 'quernhollow.js', 'quernhollow.wasm', 'quernhollow.data',
               'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('quernhollow-') && k !== CACHE)
                                    .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
