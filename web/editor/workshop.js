// The workshop: an editor of the assembler's sources beside the machine.
// The assembler (../assembler-client.js, in a worker) runs as you type and
// its messages stand at their line and column; Assemble & Run stores the
// source, its tape and its label table among the machine's files and runs
// the tape (run-tape.js); breakpoints set in the gutter are the monitor's,
// and a stop at one marks its line. The listing and the label table are
// tabs beside the source. Save stores the source as NAME.s; Share copies a
// link that carries it (share-link.js).
import { EditorState } from "@codemirror/state";
import { EditorView, keymap, lineNumbers, highlightActiveLine, highlightActiveLineGutter, drawSelection } from "@codemirror/view";
import { defaultKeymap, history, historyKeymap } from "@codemirror/commands";
import { syntaxHighlighting, defaultHighlightStyle } from "@codemirror/language";
import { forEachDiagnostic, lintGutter, setDiagnostics } from "@codemirror/lint";
import { assemble } from "../assembler-client.js";
import { handle } from "../src/bridge.js";
import { openMonitor } from "../src/debugger.js";
import { asmLanguage } from "./asm-language.js";
import { gutterMarks, breakLines, markStopped } from "./gutter-marks.js";
import { breakpointOf, lineOfAddress, loadAddress } from "./listing-map.js";
import { examplesList } from "./examples-list.js";
import { needsOf } from "./needs.js";
import { runTape } from "./run-tape.js";
import { sourceHash } from "./share-link.js";
import { plainName, storeFiles } from "./store-file.js";
import { addWorkshopStyle } from "./workshop-style.js";
import asmWords from "d328-asm-words";

// Messages appear this long after the last key (and the assembler's time).
const TYPING_PAUSE_MS = 100;

function element(tag, props = {}, ...children) {
  const e = Object.assign(document.createElement(tag), props);
  e.append(...children);
  return e;
}

// The pane's elements, put into the page after the machine.
function buildPane() {
  const pane = element("section", { id: "workshop", hidden: true });
  pane.setAttribute("aria-label", "Editor");
  const examples = element("select", { id: "workshop-examples", title: "Open an example" },
    element("option", { value: "", textContent: "Examples..." }));
  const header = element("header", {},
    examples,
    element("input", { id: "workshop-name", type: "text", spellcheck: false, title: "The program's name (NAME.s)" }),
    element("button", { id: "workshop-run", type: "button", textContent: "Assemble & Run" }),
    element("button", { id: "workshop-save", type: "button", textContent: "Save" }),
    element("button", { id: "workshop-share", type: "button", textContent: "Share" }),
    element("span", { id: "workshop-status" }),
    element("button", { id: "workshop-close", type: "button", textContent: "Close" }));
  const tabs = element("div", { className: "tabs" },
    ...["Source", "Listing", "Symbols"].map((t) => element("button", { type: "button", textContent: t, className: t === "Source" ? "shown" : "" })));
  const source = element("div", { className: "sheet", id: "workshop-source" });
  const listing = element("pre", { className: "sheet", id: "workshop-listing", hidden: true });
  const symbols = element("pre", { className: "sheet", id: "workshop-symbols", hidden: true });
  const link = element("input", { id: "workshop-link", type: "text", readOnly: true, hidden: true });
  link.setAttribute("aria-label", "The link of this source");
  pane.append(header, tabs, source, listing, symbols, link);
  document.getElementById("machine").after(pane);
  const sheets = [source, listing, symbols];
  tabs.addEventListener("click", (e) => {
    const i = [...tabs.children].indexOf(e.target);
    if (i < 0) return;
    [...tabs.children].forEach((b, j) => b.classList.toggle("shown", i === j));
    sheets.forEach((s, j) => { s.hidden = i !== j; });
  });
  return pane;
}

// The assembler's messages as the editor's: at their line and column (1-based), to the end of the word there.
function diagnosticsOf(doc, messages) {
  return messages.map((m) => {
    const line = doc.line(Math.min(Math.max(1, m.line || 1), doc.lines));
    const from = Math.min(line.from + Math.max(0, (m.column || 1) - 1), line.to);
    const word = /^\S*/.exec(doc.sliceString(from, line.to))[0].length;
    return { from, to: Math.min(line.to, from + Math.max(1, word)), severity: m.severity === "warning" ? "warning" : "error",
             message: m.message };
  });
}

class Workshop {
  constructor(words, examples) {
    addWorkshopStyle();
    this.pane = buildPane();
    this.$ = (id) => document.getElementById(`workshop-${id}`);
    // Names this page wrote itself or the visitor opened: replaced without asking.
    this.replacing = new Set();
    // What the machine holds from the last Run: the source, listing and labels.
    this.loaded = null;
    // The monitor's breakpoints the editor set, by address.
    this.breakAddresses = new Set();
    this.version = 0;
    this.typingTimer = 0;
    this.assembling = -1;     // the version the assembler works on
    this.result = null;       // {version, result} of the last assembly
    this.resultWaiters = [];  // resolved when the current version's messages show
    this.timing = { lastKey: 0, shown: 0 };
    this.breakSync = Promise.resolve();  // the monitor following the gutter's last click
    this.stopWaiters = [];    // resolved with the line of the next breakpoint stop
    this.view = new EditorView({
      parent: this.$("source"),
      state: EditorState.create({
        doc: "",
        extensions: [
          lineNumbers(), highlightActiveLineGutter(), gutterMarks((view) => this.breakpointClicked(view)), lintGutter(),
          history(), drawSelection(), highlightActiveLine(),
          keymap.of([...defaultKeymap, ...historyKeymap]),
          asmLanguage(words), syntaxHighlighting(defaultHighlightStyle),
          EditorView.updateListener.of((u) => { if (u.docChanged) this.changed(); }),
        ],
      }),
    });
    for (const { name, needs } of examples) {
      const text = needs && needs !== "nothing" ? `${name} (needs the ${needs})` : name;
      this.$("examples").append(element("option", { value: name, textContent: text }));
    }
    this.$("examples").addEventListener("change", async (e) => {
      const name = e.target.value;
      e.target.value = "";
      if (name) this.load({ name, source: await (await fetch(`examples/${name}.s`)).text() });
    });
    // The run the button started last (a promise of it, for scripts).
    this.lastRun = Promise.resolve(false);
    this.$("run").addEventListener("click", () => { this.lastRun = this.run(); });
    this.lastSave = Promise.resolve();
    this.lastOpen = Promise.resolve();
    this.$("save").addEventListener("click", () => { this.lastSave = this.save(); });
    this.lastShare = Promise.resolve(null);
    this.$("share").addEventListener("click", () => { this.lastShare = this.share(); });
    this.$("close").addEventListener("click", () => this.hide());
    handle("monitorViews", (id, views) => this.monitorViews(views));
  }

  show() {
    this.pane.hidden = false;
    document.querySelector("main").classList.add("workshop");
    window.dispatchEvent(new Event("resize"));
  }

  hide() {
    this.pane.hidden = true;
    document.querySelector("main").classList.remove("workshop");
    window.dispatchEvent(new Event("resize"));
  }

  get name() { return plainName(this.$("name").value.trim().replace(/\.s$/i, "")) || "program"; }
  set name(n) { this.$("name").value = n; }
  source() { return this.view.state.doc.toString(); }

  // A source into the editor under `name`.
  load({ name, source }) {
    this.name = name;
    this.view.dispatch({ changes: { from: 0, to: this.view.state.doc.length, insert: source } });
    this.$("link").hidden = true;
  }

  // A stored source (NAME.s) into the editor; Save replaces it without
  // asking. lastOpen is the promise of the last one asked for.
  openStored(fileName) {
    this.lastOpen = window.d328.readFile(fileName).then((bytes) => {
      if (bytes === null) return;
      this.replacing.add(fileName);
      this.load({ name: fileName.replace(/\.s$/i, ""), source: new TextDecoder().decode(bytes) });
    });
    return this.lastOpen;
  }

  // ---- the assembler as you type -----------------------------------------

  changed() {
    ++this.version;
    this.timing.lastKey = performance.now();
    clearTimeout(this.typingTimer);
    this.typingTimer = setTimeout(() => {
      this.typingTimer = 0;
      this.assembleCurrent();
    }, TYPING_PAUSE_MS);
  }

  async assembleCurrent() {
    const version = this.version, source = this.source();
    this.assembling = version;
    let result;
    try {
      result = await assemble(source, `${this.name}.s`);
    } catch (e) {
      // The assembler's worker failed: said on the status line; the next change tries again.
      result = { ok: false, messages: [], lines: [], failure: e.message };
    }
    if (version !== this.version) return;
    this.result = { version, result };
    this.view.dispatch(setDiagnostics(this.view.state, diagnosticsOf(this.view.state.doc, result.messages)));
    this.timing.shown = performance.now();
    const errors = result.messages.filter((m) => m.severity !== "warning").length;
    const bytes = result.lines.reduce((n, l) => n + l.size, 0);
    this.status(result.failure || (result.ok ? `assembled: ${bytes} bytes from ${String(loadAddress(result.lines)).padStart(5, "0")}`
                                             : `${errors} error${errors === 1 ? "" : "s"}`));
    if (result.ok) {
      this.$("listing").textContent = result.listing;
      this.$("symbols").textContent = result.symbols.map((x) =>
        `${x.name.padEnd(24)} ${x.constant ? `= ${x.value}` : String(x.value).padStart(5, "0")}`).join("\n");
    }
    for (const resolve of this.resultWaiters.splice(0)) resolve(result);
  }

  // The assembler's result for the source as it stands, once its messages show.
  assembled() {
    if (this.result && this.result.version === this.version) return Promise.resolve(this.result.result);
    if (!this.typingTimer && this.assembling !== this.version) this.assembleCurrent();
    return new Promise((resolve) => this.resultWaiters.push(resolve));
  }

  status(text) { this.$("status").textContent = text; }

  // ---- Run, breakpoints, stops -------------------------------------------

  async run() {
    const result = await this.assembled();
    if (!result.ok) return false;
    const source = this.source();
    const base = await storeFiles(this.name, { ".s": source, ".txt": result.tape, ".sym": result.labels }, this.replacing);
    this.name = base;
    this.loaded = { source, lines: result.lines, labels: result.labels, labelFile: `${base}.sym` };
    markStopped(this.view, null);
    return runTape(`${base}.txt`, { needs: needsOf(source), loadAt: loadAddress(result.lines),
                                    beforeStart: () => this.setBreakpoints() });
  }

  // The monitor's breakpoints as the gutter shows them, for the program in the machine.
  async setBreakpoints() {
    const d328 = window.d328;
    for (const a of this.breakAddresses) await d328.monitor(`nobreak ${a}`);
    this.breakAddresses.clear();
    const lines = breakLines(this.view.state);
    if (!lines.length || !this.loaded) return;
    if (this.loaded.labels.trim()) await d328.monitor(`symbols ${this.loaded.labelFile}`);
    for (const n of lines) await this.setBreakpoint(n, true);
    openMonitor();
  }

  async setBreakpoint(lineNumber, on) {
    const b = breakpointOf(this.loaded, lineNumber);
    if (!b) return;
    if (on) {
      await window.d328.monitor(`break ${b.target}`);
      this.breakAddresses.add(b.address);
    } else if (this.breakAddresses.delete(b.address)) {
      await window.d328.monitor(`nobreak ${b.address}`);
    }
  }

  // A click in the gutter: while the machine holds this very source, the
  // monitor's breakpoint follows at once; otherwise at the next Run.
  breakpointClicked(view) {
    if (!this.loaded || this.loaded.source !== this.source()) return;
    const now = new Set(breakLines(view.state));
    const wanted = new Map([...now].map((n) => [breakpointOf(this.loaded, n), n]).filter(([b]) => b)
      .map(([b, n]) => [b.address, n]));
    this.breakSync = (async () => {
      for (const a of [...this.breakAddresses]) {
        if (!wanted.has(a)) { this.breakAddresses.delete(a); await window.d328.monitor(`nobreak ${a}`); }
      }
      for (const [a, n] of wanted) if (!this.breakAddresses.has(a)) await this.setBreakpoint(n, true);
      openMonitor();
    })();
  }

  // The monitor's views after a stop or a start: a breakpoint's stop marks its line.
  monitorViews(views) {
    if (!this.loaded) return;
    const stop = /^stop: breakpoint at (\d{5})/.exec(views.status);
    if (stop) {
      this.status(views.status.split("\n")[0]);
      const line = lineOfAddress(this.loaded.lines, Number(stop[1]));
      markStopped(this.view, line);
      for (const resolve of this.stopWaiters.splice(0)) resolve(line);
    } else if (/^running/.test(views.status)) {
      markStopped(this.view, null);
    }
  }

  // Resolves with the source line of the next stop at a breakpoint.
  nextStop() {
    return new Promise((resolve) => this.stopWaiters.push(resolve));
  }

  // The messages the editor shows: {line, column, text}, in the order of the source.
  messages() {
    const shown = [];
    const doc = this.view.state.doc;
    forEachDiagnostic(this.view.state, (d, from) => {
      const line = doc.lineAt(from);
      shown.push({ line: line.number, column: from - line.from + 1, text: d.message });
    });
    return shown;
  }

  // ---- Save, Share -------------------------------------------------------

  async save() {
    this.name = await storeFiles(this.name, { ".s": this.source() }, this.replacing);
    this.status(`saved as ${this.name}.s`);
  }

  // The link of what is in the editor: copied, and shown below the editor.
  async share() {
    const link = `${location.origin}${location.pathname}${await sourceHash(this.name, this.source())}`;
    const field = this.$("link");
    field.value = link;
    field.hidden = false;
    field.select();
    try {
      await navigator.clipboard.writeText(link);
      this.status("the link is copied");
    } catch {
      this.status("copy the link below");
    }
    return link;
  }
}

// The pane, made once; the examples' list comes from the page's files.
export async function workshop() {
  const w = new Workshop(asmWords, await examplesList());
  window.d328.workshop = w;
  return w;
}
