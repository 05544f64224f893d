// A hint on the first visit: L loads and S starts, and where the files are.
// It is shown once (remembered in localStorage) until dismissed.
import { $ } from "./dom.js";

const SEEN = "d328-first-visit-seen";

function seen() {
  try {
    return localStorage.getItem(SEEN) !== null;
  } catch {
    return true;  // no storage: no way to show it only once
  }
}

// Shows the hint unless it was shown before; onLayout() follows its coming and going.
export function setUpFirstVisit(onLayout) {
  const hint = $("first-visit");
  $("first-visit-close").addEventListener("click", () => {
    hint.hidden = true;
    onLayout();
  });
  if (seen()) return;
  try {
    localStorage.setItem(SEEN, "1");
  } catch {
    return;
  }
  hint.hidden = false;
  onLayout();
}
