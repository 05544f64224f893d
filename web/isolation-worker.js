// The page's service worker, one for the site:
// * it adds the cross-origin isolation headers to the responses of this site,
//   for servers that cannot send them (isolation.js);
// * it keeps this build's files in a cache of their own (offline.js asks it
//   to), so that a visited page loads and runs with the server gone.
// Every request of this site goes to the network first; only when that fails
// (or answers with an error) does the cache answer, so a new build reaches
// the visitor on the next load. The cache is named by the build's version: a
// new build's worker fills its own cache on install and drops the others.
// Requests to other sites are not touched.
"use strict";

// This build's files, filled in by make web (scripts/page-precache.js):
// {version, files, sets}; null in the source, which then caches nothing.
const BUILD = null;

const PREFIX = "d328-offline-";
const CACHE = BUILD && PREFIX + BUILD.version;
const scope = () => self.registration.scope;
const at = (file) => new URL(file, scope()).href;

// The cache's key of a request: the page itself for a navigation to the
// site's folder or its index.html (whatever its parameters), otherwise the
// address as it is.
function keyOf(request) {
  const url = new URL(request.url);
  if (request.mode === "navigate" && url.href.startsWith(scope())) {
    const file = url.pathname.slice(new URL(scope()).pathname.length);
    if (file === "" || file === "index.html") return at("index.html");
  }
  return request.url;
}

// The files a cache holds for a page that fetched `fetched` (addresses):
// every file of the build, and each picture set of which it fetched one.
function wanted(fetched) {
  const seen = new Set(fetched);
  const files = BUILD.files.map(at);
  for (const set of Object.values(BUILD.sets)) {
    const urls = set.map(at);
    if (urls.some((u) => seen.has(u))) files.push(...urls);
  }
  return files;
}

// Whether this worker is still its registration's: one that a newer build
// replaced writes nothing more, so that the cache its successor dropped stays
// gone.
function current() {
  const me = self.serviceWorker, r = self.registration;
  return !me || r.installing === me || r.waiting === me || r.active === me;
}

// Puts what is missing of `urls` into this build's cache, as the server has
// them now: the browser's own copy only once the server says it is current
// (a revalidation, no second transfer where the server answers one).
async function fill(urls) {
  if (!current()) throw new Error("replaced by a newer build");
  const cache = await caches.open(CACHE);
  const missing = [];
  for (const url of urls) if (!(await cache.match(url))) missing.push(url);
  await Promise.all(missing.map(async (url) => {
    const response = await fetch(url, { cache: "no-cache" });
    if (!response.ok) throw new Error(`${url}: ${response.status}`);
    if (!current()) throw new Error("replaced by a newer build");
    await cache.put(url, response);
  }));
}

// Keeps a listed file that passes on its way to the page, if this build's
// cache (made when the worker took over) lacks it.
async function keepPassing(key, response) {
  if (!current() || !(await caches.has(CACHE))) return;
  const cache = await caches.open(CACHE);
  if (!(await cache.match(key))) await cache.put(key, response);
}

// The addresses held by the caches of other builds (what the visitor's pages used).
async function heldBefore() {
  const urls = [];
  for (const name of await caches.keys()) {
    if (!name.startsWith(PREFIX) || name === CACHE) continue;
    for (const request of await (await caches.open(name)).keys()) urls.push(request.url);
  }
  return urls;
}

// A response with the isolation headers added.
function isolated(response) {
  if (response.status === 0) return response;
  const headers = new Headers(response.headers);
  headers.set("Cross-Origin-Opener-Policy", "same-origin");
  headers.set("Cross-Origin-Embedder-Policy", "require-corp");
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

// Every address of the build, its picture sets included.
let everyFile = null;
const listed = (url) => (everyFile ||= new Set(wanted(Object.values(BUILD.sets).flat().map(at)))).has(url);

// The network's answer; the cache's when the network fails or answers with
// an error and the cache holds the file. A listed file the cache lacks yet is
// kept as it passes (after the answer, which is not held up for it).
async function answer(e) {
  const request = e.request;
  if (!CACHE || request.method !== "GET") return isolated(await fetch(request));
  const key = keyOf(request);
  let response = null, failure = null;
  try {
    response = await fetch(request);
  } catch (error) {
    failure = error;
  }
  if (response && response.ok) {
    if (response.status === 200 && !response.redirected && listed(key)) e.waitUntil(keepPassing(key, response.clone()));
    return isolated(response);
  }
  const kept = await caches.match(key, { cacheName: CACHE });
  if (kept) return isolated(kept);
  if (response) return isolated(response);
  throw failure;
}

self.addEventListener("install", (e) => {
  // A new build while an older one serves: its cache is filled, with the
  // picture sets the older one held, before it takes over.
  const update = BUILD && self.registration.active;
  e.waitUntil((update ? heldBefore().then((urls) => fill(wanted(urls))) : Promise.resolve())
    .then(() => self.skipWaiting()));
});

// Taking over: the other builds' caches go, this build's is made (filled
// already after an update, at the page's request after the first visit).
self.addEventListener("activate", (e) => {
  e.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => CACHE && caches.open(CACHE))
    .then(() => self.clients.claim()));
});

self.addEventListener("message", (e) => {
  if (e.data === "claim") {
    self.clients.claim();
  } else if (e.data && Array.isArray(e.data.keep) && e.ports[0]) {
    // {keep: addresses the page fetched}: this build's files and the page's
    // picture sets into the cache; the port hears true once they are there.
    const port = e.ports[0];
    if (!CACHE) return port.postMessage(false);
    e.waitUntil(fill(wanted(e.data.keep)).then(() => port.postMessage(true), () => port.postMessage(false)));
  }
});

self.addEventListener("fetch", (e) => {
  const request = e.request;
  if (new URL(request.url).origin !== self.location.origin) return;
  if (request.cache === "only-if-cached" && request.mode !== "same-origin") return;
  e.respondWith(answer(e));
});
