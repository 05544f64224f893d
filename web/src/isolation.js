// The machine runs on a thread of its own that shares its memory with the
// page, which a browser allows only on a cross-origin isolated page: one
// served with "Cross-Origin-Opener-Policy: same-origin" and
// "Cross-Origin-Embedder-Policy: require-corp". Where the server sends them,
// the machine starts at once. Where it cannot, the page's service worker
// (isolation-worker.js) adds them to every response of this site: it is
// installed and the page loaded once more. If the page is still not
// isolated, it says so instead of starting.
import { notStarted } from "./bridge.js";
import { $ } from "./dom.js";

const RELOADED = "d328-isolation-reload";

function loadMachine() {
  sessionStorage.removeItem(RELOADED);
  const script = document.createElement("script");
  script.src = "d328.js";
  script.async = true;
  document.body.append(script);
}

function sayMissing(why) {
  const note = $("isolation-note");
  note.textContent = "The machine cannot start: this page is not cross-origin isolated (" + why + "). " +
    "Serve it with the headers Cross-Origin-Opener-Policy: same-origin and " +
    "Cross-Origin-Embedder-Policy: require-corp, or open it over https or from localhost, " +
    "where its service worker adds them.";
  note.hidden = false;
  notStarted();
}

// Loads the machine on an isolated page, or makes the page isolated first.
export function startMachine() {
  if (window.crossOriginIsolated) return loadMachine();
  if (!("serviceWorker" in navigator) || !window.isSecureContext)
    return sayMissing("no service worker here");
  if (sessionStorage.getItem(RELOADED))
    return sayMissing("the service worker did not isolate it");
  navigator.serviceWorker.register("isolation-worker.js").then((registration) => {
    const reload = () => {
      sessionStorage.setItem(RELOADED, "1");
      location.reload();
    };
    if (navigator.serviceWorker.controller) return reload();
    navigator.serviceWorker.addEventListener("controllerchange", reload);
    // An active worker that does not control this page yet takes it over.
    if (registration.active) registration.active.postMessage("claim");
  }, (e) => sayMissing(`the service worker failed: ${e.message}`));
}
