// The workshop in the real headless Chromium: the editor loads only when its
// pane opens; the assembler's messages stand inline with d328-asm's texts;
// Assemble & Run, a gutter breakpoint, the examples' needs; the links
// ?example=...&run, ?tape=, ?embed and a Share link in a fresh browser; a
// link never replaces a stored file without asking.
// Usage: node workshop_test.js WEB_BUILD NATIVE_BUILD SOURCE_DIR
// Exits 77 (skipped) when the page or the browser is not built/installed.
"use strict";

const { spawnSync, execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { Browser, serve, CHROMIUM } = require("./browser");
const { check, runCases } = require("./page_support");

const [webBuild, nativeBuild, sourceDir] = process.argv.slice(2).map((p) => path.resolve(p));
if (!fs.existsSync(path.join(webBuild, "d328.wasm")) || !fs.existsSync(CHROMIUM)) {
  console.log(`skipped: no page in ${webBuild} or no ${CHROMIUM}`);
  process.exit(77);
}
const ASM = path.join(nativeBuild, "d328-asm");
const RUNNER = path.join(nativeBuild, "d328-run");
const FACTORIAL = fs.readFileSync(path.join(sourceDir, "examples/factorial.s"), "utf8");

const lowerLine = (report) => (/^line2=.*$/m.exec(report) || [""])[0];
// The lower indicator line of the runner after the factorial: 3628800.
const FACTORIAL_LINE = lowerLine(execFileSync(RUNNER, ["--report",
  `menu:open-tape=${path.join(nativeBuild, "examples/factorial.txt")}`, "L", "S"], { encoding: "utf8" }));

// d328-asm's messages for a source: [{line, column, text}].
function nativeMessages(source, name) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "d328-asm-"));
  fs.writeFileSync(path.join(dir, name), source);
  const run = spawnSync(ASM, [name, "-o", "out.txt"], { cwd: dir, encoding: "utf8" });
  return run.stderr.split("\n").map((l) => /^[^:]+:(\d+):(\d+): error: (.*)$/.exec(l)).filter(Boolean)
    .map((m) => ({ line: Number(m[1]), column: Number(m[2]), text: m[3] }));
}

const cases = [];
const only = process.env.D328_PAGE_TESTS ? new RegExp(process.env.D328_PAGE_TESTS) : null;
const test = (name, body) => { if (!only || only.test(name)) cases.push({ name, body }); };

// Removes every stored file (a fresh start for a case).
const CLEAR_FILES = `d328.files().forEach((f) => FS.unlink("/files/" + f.name)); d328.stored()`;

// Opens a page, its editor, and loads `source` under `name` into it.
async function editorWith(page, url, name, source) {
  await page.navigate(`${url}/`);
  check(await page.eval("d328.ready"), "the machine did not start");
  await page.eval(CLEAR_FILES);
  await page.click("#editor-open");
  await page.eval(`d328.editor().then((w) => { w.load({ name: ${JSON.stringify(name)}, source: ${JSON.stringify(source)} });
    return w.assembled(); }).then(() => true)`);
}

// A real click in the breakpoints' gutter beside source line `n`.
async function clickGutter(page, n) {
  const [x, y] = await page.eval(`(async () => {
    const view = d328.workshop.view, pos = view.state.doc.line(${n}).from;
    document.getElementById("workshop").scrollIntoView({ block: "start" });
    view.dispatch({ effects: view.constructor.scrollIntoView(pos, { y: "center" }) });
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    const at = view.coordsAtPos(pos), g = document.querySelector("#workshop .cm-break-gutter").getBoundingClientRect();
    return [g.x + g.width / 2, (at.top + at.bottom) / 2]; })()`);
  for (const type of ["mousePressed", "mouseReleased"])
    await page.send("Input.dispatchMouseEvent", { type, x, y, button: "left", clickCount: 1 });
}

// Clicks Assemble & Run and waits until that run has started and the machine settled.
async function clickRun(page) {
  await page.click("#workshop-run");
  check(await page.eval("d328.workshop.lastRun"), "the run did not start");
  await page.eval("d328.settled()");
}

test("the editor loads only when its pane opens; the Editor entry opens it", async ({ page, url }) => {
  await page.navigate(`${url}/`);
  check(await page.eval("d328.ready"), "the machine did not start");
  const chunks = `performance.getEntriesByType("resource").map((e) => e.name).filter((n) => /workshop/.test(n)).length`;
  check(await page.eval(chunks) === 0, "the editor was fetched before its pane opened");
  await page.click("#editor-open");
  await page.eval("d328.editor().then(() => true)");
  check(await page.eval("!document.getElementById('workshop').hidden"), "the pane is not shown");
  check(await page.eval(chunks) === 1, "the editor's chunk was not fetched");
});

test("highlighting: mnemonics, registers, numbers, labels and comments apart", async ({ page, url }) => {
  await editorWith(page, url, "colours", "loop:   SOBZ R08 done   ; count\n        MOV #10,S1\ndone:   END\n");
  const colours = await page.eval(`(() => {
    const spans = [...document.querySelectorAll("#workshop .cm-line span")];
    const of = (t) => { const s = spans.find((x) => x.textContent === t); return s ? getComputedStyle(s).color : null; };
    return { mnemonic: of("SOBZ"), mov: of("MOV"), end: of("END"), register: of("R08"), number: of("10"),
             label: of("loop:"), comment: of("; count") };
  })()`);
  for (const [k, v] of Object.entries(colours)) check(v !== null, `no highlighted ${k}: ${JSON.stringify(colours)}`);
  check(colours.mnemonic === colours.mov && colours.mov === colours.end, `mnemonics differ: ${JSON.stringify(colours)}`);
  const kinds = ["mnemonic", "register", "number", "label", "comment"].map((k) => colours[k]);
  check(new Set(kinds).size === kinds.length, `two kinds share a colour: ${JSON.stringify(colours)}`);
});

test("a source with two errors shows both inline with d328-asm's texts; once fixed it assembles", async ({ page, url, results }) => {
  const broken = FACTORIAL.replace("MUL X,C10", "MOOV X,C10").replace("BR loop", "BR nowhere");
  const expected = nativeMessages(broken, "fact.s");
  check(expected.length === 2, `d328-asm gave ${expected.length} messages`);
  await editorWith(page, url, "fact", broken);
  const shown = await page.eval("d328.workshop.messages()");
  check(JSON.stringify(shown) === JSON.stringify(expected), `shown ${JSON.stringify(shown)}\nd328-asm ${JSON.stringify(expected)}`);
  check(await page.eval("document.querySelectorAll('#workshop .cm-lintRange-error').length") === 2, "not two marks in the text");
  // A real key fixes the first error: one character removed where the message stands.
  await page.eval(`(() => { const w = d328.workshop, line = w.view.state.doc.line(${expected[0].line});
    w.view.focus(); w.view.dispatch({ selection: { anchor: line.from + ${expected[0].column} } }); return true; })()`);
  await page.key("Delete", "Delete", 46);
  const after = await page.eval("d328.workshop.assembled().then(() => d328.workshop.messages())");
  check(after.length === 1 && after[0].text === expected[1].text, `after the fix: ${JSON.stringify(after)}`);
  const timing = await page.eval("d328.workshop.timing");
  results.push(`last key to messages shown: ${(timing.shown - timing.lastKey).toFixed(0)} ms`);
  await page.eval(`(() => { const w = d328.workshop; w.load({ name: "fact", source: ${JSON.stringify(FACTORIAL)} });
    return w.assembled(); })().then(() => true)`);
  check((await page.eval("d328.workshop.messages()")).length === 0, "the fixed source still has messages");
});

test("a .s file in the Files panel opens in the editor; Save stores it again", async ({ page, url }) => {
  await page.navigate(`${url}/`);
  check(await page.eval("d328.ready"), "the machine did not start");
  await page.eval(`${CLEAR_FILES}.then(() => d328.writeFile("mine.s", "; mine\\n        END\\n"))`);
  await page.eval(`new Promise((resolve) => { const w = () => (document.querySelector('#file-list tr[data-name="mine.s"] button.edit')
    ? resolve() : setTimeout(w, 20)); w(); })`);
  await page.click('#file-list tr[data-name="mine.s"] button.edit');
  check(await page.eval("d328.editor().then((w) => w.lastOpen.then(() => w.source()))") === "; mine\n        END\n",
        "the editor does not hold mine.s");
  check(await page.eval("document.getElementById('workshop-name').value") === "mine", "the name is not mine");
  await page.eval("(() => { const v = d328.workshop.view; v.focus(); v.dispatch({ selection: { anchor: 6 } }); return true; })()");
  await page.typeText(", edited");
  await page.click("#workshop-save");
  await page.eval("d328.workshop.lastSave");
  check(await page.eval("d328.box()") === null, "saving the opened file asked");
  check(await page.eval(`d328.readFile("mine.s").then((b) => new TextDecoder().decode(b))`) === "; mine, edited\n        END\n",
        "the saved file differs");
});

test("Assemble & Run of the factorial shows 3628800 on the lower line", async ({ page, url }) => {
  await editorWith(page, url, "fact", FACTORIAL);
  await clickRun(page);
  check(lowerLine(await page.eval("d328.report()")) === FACTORIAL_LINE, `lower line: ${lowerLine(await page.eval("d328.report()"))}`);
  const files = await page.eval("d328.files().map((f) => f.name).sort()");
  check(JSON.stringify(files) === JSON.stringify(["fact.s", "fact.sym", "fact.txt"]), `stored: ${files}`);
  const tape = Buffer.from(await page.eval(`d328.readFile("fact.txt").then((b) => [...b])`));
  check(tape.equals(fs.readFileSync(path.join(nativeBuild, "examples/factorial.txt"))), "the tape differs from d328-asm's");
  check(await page.eval("document.getElementById('workshop-listing').textContent.includes('loop:   MOV C11,X')"),
        "the listing tab lacks the source's lines");
});

test("a breakpoint in the gutter stops the run; the Debug panel and the editor show the stopped line", async ({ page, url }) => {
  await editorWith(page, url, "fact", FACTORIAL);
  const loopLine = FACTORIAL.split("\n").findIndex((l) => l.startsWith("loop:")) + 1;
  await clickGutter(page, loopLine);
  check(await page.eval(`document.querySelectorAll("#workshop .cm-break-dot").length`) === 1, "no breakpoint mark");
  const stop = page.eval("d328.workshop.nextStop()");
  await clickRun(page);
  check(await stop === loopLine, `stopped at line ${await stop}`);
  check(await page.eval("!document.getElementById('debug').hidden"), "the Debug panel is not shown");
  const status = await page.eval("document.getElementById('debug-status').textContent");
  check(/^stop: breakpoint at 00011 <loop>/.test(status), `Debug status: ${status}`);
  check(await page.eval(`[...document.querySelectorAll("#debug-disassembly li")].some((li) => /^\\*>\\s*00011/.test(li.textContent))`),
        "the disassembly does not mark 00011 as stopped");
  check(await page.eval("document.querySelector('#workshop .cm-stopped-line').textContent.startsWith('loop:')"),
        "the editor does not mark the loop line");
  // A second click clears it: the next run goes to the end.
  check(/00011/.test(await page.eval(`d328.monitor("show breaks")`)), "the monitor has no breakpoint at 00011");
  await clickGutter(page, loopLine);
  check(await page.eval(`document.querySelectorAll("#workshop .cm-break-dot").length`) === 0, "the mark stayed");
  check(!/00011/.test(await page.eval(`d328.workshop.breakSync.then(() => d328.monitor("show breaks"))`)),
        "the breakpoint stayed in the monitor");
  await clickRun(page);
  check(lowerLine(await page.eval("d328.report()")) === FACTORIAL_LINE, "the run without the breakpoint did not end");
});

test("an example's Run sets what it needs once: the terminal on line, the printer on", async ({ page, url }) => {
  await page.navigate(`${url}/?example=primes&run`);
  check(await page.eval("d328.linked"), "the link was not followed");
  await page.eval("d328.settled()");
  check((await page.eval("d328.report()")).includes(" 2  3  5  7 11"), "the primes are not on the terminal");
  // F5 toggles: a second Run must leave the terminal on line.
  await page.click("#workshop-run");
  await page.eval("d328.workshop.lastRun.then(() => d328.settled())");
  check(await page.eval("d328.switches().terminalOnLine"), "the second Run put the terminal off line");
  await page.eval(`d328.workshop.load({ name: "sines", source: "" }); true`);
  await page.eval(`fetch("examples/sines.s").then((r) => r.text()).then((s) => { d328.workshop.load({ name: "sines", source: s }); return true; })`);
  await clickRun(page);
  check(await page.eval("d328.switches().printerOn"), "the printer is not on");
  check(await page.eval("d328.files().some((f) => /__.*\\.txt$/.test(f.name) && f.size > 0)"), "no printer file");
});

test("?example=factorial&run shows 3628800 without a click", async ({ page, url }) => {
  await page.navigate(`${url}/`);
  await page.eval("d328.ready");
  await page.eval(CLEAR_FILES);
  await page.navigate(`${url}/?example=factorial&run`);
  check(await page.eval("d328.linked"), "the link was not followed");
  await page.eval("d328.settled()");
  check(lowerLine(await page.eval("d328.report()")) === FACTORIAL_LINE, "no 3628800 on the lower line");
  check(await page.eval("d328.workshop.source()") === FACTORIAL, "the editor does not hold the example with its comments");
});

test("a link never replaces a stored file without asking: Keep both", async ({ page, url }) => {
  await page.navigate(`${url}/`);
  await page.eval("d328.ready");
  await page.eval(`${CLEAR_FILES}.then(() => d328.writeFile("factorial.s", "; mine\\n        END\\n"))`);
  await page.navigate(`${url}/?example=factorial&run`);
  await page.eval(`new Promise((resolve) => { const wait = () => (d328.box() ? resolve(true) : setTimeout(wait, 20)); wait(); })`);
  const box = await page.eval("d328.box()");
  check(box.text.includes('"factorial.s"') && JSON.stringify(box.buttons) === '["Replace","Keep both"]', JSON.stringify(box));
  check(await page.eval(`d328.answer("Keep both")`), "the box took no answer");
  check(await page.eval("d328.linked"), "the link was not followed");
  await page.eval("d328.settled()");
  check(await page.eval(`d328.readFile("factorial.s").then((b) => new TextDecoder().decode(b))`) === "; mine\n        END\n",
        "the stored file was replaced");
  check(await page.eval(`d328.files().some((f) => f.name === "factorial-2.s")`), "the link's source was not kept beside it");
  check(lowerLine(await page.eval("d328.report()")) === FACTORIAL_LINE, "the kept program did not run");
});

test("?tape=URL puts a fetched tape in the drive and runs it; ?embed shows the machine alone", async ({ page, url }) => {
  await page.navigate(`${url}/`);
  await page.eval("d328.ready");
  await page.eval(CLEAR_FILES);
  await page.navigate(`${url}/?tape=${encodeURIComponent("/__tapes/ten.txt")}&run`);
  check(await page.eval("d328.linked"), "the link was not followed");
  await page.eval("d328.settled()");
  check(lowerLine(await page.eval("d328.report()")) === FACTORIAL_LINE, "the fetched tape did not run");
  check(await page.eval(`d328.files().some((f) => f.name === "ten.txt")`), "the tape is not stored as ten.txt");
  await page.navigate(`${url}/?embed&example=factorial&run`);
  check(await page.eval("d328.linked"), "the embedded link was not followed");
  await page.eval("d328.settled()");
  check(lowerLine(await page.eval("d328.report()")) === FACTORIAL_LINE, "the embedded example did not run");
  const shown = await page.eval(`["menubar", "files", "workshop", "debug"].map((id) => {
    const e = document.getElementById(id); return e ? getComputedStyle(e).display !== "none" && !e.hidden : false; })`);
  check(shown.every((s) => !s), `shown beside the machine: ${shown}`);
  check(await page.eval("getComputedStyle(document.getElementById('screen')).display !== 'none'"), "no machine");
  // Without run the example's tape only goes into the drive.
  await page.navigate(`${url}/?embed&example=factorial`);
  check(await page.eval("d328.linked"), "the embedded link without run was not followed");
  const report = await page.eval("d328.report()");
  check(/^tape=1 dwC=0$/m.test(report) && /running=0 steps=0/.test(report), `not just in the drive:\n${report}`);
});

test("a link made by Share, opened in a fresh browser, assembles and runs the same program", async ({ page, url }) => {
  const source = FACTORIAL.replace("MOV #10,S1 ", "MOV #9,S1  ");
  await editorWith(page, url, "nine", source);
  await page.click("#workshop-share");
  const link = await page.eval("d328.workshop.lastShare");
  check(await page.eval("document.getElementById('workshop-link').value") === link, "the link is not shown");
  check(link.startsWith(`${url}/#`) && /[#&]src=[\w-]+$/.test(link), `link: ${link}`);
  const fresh = new Browser();
  try {
    const other = await fresh.newPage();
    await other.navigate(link);
    check(await other.eval("d328.linked"), "the link was not followed");
    check(await other.eval("d328.workshop.source()") === source, "the source differs");
    check(await other.eval("document.getElementById('workshop-name').value") === "nine", "the name differs");
    await clickRun(other);
    const expected = lowerLine(execFileSync(RUNNER, ["--report", `menu:open-tape=${path.join(tapes, "nine.txt")}`, "L", "S"],
                                            { encoding: "utf8" }));
    check(lowerLine(await other.eval("d328.report()")) === expected, `lower line ${lowerLine(await other.eval("d328.report()"))}`);
    check(other.problems.length === 0, `console problems in the fresh browser:\n  ${other.problems.join("\n  ")}`);
  } finally {
    await fresh.close();
  }
});

// Tapes served beside the page for ?tape= (and assembled for the checks).
const tapes = fs.mkdtempSync(path.join(os.tmpdir(), "d328-tapes-"));

async function main() {
  fs.copyFileSync(path.join(nativeBuild, "examples/factorial.txt"), path.join(tapes, "ten.txt"));
  fs.writeFileSync(path.join(tapes, "nine.s"), FACTORIAL.replace("MOV #10,S1 ", "MOV #9,S1  "));
  execFileSync(ASM, ["nine.s", "-o", "nine.txt"], { cwd: tapes });
  const server = await serve(webBuild, { "/__tapes/ten.txt": path.join(tapes, "ten.txt") });
  const url = `http://127.0.0.1:${server.address().port}`;
  await runCases(cases, { server, url });
}

main();
