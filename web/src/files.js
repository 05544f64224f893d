// The machine's files: a folder of emscripten's file system kept in the
// page's storage (storage.js), the Files panel that lists it, files dropped
// on the page or chosen from the visitor's disk, and a stored tape or state
// opened in the machine as File > Open does.
import { machine, machineUp, ready } from "./bridge.js";
import { dialogWaits, notify } from "./dialogs.js";
import { $, focusScreen } from "./dom.js";
import { MENU } from "d328-constants";
import { createStorage } from "./storage.js";

const FILES = "/files";

let filesMounted = false;
let storage = null;
let resolveMounted;
// Resolves once the stored files are in the machine's folder.
export const mounted = new Promise((resolve) => { resolveMounted = resolve; });
// A file picked before the machine asks for it (Examples menu, a dropped tape).
let pendingChoice = null;
// Where a dropped file goes while a chooser is open, instead of the machine.
let dropTarget = null;

export const pathOf = (name) => `${FILES}/${name}`;

export function baseName(path) {
  return String(path).split(/[\\/]/).pop();
}

// A file name in the page's storage: the last part of what was given, never
// a path out of the folder.
export function safeName(text) {
  const name = baseName(String(text).trim());
  if (!name || name === "." || name === ".." || name.length > 200) return null;
  return name;
}

// The stored files, {name, size, mtime}, sorted by name.
export function storedFiles() {
  if (!filesMounted) return [];
  return FS.readdir(FILES).filter((n) => n !== "." && n !== "..").map((name) => {
    const st = FS.stat(pathOf(name));
    return { name, size: st.size, mtime: st.mtime.getTime(), isFile: FS.isFile(st.mode) };
  }).filter((f) => f.isFile).map(({ name, size, mtime }) => ({ name, size, mtime }))
    .sort((a, b) => a.name.localeCompare(b.name));
}

export const isStored = (name) => storedFiles().some((f) => f.name === name);

// Stores the files of a file list (a drop, a file input); resolves with their names.
export async function storeUploads(fileList) {
  const names = [];
  for (const file of Array.from(fileList || [])) {
    const name = safeName(file.name);
    if (!name) continue;
    FS.writeFile(pathOf(name), new Uint8Array(await file.arrayBuffer()));
    names.push(name);
  }
  return names;
}

// Stores bytes or a text under a plain name (replacing one of that name).
export function writeStored(name, data) {
  FS.writeFile(pathOf(name), typeof data === "string" ? new TextEncoder().encode(data) : data);
  refreshLater();
}

export const readStored = (name) => FS.readFile(pathOf(name));

// Resolves once every file written so far is in the page's storage: true,
// or false when the storage refused one (it stays downloadable).
export async function stored() {
  await mounted;
  return storage.stored();
}

// Mounts the stored files into the machine's folder (at the machine's start).
export async function mountFiles() {
  FS.mkdir(FILES);
  storage = createStorage({ FS, folder: FILES, changed: refreshLater, refused: refusedFile });
  await storage.load();
  filesMounted = true;
  resolveMounted();
  refreshFiles();
}

// Opens a stored tape (.txt) in the cassette drive, or loads a stored state,
// as File > Open does with that file chosen.
export function openStored(name) {
  pendingChoice = name;
  machine.menu(/\.txt$/i.test(name) ? MENU.openTape : MENU.loadState);
  focusScreen();
}

// The file picked for the open chooser the machine asks for now, or null;
// taken once.
export function takePendingChoice() {
  const name = pendingChoice;
  pendingChoice = null;
  return name;
}

// While a chooser is open, dropped files go to `take(files)`; the returned
// call ends that.
export function takeDrops(take) {
  dropTarget = take;
  return () => { if (dropTarget === take) dropTarget = null; };
}

// An example's tape is stored among the files and opened in the cassette drive.
export async function openExample(name) {
  const bytes = new Uint8Array(await (await fetch(`examples/${name}.txt`)).arrayBuffer());
  await ready;
  FS.writeFile(pathOf(`${name}.txt`), bytes);
  openStored(`${name}.txt`);
}

// ---- the Files panel --------------------------------------------------------

// The panel follows the folder without polling: the storage reports every
// change of a file there (a printer file grows while it stays open), and
// the panel is refreshed a little later.
let refreshTimer = 0;
function refreshLater() {
  if (!refreshTimer) refreshTimer = setTimeout(() => { refreshTimer = 0; refreshFiles(); }, 100);
}

let shownSignature = "";

function refreshFiles() {
  const files = storedFiles().map((f) => ({ ...f, refused: storage.refused(f.name) }));
  showSpace();
  const signature = JSON.stringify(files);
  if (signature === shownSignature) return;
  shownSignature = signature;
  const body = $("file-list").tBodies[0];
  body.replaceChildren();
  for (const f of files) {
    const row = body.insertRow();
    row.dataset.name = f.name;
    const link = document.createElement("a");
    link.textContent = f.name;
    link.href = "#";
    link.download = f.name;
    link.addEventListener("click", (e) => download(e, f.name));
    row.insertCell().append(link);
    const size = row.insertCell();
    size.className = "size";
    size.textContent = `${f.size} bytes`;
    const kept = row.insertCell();
    kept.className = "kept";
    kept.textContent = f.refused ? "not stored" : "";
    const del = document.createElement("button");
    del.type = "button";
    del.textContent = "Delete";
    del.addEventListener("click", () => FS.unlink(pathOf(f.name)));
    row.insertCell().append(del);
    // A source opens in the editor (web/editor/).
    if (/\.s$/i.test(f.name)) {
      const edit = Object.assign(document.createElement("button"), { type: "button", className: "edit", textContent: "Edit" });
      edit.addEventListener("click", () => document.dispatchEvent(new CustomEvent("d328-edit", { detail: f.name })));
      row.insertCell().append(edit);
    }
  }
}

// The space the page's files take in the browser, and whether the browser
// keeps them when it runs short of space.
function showSpace() {
  storage.space().then(({ usage, quota, persisted, available }) => {
    const size = (n) => (n >= 1 << 30 ? `${(n / (1 << 30)).toFixed(1)} GB`
      : n >= 1 << 20 ? `${(n / (1 << 20)).toFixed(1)} MB` : `${Math.ceil(n / 1024)} KB`);
    $("files-space").textContent = !available
      ? "This browser keeps no files for the page: download what you want to keep."
      : `Space used: ${size(usage || 0)}${quota ? ` of ${size(quota)}` : ""}. ` +
        (persisted ? "The browser keeps these files." : "The browser may remove these files when it runs short of space.");
  }, () => {});
}

// A file the storage refused: a box names it; it stays in the page's
// memory, listed and downloadable, until the page is closed.
function refusedFile(name, why) {
  notify("Files", `The browser's storage refused the file "${name}" (${why}). It stays in this page ` +
                  "until the page is closed: download it from the Files panel to keep it.");
}

function download(event, name) {
  const link = event.currentTarget;
  if (link.dataset.ready) { delete link.dataset.ready; return; }
  event.preventDefault();
  const blob = new Blob([readStored(name)], { type: "application/octet-stream" });
  const url = URL.createObjectURL(blob);
  link.href = url;
  link.dataset.ready = "1";
  link.click();
  setTimeout(() => { URL.revokeObjectURL(url); link.href = "#"; }, 1000);
}

// Files dropped on the page or chosen with the panel's file input.
export function setUpFiles() {
  document.addEventListener("dragover", (e) => { e.preventDefault(); document.body.classList.add("dropping"); });
  document.addEventListener("dragleave", () => document.body.classList.remove("dropping"));
  document.addEventListener("drop", async (e) => {
    e.preventDefault();
    document.body.classList.remove("dropping");
    if (dropTarget) return dropTarget(e.dataTransfer.files);
    const names = await storeUploads(e.dataTransfer.files);
    // A dropped tape or saved state goes into the machine at once.
    const first = names.find((n) => /\.(txt|state|d328)$/i.test(n));
    if (first && machineUp() && !dialogWaits()) openStored(first);
  });
  $("upload").addEventListener("change", async (e) => {
    await storeUploads(e.target.files);
    e.target.value = "";
  });
}
