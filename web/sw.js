// Keeps the game's files so that it starts again without the network. Each
// request goes to the network first (a new build is taken at once) and to
// the files kept only when the network does not answer.
var kept = 'quillory-site';
var files = ['./', 'index.html', 'page.js', 'quillory.js', 'quillory.wasm', 'quillory.data', 'manifest.json',
  'icon-32.png', 'icon-128.png', 'icon-256.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(kept).then(function (cache) { return cache.addAll(files); }));
  self.skipWaiting();
});

self.addEventListener('activate', function (event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(kept).then(function (cache) { cache.put(request, copy); });
    }
    return response;
  }).catch(function () {
    return caches.match(request, { ignoreSearch: true }).then(function (found) {
      return found || Response.error();
    });
  }));
});
