// SPDX-License-Identifier: GPL-2.0-or-later
// Keeps the page's files so that a page opened once opens offline too. The network comes
// first and refreshes the copies, so that a newer page is never hidden behind an older one;
// the copies answer only when the network cannot.
'use strict';
const kCache = 'traccia-@PROJECT_VERSION@';
const kFiles = ['./', 'index.html', 'traccia.js', 'traccia.wasm', 'traccia.webmanifest',
                @TRACCIA_WEB_ICON_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((name) => name !== kCache).map((name) => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

async function answer(request) {
  const cache = await caches.open(kCache);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(request, response.clone());
    return response;
  } catch (error) {
    const copy = await cache.match(request, { ignoreSearch: true });
    if (copy) return copy;
    throw error;
  }
}

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(answer(event.request));
});
