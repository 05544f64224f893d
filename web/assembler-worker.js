// The assembler's worker: loads the assembler's WebAssembly module once and
// answers each request { id, source, name, loadr } with { id, result }, the
// result being the module's JSON object (or { id, error } when the module
// could not be loaded). A source is a string (sent as UTF-8) or the file's
// bytes as they stand.
import createAssembler from "./d328-asm.js";

const encoder = new TextEncoder();
// The assembler takes sources of up to 4 MB; of a longer one it needs only
// to see that it is longer.
const kMaxSourceBytes = 4 << 20;
let assembler = null;

function load() {
  if (!assembler)
    assembler = createAssembler({ locateFile: (file) => new URL(file, import.meta.url).href }).catch((e) => {
      assembler = null;  // the next request tries again
      throw e;
    });
  return assembler;
}

// Copies a string or bytes (at most `limit` of them) into the module's
// memory with a closing zero byte.
function copyIn(module, data, limit = Infinity) {
  const whole = typeof data === "string" ? encoder.encode(data) : data;
  const bytes = whole.length > limit ? whole.subarray(0, limit) : whole;
  const at = module._malloc(bytes.length + 1);
  if (!at) throw new Error("out of memory");
  module.HEAPU8.set(bytes, at);
  module.HEAPU8[at + bytes.length] = 0;
  return { at, length: bytes.length };
}

export function assembleWith(module, source, name, loadr) {
  const file = copyIn(module, name);
  let text;
  try {
    text = copyIn(module, source, kMaxSourceBytes + 1);
    return JSON.parse(module.UTF8ToString(module._d328_assemble(file.at, text.at, text.length, loadr ? 1 : 0)));
  } finally {
    if (text) module._free(text.at);
    module._free(file.at);
  }
}

if (typeof self !== "undefined" && typeof self.postMessage === "function" && typeof window === "undefined") {
  self.onmessage = async ({ data }) => {
    const { id, source, name, loadr } = data;
    try {
      const module = await load();
      self.postMessage({ id, result: assembleWith(module, source, name, loadr) });
    } catch (e) {
      self.postMessage({ id, error: String(e && e.message || e) });
    }
  };
}
