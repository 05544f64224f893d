// The machine's bridge. The machine (d328.js and its WebAssembly) runs on a
// thread of its own and calls the functions of `Module.d328Page` on this, the
// page's main thread; a box or a chooser waits there for its reply. The page
// reaches the machine only through the exported calls below, which queue keys
// and commands and wake it. The other modules take the machine's calls with
// handle(name, fn).

// The machine's calls to the page, by name, and who takes them.
const handlers = new Map();

// Registers fn for the machine's call `name` (several may listen to one).
export function handle(name, fn) {
  handlers.set(name, [...(handlers.get(name) || []), fn]);
}

function dispatch(name, ...args) {
  for (const fn of handlers.get(name) || []) fn(...args);
}

let resolveReady;
// Resolves with true once the machine runs, false when it cannot start.
export const ready = new Promise((resolve) => { resolveReady = resolve; });
let up = false;
let firstFrame = null;
let boxOpen = false;

// True while the machine runs (after its start, before it is switched off).
export const machineUp = () => up;
// Milliseconds from navigation to the first frame, or null before it.
export const firstFrameMs = () => firstFrame;

// Calls into the machine go straight to its exports: they only queue and
// wake the machine's thread, whatever it does meanwhile.
function withString(text, f) {
  const p = mallocString(text);
  try {
    return f(p);
  } finally {
    Module._free(p);
  }
}

// A text for the machine, in memory it takes over (and frees).
function mallocString(text) {
  const size = lengthBytesUTF8(text) + 1;
  const p = Module._malloc(size);
  stringToUTF8(text, p, size);
  return p;
}

// The reply to the request the machine's thread waits on: a number and a text or null.
export const reply = (value, text = null) =>
  Module._d328_reply(value, text === null ? 0 : mallocString(String(text)));

// Requests for the report and settle requests wait here for the machine's
// thread (reportReady, settledUpTo); a box that opens settles them all.
const reportWaiters = [];
const settleWaiters = new Map();

function settleAll() {
  for (const resolve of settleWaiters.values()) resolve(true);
  settleWaiters.clear();
}

function settledUpTo(n) {
  for (const [k, resolve] of settleWaiters) {
    if (k <= n) {
      resolve(true);
      settleWaiters.delete(k);
    }
  }
}

// The page's dialogs say when a box opens and closes: while one is open the
// machine counts as settled, and whoever waits for it to settle hears it now.
export function boxShown(open) {
  boxOpen = open;
  if (open) settleAll();
}

export const machine = {
  key: (down, code, mods) => withString(code, (p) => Module._d328_key(down, p, mods)),
  menu: (id) => Module._d328_menu(id),
  press: (token) => withString(token, (p) => Module._d328_press(p)),
  tap: (x, y) => Module._d328_tap(x, y),
  keyAt: (x, y) => UTF8ToString(Module._d328_key_at(x, y)),
  type: (text) => withString(text, (p) => Module._d328_type(p)),
  panelKeys: () => JSON.parse(UTF8ToString(Module._d328_panel_keys())),
  monitor: (id, kind, row, memoryFrom, line) =>
    withString(line, (p) => Module._d328_monitor(id, kind, row, memoryFrom, p)),
  report: () => new Promise((resolve) => {
    reportWaiters.push(resolve);
    Module._d328_ask_report();
  }),
  startRenderer: () => Module._d328_start_renderer(),
  redraw: () => Module._d328_redraw(),
  contextLost: () => Module._d328_context_lost(),
  contextRestored: () => Module._d328_context_restored(),
  frameStat: (which) => Module._d328_frame_stat(which),
  // Bit 1: the terminal on line, bit 2: the printer on (as the machine last settled).
  switches: () => Module._d328_switches(),
};

// Resolves once the machine has taken everything sent to it so far and
// stopped, a box waits, or a program waits for a terminal key with an
// empty buffer; with timeoutMs, also after that many milliseconds (for a
// program that runs on).
export function settled(timeoutMs) {
  if (!up || boxOpen) return Promise.resolve(true);
  const n = Module._d328_settle();
  return new Promise((resolve) => {
    settleWaiters.set(n, resolve);
    if (timeoutMs) setTimeout(() => settledUpTo(n), timeoutMs);
  });
}

// Presses a key as the runner's token names it; resolves as settled() does.
export async function press(token, timeoutMs) {
  await ready;
  if (!machine.press(String(token))) throw new Error(`unknown key token: ${token}`);
  await settled(timeoutMs);
}

// Types text (UTF-8) on the terminal keyboard; resolves as settled() does.
export async function type(text, timeoutMs) {
  await ready;
  machine.type(String(text));
  await settled(timeoutMs);
}

// The machine cannot start (the page is not cross-origin isolated).
export function notStarted() {
  resolveReady(false);
}

const page = {
  // The pictures the renderer uploads (set by the screen).
  pictures: [],
  start: (pictureNames) => dispatch("start", pictureNames),
  machineReady(ok) {
    up = ok;
    firstFrame = performance.now();
    resolveReady(ok);
    dispatch("machineReady", ok);
  },
  machineClosed() {
    up = false;
    settleAll();
    dispatch("machineClosed");
  },
  reportReady(text) {
    for (const resolve of reportWaiters.splice(0)) resolve(text);
  },
  settledUpTo,
  menuItem: (id, checked, enabled) => dispatch("menuItem", id, checked, enabled),
  messageBox: (text, caption, buttons, icon) => dispatch("messageBox", text, caption, buttons, icon),
  numberDialog: (title, label, note) => dispatch("numberDialog", title, label, note),
  chooseFile: (save, filterText, pattern, proposed) => dispatch("chooseFile", save, filterText, pattern, proposed),
  monitorViews: (id, views) => dispatch("monitorViews", id, views),
  patch: (index, x, y, width, height, quads) => dispatch("patch", index, x, y, width, height, quads),
  hidePatch: (index) => dispatch("hidePatch", index),
};

// The pictures the renderer takes, in the order the machine named them.
export function setPictures(images) {
  page.pictures = images;
}
export const pictures = () => page.pictures;

// The emscripten module's settings, before d328.js runs.
export function setUpModule(canvas) {
  window.Module = {
    d328Page: page,
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  };
}
