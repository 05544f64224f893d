// Writes files among the machine's files for the editor and the page's
// links without losing one: a stored file of the same name with other
// contents is replaced only when the visitor says so (a box: Replace, or
// Keep both, which Esc answers); "Keep both" gives the new file a free name
// ("NAME-2.s").
import { askQuestion } from "../src/dialogs.js";
import { baseName } from "../src/files.js";

const sameBytes = (a, b) => a.length === b.length && a.every((x, i) => x === b[i]);
const bytesOf = (data) => (typeof data === "string" ? new TextEncoder().encode(data) : data);

// A plain file name for what a link or a visitor gave: the last part of a
// path, without characters that have no place in one; null when nothing is left.
export function plainName(text, extension) {
  let name = baseName(text || "").replace(/[^\w.\-]+/g, "_").replace(/^\.+/, "");
  if (!name) return null;
  if (extension && !name.toLowerCase().endsWith(extension)) name += extension;
  return name.length <= 120 ? name : null;
}

async function differs(name, bytes) {
  const stored = await window.d328.readFile(name);
  return stored !== null && !sameBytes(stored, bytes);
}

// Stores the files {extension: data} under base name `base` (a program's
// NAME.s, NAME.txt, NAME.sym) and answers the base name used. `replacing`
// holds the names that may be replaced without asking (those this page
// wrote itself); the ones asked about and replaced join it.
export async function storeFiles(base, files, replacing) {
  const entries = Object.entries(files).map(([ext, data]) => [ext, bytesOf(data)]);
  const clash = async (b) => {
    for (const [ext, bytes] of entries) if (!replacing.has(b + ext) && await differs(b + ext, bytes)) return b + ext;
    return null;
  };
  let name = base;
  const first = await clash(name);
  if (first) {
    let free = 2;
    const taken = (b) => entries.some(([ext]) => window.d328.files().some((f) => f.name === b + ext));
    while (taken(`${base}-${free}`)) ++free;
    const text = `A file named "${first}" is already stored. Keep both (the new one as ` +
      `"${base}-${free}${first.slice(base.length)}"), or replace the stored one?`;
    const replace = await new Promise((resolve) =>
      askQuestion("Open", text, 3, [["Replace", () => resolve(true)], ["Keep both", () => resolve(false)]]));
    if (!replace) name = `${base}-${free}`;
  }
  for (const [ext, bytes] of entries) {
    await window.d328.writeFile(name + ext, bytes);
    replacing.add(name + ext);
  }
  return name;
}
