// Keeps the page working with the network gone: every file of this build is kept in a cache
// named after the build, and served from there. A new build is a new worker (this file's
// build name changes with any file of the page): it fills a cache of its own, takes over the
// page, and the cache of the old build goes. Files the page fetches that are not listed here
// (a catalogue or help of another language) are kept as they are first fetched.
'use strict';

var BUILD = 'tarnwick-@TARNWICK_BUILD@';
var FILES = [@TARNWICK_FILES@];

// Fetched anew, not from the browser's own store, so that the files are this build's.
function fresh(url) {
  return new Request(url, {cache: 'reload'});
}

// The names of the caches older builds of the page made.
function oldCaches() {
  return caches.keys().then(function (names) {
    return names.filter(function (name) { return name.indexOf('tarnwick-') === 0 && name !== BUILD; });
  });
}

self.addEventListener('install', function (event) {
  // Where the browser can, it answers for this build's files from their cache by itself,
  // without waking this worker: the page's address with nothing after it, and the files the
  // page loads. What is not kept (the page with the program's command line, another
  // language's catalogue) is this worker's to answer below.
  if (event.addRoutes) {
    var here = new URL('./', self.location);
    event.waitUntil(event.addRoutes(FILES.map(function (file) {
      return {condition: {urlPattern: {pathname: new URL(file, here).pathname, search: ''}},
              source: {cacheName: BUILD}};
    })).catch(function (error) {
      console.warn('The browser answers for no file of the page by itself: ' + error);
    }));
  }
  event.waitUntil(caches.open(BUILD).then(function (cache) {
    return cache.addAll(FILES.map(fresh)).then(function () {
      // What an older build kept as it was fetched (the catalogue of the language in use) is
      // fetched again for this one, so that the page still starts without the network in
      // that language; what cannot be had now is fetched when it is first asked for.
      return oldCaches().then(function (names) {
        return Promise.all(names.map(function (name) {
          return caches.open(name).then(function (old) { return old.keys(); });
        }));
      }).then(function (lists) {
        var listed = FILES.map(function (file) { return new URL(file, self.location).href; });
        var wanted = {};
        lists.forEach(function (requests) {
          requests.forEach(function (r) { if (listed.indexOf(r.url) < 0) wanted[r.url] = true; });
        });
        return Promise.all(Object.keys(wanted).map(function (url) {
          return cache.add(fresh(url)).catch(function () {});
        }));
      });
    });
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(oldCaches().then(function (names) {
    return Promise.all(names.map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's address may carry the program's command line ("?europe=2026"): it is the page.
  var navigation = request.mode === 'navigate';
  var kept = navigation ? caches.match('./', {cacheName: BUILD, ignoreSearch: true})
                       : caches.match(request, {cacheName: BUILD});
  event.respondWith(kept.then(function (response) {
    return response || fetch(request).then(function (fetched) {
      if (fetched.ok && !navigation) {
        var copy = fetched.clone();
        caches.open(BUILD).then(function (cache) { cache.put(request, copy); });
      }
      return fetched;
    });
  }));
});
