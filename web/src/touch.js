// Touch controls of the page. On a phone the front panel's keys stand in a
// keypad of finger-sized keys beside the picture; CODE (Ctrl) and Shift are
// latches, held from one tap to the next until tapped again and lit while
// they hold; a strip gives the PC keys that have no key on the machine (Esc,
// Home, End, F1 to F12, the arrows, Tab, Backspace, Enter, Insert, Delete);
// in the Display view a tap on the picture focuses a text field, which raises
// the phone's keyboard and types what it gets into the terminal.
import { PANEL_GRID } from "d328-constants";
import { handle, machine, press, type } from "./bridge.js";
import { $ } from "./dom.js";

const STRIP = [
  ["Esc", "Esc"], ["Home", "Home"], ["End", "End"],
  ...Array.from({ length: 12 }, (_, i) => [`F${i + 1}`, `F${i + 1}`]),
  ["\u2190", "Left"], ["\u2191", "Up"], ["\u2193", "Down"], ["\u2192", "Right"],
  ["Tab", "Tab"], ["Bksp", "Backspace"], ["Enter", "Enter"], ["Ins", "Insert"], ["Del", "Delete"],
  ["Caps", "CapsLock"],
];
// The mode keys join the keypad in the free places of its digit block.
const MODE_KEYS = { "1,4": ["WORK", "R"], "2,4": ["EDIT", "V"] };

const latch = { ctrl: false, shift: false };
const latchButtons = { ctrl: [], shift: [] };

function showLatches() {
  for (const kind of ["ctrl", "shift"])
    for (const b of latchButtons[kind]) {
      b.classList.toggle("lit", latch[kind]);
      b.setAttribute("aria-pressed", String(latch[kind]));
    }
  document.body.classList.toggle("code-latched", latch.ctrl);
}

// The token a tapped key presses with the latches: under CODE the digits
// and the keys of the presets (Left, Right, ', =, -, [, /) go with Ctrl; a
// key of neither kind ends the code first, as releasing Ctrl does.
function latched(token) {
  const bare = token.replace(/^Shift\+/, "");
  if (latch.ctrl) {
    const preset = token === "Shift+8" ? "[" : bare;
    if (/^(\d|Num\d|Left|Right|'|=|-|\[|\/)$/.test(preset)) return `Ctrl+${preset}`;
    latch.ctrl = false;
    showLatches();
  }
  if (latch.shift && !token.startsWith("Shift+") && token !== "Shift") return `Shift+${token}`;
  return token;
}

// A tap on a key of the machine (the keypad, the strip or the picture).
export function tapKey(token) {
  if (token === "Ctrl") {
    latch.ctrl = !latch.ctrl;
    showLatches();
    return;
  }
  if (token === "Shift") {
    latch.shift = !latch.shift;
    showLatches();
    return;
  }
  press(latched(token)).catch((e) => console.error(e.message));
}

function key(label, token, className) {
  const b = document.createElement("button");
  b.type = "button";
  b.className = className || "";
  b.textContent = label;
  b.dataset.token = token;
  // A touch or a click presses at once; the click event that follows is
  // not a second press, but one from the keyboard (Enter, Space) is the press.
  b.addEventListener("pointerdown", (e) => {
    e.preventDefault();
    tapKey(token);
  });
  b.addEventListener("click", (e) => {
    e.preventDefault();
    if (e.detail === 0) tapKey(token);
  });
  if (token === "Ctrl") latchButtons.ctrl.push(b);
  if (token === "Shift") latchButtons.shift.push(b);
  return b;
}

// The keypad: the panel's digit block (five columns) above its function
// block, each key a finger wide; labels and tokens are the machine's.
function buildKeypad(keys) {
  const pad = $("keypad");
  pad.replaceChildren();
  const { rows, columns } = PANEL_GRID, blockColumns = columns / 2;
  for (const first of [0, blockColumns])
    for (let row = 0; row < rows; ++row)
      for (let col = first; col < first + blockColumns; ++col) {
        const k = keys.find((x) => x.row === row && x.col === col);
        const mode = MODE_KEYS[`${row},${col}`];
        if (k && k.token) pad.append(key(k.label, k.token, "panel-key"));
        else if (mode) pad.append(key(mode[0], mode[1], "panel-key mode-key"));
        else pad.append(Object.assign(document.createElement("span"), { className: "free" }));
      }
  const cassette = $("cassette-keys");
  cassette.replaceChildren(key("\u25C0\u25C0 REW", "Left", "panel-key"), key("\u25B6 LOAD", "L", "panel-key"),
                           key("\u25B6\u25B6 FORW", "Right", "panel-key"), key("SAVE", "Z", "panel-key"));
}

function buildStrip() {
  const strip = $("key-strip");
  strip.replaceChildren(key("Shift", "Shift", "latch"), key("Ctrl", "Ctrl", "latch"),
                        ...STRIP.map(([label, token]) => key(label, token)));
}

// The Display view's text field: what the phone's keyboard puts into it
// goes to the terminal as the runner's type: sends it; Enter and
// Backspace are the terminal's keys of those names.
function setUpTyping() {
  const field = $("type-field");
  field.addEventListener("input", () => {
    const text = field.value;
    field.value = "";
    if (text) type(text).catch((e) => console.error(e.message));
  });
  field.addEventListener("keydown", (e) => {
    if (e.key === "Enter" || e.key === "Backspace") {
      e.preventDefault();
      tapKey(e.key);
    }
  });
}

// The picture was tapped in the Display view: the text field takes the
// focus (and the phone shows its keyboard).
export function focusTyping() {
  $("type-field").focus({ preventScroll: true });
}

// Once the machine is up: the keypad of its panel keys [{row, col, label, token}].
handle("machineReady", (ok) => {
  if (!ok) return;
  buildKeypad(machine.panelKeys());
  buildStrip();
  setUpTyping();
  showLatches();
});
