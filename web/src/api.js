// window.d328: the page's interface for scripts (tests, benchmarks, the
// page's own later parts), assembled from the modules' calls.
import { FRAME_STAT } from "d328-constants";
import { firstFrameMs, machine, machineUp, press, ready, settled, type } from "./bridge.js";
import { answer, waitingBox } from "./dialogs.js";
import { isStored, mounted, openStored, readStored, safeName, storedFiles, stored, writeStored } from "./files.js";
import { monitor } from "./debugger.js";
import { offline } from "./offline.js";

export const d328 = {
  ready,
  // Milliseconds from navigation to the first frame (null until drawn).
  get firstFrameMs() {
    return firstFrameMs();
  },
  // Presses a key as the runner's token names it ("5", "Shift+8", "Up");
  // resolves as settled() does.
  press,
  // Types text (UTF-8) on the terminal keyboard as the runner's type: does,
  // one code after another; resolves as settled() does.
  type,
  // Presses the key of the front panel's picture at (x, y) of its 840 x 595
  // pixels, as a tap there does; false off the keys or with the picture not shown.
  tap(x, y) {
    return machineUp() && machine.tap(Number(x), Number(y)) === 1;
  },
  // The runner's --report text, read on the machine's thread (a promise).
  report() {
    return machineUp() ? machine.report() : Promise.resolve("");
  },
  files() {
    return storedFiles().map(({ name, size }) => ({ name, size }));
  },
  // A stored file's bytes, or null when there is none of that name.
  async readFile(name) {
    await mounted;
    const n = safeName(name);
    if (!n || !isStored(n)) return null;
    return readStored(n);
  },
  // Stores a file (a text or bytes) among the machine's files, replacing
  // one of that name; resolves as stored() does. Throws on a name that
  // is not a plain file name.
  async writeFile(name, data) {
    await mounted;
    const n = safeName(name);
    if (!n || n !== String(name)) throw new Error(`not a file name: ${name}`);
    writeStored(n, data);
    return stored();
  },
  // Puts a stored tape (.txt) in the cassette drive, or loads a stored
  // state, as File > Open does with that file chosen; resolves as
  // settled() does.
  async openFile(name) {
    await ready;
    const n = safeName(name);
    if (!n || !isStored(n)) throw new Error(`no stored file ${name}`);
    openStored(n);
    await settled();
  },
  // The box that waits, as {caption, text, buttons}, or null.
  box: waitingBox,
  // Answers the box that waits: a button's label, the number dialog's
  // field, or a stored file's name for a chooser. False when nothing waits
  // or the answer fits nothing.
  answer,
  settled,
  // Resolves once every file written so far is in the page's storage:
  // true, or false when the storage refused one (it stays downloadable).
  stored,
  // A command line of the Debug panel's monitor; resolves with its answer's text.
  monitor,
  // Resolves true once the page's files are kept for offline use (after
  // the first frame), false where they cannot be.
  offline,
  // The switches a program may need, as they stood when the machine last
  // settled: {terminalOnLine, printerOn}.
  switches() {
    const bits = machineUp() ? machine.switches() : 0;
    return { terminalOnLine: (bits & 1) !== 0, printerOn: (bits & 2) !== 0 };
  },
  // What the page drew since it started: frames, of them whole pictures, pixels.
  frameStats() {
    if (!machineUp()) return null;
    return { frames: machine.frameStat(FRAME_STAT.frames), whole: machine.frameStat(FRAME_STAT.whole),
             pixels: machine.frameStat(FRAME_STAT.pixels), canvas: machine.frameStat(FRAME_STAT.canvas) };
  },
};
