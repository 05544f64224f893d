// The assembler for the page: assemble(source, name) resolves to what
// d328-asm makes of the source, as one object
//   { ok, messages: [{ line, column, severity, message, file, text }], report, tape, listing, labels,
//     symbols: [{ name, value, constant }], lines: [{ line, address, size }] }
// (text and report are d328-asm's messages, tape the tape file it writes,
// listing and labels its --listing and --symbols files). The assembler runs
// in a worker of its own, started by the first call, so the page never waits
// for it; every call gets its own result, in the order of the calls.
// INCLUDE files cannot be read there: they are reported as missing.
let worker = null;
let nextId = 1;
const pending = new Map();

function failAll(message) {
  for (const { reject } of pending.values()) reject(new Error(message));
  pending.clear();
}

function start() {
  // The worker's script is a file of the page beside index.html, wherever
  // the bundle puts this module (a chunk of it lives in chunks/).
  const base = globalThis.document ? document.baseURI : import.meta.url;
  worker = new Worker(new URL("assembler-worker.js", base), { type: "module" });
  worker.onmessage = ({ data }) => {
    const call = pending.get(data.id);
    if (!call) return;
    pending.delete(data.id);
    if (data.error !== undefined) call.reject(new Error(`the assembler failed: ${data.error}`));
    else call.resolve(data.result);
  };
  worker.onerror = (event) => {
    event.preventDefault();
    failAll(`the assembler failed: ${event.message || "its worker did not start"}`);
    worker.terminate();
    worker = null;  // the next call starts a new one
  };
}

// source: a string or the file's bytes (Uint8Array); name: the file name the
// messages give; options.loadr: LOAD-R blocks instead of a program record.
export function assemble(source, name = "source.s", { loadr = false } = {}) {
  if (!worker) start();
  const id = nextId++;
  return new Promise((resolve, reject) => {
    pending.set(id, { resolve, reject });
    worker.postMessage({ id, source, name, loadr });
  });
}
