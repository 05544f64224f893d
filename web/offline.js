// Keeps the page for offline use: once the machine has drawn its first frame,
// the page's service worker (isolation-worker.js; already there where the
// page needed it for isolation) is registered and asked to keep this build's
// files, with the pictures the page fetched, in its cache. Without service
// workers the page runs as it did, online only. d328.offline() tells when the
// files are kept.
"use strict";

const WORKER = "isolation-worker.js";

// True once the worker holds this build's files; false where it cannot.
async function keep() {
  if (!("serviceWorker" in navigator) || !window.isSecureContext) return false;
  try {
    await navigator.serviceWorker.register(WORKER);
    const registration = await navigator.serviceWorker.ready;
    const fetched = performance.getEntriesByType("resource").map((entry) => entry.name);
    return await new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (e) => resolve(e.data === true);
      registration.active.postMessage({ keep: [location.href, ...fetched] }, [channel.port2]);
    });
  } catch (e) {
    return false;
  }
}

const kept = window.d328.ready.then((started) => (started ? keep() : false));
window.d328.offline = () => kept;
