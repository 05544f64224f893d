// The keyboard and the pointer on the picture. While the picture has the
// focus the machine takes the keys of its key map (the machine answers
// whether it takes one); every other key, and every key with the focus
// elsewhere, stays the browser's (full screen, reload, find, zoom ...).
import { MODIFIER } from "d328-constants";
import { machine, machineUp } from "./bridge.js";
import { dialogWaits } from "./dialogs.js";
import { $ } from "./dom.js";
import { pictureAt } from "./screen.js";
import { focusTyping, tapKey } from "./touch.js";

function modifiers(e) {
  return (e.shiftKey ? MODIFIER.shift : 0) | (e.ctrlKey ? MODIFIER.ctrl : 0) |
         (e.getModifierState("CapsLock") ? MODIFIER.capsLock : 0);
}

export function setUpKeyboard() {
  const screen = $("screen");
  const handler = (down) => (e) => {
    if (!machineUp() || dialogWaits()) return;
    if (document.activeElement !== screen) return;
    if (e.altKey || e.metaKey) return;
    if (machine.key(down ? 1 : 0, e.code, modifiers(e))) e.preventDefault();
  };
  document.addEventListener("keydown", handler(true));
  document.addEventListener("keyup", handler(false));
  screen.addEventListener("mousedown", () => screen.focus());
  // A click or tap on a key of the picture presses it (through the touch
  // controls' latches); a tap on the Display view gives the text field the
  // focus, which raises a phone's keyboard.
  screen.addEventListener("pointerdown", (e) => {
    if (!machineUp()) return;
    const { x, y } = pictureAt(e.clientX, e.clientY);
    const token = machine.keyAt(x, y);
    if (token) {
      e.preventDefault();
      tapKey(token);
    } else if (e.pointerType !== "mouse" && document.body.classList.contains("view-display")) {
      e.preventDefault();
      focusTyping();
    }
  });
}
