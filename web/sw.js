// Keeps the game's files so that it starts again without the network. Each
// request goes to the network first (a new build is taken at once) and to
// the files kept only when the network does not answer.
var kept = 'quillory-site';
var files = ['./', 'index.html', 'page.js', 'quillory.js', 'quillory.wasm', 'manifest.json',
  'icon-32.png', 'game.json', 'data/files.json'];

// The page's files, and the data set's as its list names them.
function keepAll(cache) {
  return fetch('data/files.json').then(function (response) { return response.json(); }).then(function (list) {
    var german = /^de/i.test((navigator.languages && navigator.languages[0]) || '');
    var data = list.first.concat(list.later, [list.font]).map(function (entry) {
      return 'data/' + (german && entry.de ? entry.de.file : entry.file);
    });
    return cache.addAll(files.concat(data));
  });
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(kept).then(keepAll));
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
