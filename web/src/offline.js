// Keeps the page for offline use. The page's service worker
// (isolation-worker.js; the one that isolates the page where the server
// cannot) is registered at set-up, so that the files the page fetches after
// it takes over are kept as they pass; once the machine has drawn its first
// frame, the worker is asked to keep the rest of this build's files, with the
// pictures the page fetched. Without service workers the page runs as it
// did, online only.
import { ready } from "./bridge.js";

const WORKER = "isolation-worker.js";

// Asks the worker to keep the files; true once they are kept.
async function keep() {
  const registration = await navigator.serviceWorker.ready;
  const fetched = performance.getEntriesByType("resource").map((entry) => entry.name);
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = (e) => resolve(e.data === true);
    registration.active.postMessage({ keep: [location.href, ...fetched] }, [channel.port2]);
  });
}

let kept = Promise.resolve(false);

// Registers the worker and keeps the page once the machine runs (call once, at set-up).
export function keepOffline() {
  if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
  const registered = navigator.serviceWorker.register(WORKER).then(() => true, () => false);
  kept = Promise.all([ready, registered]).then(([started, ok]) => (started && ok ? keep() : false))
    .catch(() => false);
}

// Resolves true once this build's files are kept for offline use, false
// where they cannot be (no service worker, the machine not started).
export const offline = () => kept;
