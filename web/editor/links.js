// The editor's hooks in the page, loaded with it (the editor itself is
// imported only when its pane opens): the menu bar's Editor, a source's Edit
// in the Files panel, and the page's address:
//   ?example=NAME[&run]  the example in the editor (and started)
//   ?tape=URL[&run]      a tape fetched from URL, put in the drive (and started)
//   #name=N&src=DATA     a source carried in the link (share-link.js), in the editor
//   ?embed               the machine alone, for another page's iframe
// A link's text is only data: names become plain file names in the
// machine's folder, and nothing of it is shown as HTML.
import { askQuestion } from "../src/dialogs.js";
import { examplesList } from "./examples-list.js";
import { plainName, storeFiles } from "./store-file.js";

const params = new URLSearchParams(location.search);
const embedded = params.has("embed");
let workshop = null;

// The editor's pane, imported on first use.
function openWorkshop() {
  if (!workshop) workshop = import("./workshop.js").then((m) => m.workshop());
  return workshop.then((w) => { w.show(); return w; });
}

async function exampleSource(name) {
  const examples = await examplesList();
  if (!examples.some((e) => e.name === name)) throw new Error(`no example "${name}"`);
  return (await fetch(`examples/${name}.s`)).text();
}

// ?tape=URL: the tape stored under the last part of its address and put in
// the drive; with run, loaded and started.
async function openTapeLink(url, run) {
  const response = await fetch(new URL(url, location.href));
  if (!response.ok) throw new Error(`the tape at ${url} could not be read (${response.status})`);
  const bytes = new Uint8Array(await response.arrayBuffer());
  const base = (plainName(new URL(url, location.href).pathname, ".txt") || "tape.txt").replace(/\.txt$/i, "");
  const name = await storeFiles(base, { ".txt": bytes }, new Set());
  if (!run) return window.d328.openFile(`${name}.txt`);
  const { runTape } = await import("./run-tape.js");
  return runTape(`${name}.txt`);
}

// An example in the machine alone (embedded): its tape in the drive; with
// run, started with what it needs.
async function exampleTape(name, run) {
  const [{ needsOf }, { runTape }] = await Promise.all([import("./needs.js"), import("./run-tape.js")]);
  const needs = needsOf(await exampleSource(name));
  const bytes = new Uint8Array(await (await fetch(`examples/${name}.txt`)).arrayBuffer());
  const stored = await storeFiles(name, { ".txt": bytes }, new Set());
  return run ? runTape(`${stored}.txt`, { needs }) : window.d328.openFile(`${stored}.txt`);
}

async function followLink() {
  const run = params.has("run");
  const example = params.get("example");
  if (params.get("tape")) await openTapeLink(params.get("tape"), run);
  if (example !== null) {
    const name = plainName(example);
    if (embedded) {
      await exampleTape(name, run);
    } else {
      const w = await openWorkshop();
      w.load({ name, source: await exampleSource(name) });
      if (run) await w.run();
    }
  }
  if (/[#&]src=/.test(location.hash) && !embedded) {
    const { sourceOfHash } = await import("./share-link.js");
    const carried = await sourceOfHash(location.hash);
    const w = await openWorkshop();
    w.load({ name: plainName(carried.name) || "program", source: carried.source });
    if (run) await w.run();
  }
}

export function setUpEditorLinks() {
  if (embedded) document.body.classList.add("embed");
  document.getElementById("editor-open").addEventListener("click", () => openWorkshop());
  // Opens the editor's pane; resolves with the workshop (workshop.js).
  window.d328.editor = openWorkshop;
  document.addEventListener("d328-edit", async (e) => (await openWorkshop()).openStored(e.detail));
  // A link is followed once the machine is up; what fails is said in a box.
  // d328.linked resolves once it is followed (a program it starts is running).
  window.d328.linked = window.d328.ready.then((up) => up && followLink().then(() => true, (e) => {
    askQuestion("Link", e.message, 1, [["OK", () => {}]]);
    return false;
  }));
}
