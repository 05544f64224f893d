// The page in the real headless Chromium: it loads without console errors
// and shows the front panel like the desktop window; real DOM key events
// drive the machine; a tape from the file input runs; boxes are answered by
// a click and by typing with the system's texts; a printer file downloads
// byte-equal to the runner's and stays listed after a reload; the page's
// storage keeps what the machine writes through a reload at once, a second
// tab, a write cut short and a refused write, and takes over the files of
// the older page's store; the assembler's worker answers each call with
// d328-asm's result.
// Usage: node page_test.js WEB_BUILD NATIVE_BUILD SOURCE_DIR
// Exits 77 (skipped) when the page or the browser is not built/installed.
"use strict";

const { execFileSync, spawnSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const { serve, CHROMIUM } = require("./browser");
const { check, waitUntil, openExample, indicatorLines, runCases } = require("./page_support");

const [webBuild, nativeBuild, sourceDir] = process.argv.slice(2).map((p) => path.resolve(p));
if (!fs.existsSync(path.join(webBuild, "d328.wasm")) || !fs.existsSync(CHROMIUM)) {
  console.log(`skipped: no page in ${webBuild} or no ${CHROMIUM}`);
  process.exit(77);
}
const RUNNER = path.join(nativeBuild, "d328-run");

// The menu ids, the picture's size and its keys' places, from the constants
// file the page's script is built with (written from the C++ headers); read in main().
let MENU, PICTURE, PANEL_GRID;
async function readConstants() {
  const text = fs.readFileSync(path.join(webBuild, "constants.js"), "utf8");
  return import(`data:text/javascript,${encodeURIComponent(text)}`);
}

// DOM names of the keys the tests press: code, key, Windows key code.
const KEYS = {
  ...Object.fromEntries([..."0123456789"].map((d) => [d, [`Digit${d}`, d, 48 + Number(d)]])), ".": ["Period", ".", 190], Up: ["ArrowUp", "ArrowUp", 38],
  L: ["KeyL", "l", 76], S: ["KeyS", "s", 83], C: ["KeyC", "c", 67], D: ["KeyD", "d", 68],
  F1: ["F1", "F1", 112], Home: ["Home", "Home", 36], End: ["End", "End", 35],
  Shift: ["ShiftLeft", "Shift", 16],
};
const SHIFT = 8;  // the protocol's modifier bit of Shift

// Presses the runner's key tokens as real key events ("Shift+8" holds Shift).
async function pressKeys(page, tokens) {
  for (const token of tokens) {
    const shifted = token.startsWith("Shift+");
    const [code, key, keyCode] = KEYS[shifted ? token.slice(6) : token];
    if (shifted) await page.keyDown(...KEYS.Shift, SHIFT);
    await page.key(code, shifted && key.length === 1 ? key.toUpperCase() : key, keyCode, shifted ? SHIFT : 0);
    if (shifted) await page.keyUp(...KEYS.Shift, 0);
    await page.eval("d328.settled()");
  }
}

function runner(args) {
  return execFileSync(RUNNER, args, { cwd: fs.mkdtempSync(path.join(require("os").tmpdir(), "d328-run-")),
                                      encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });
}

const cases = [];
// D328_PAGE_TESTS=REGEX runs only the cases whose names match.
const only = process.env.D328_PAGE_TESTS ? new RegExp(process.env.D328_PAGE_TESTS) : null;
const test = (name, body) => { if (!only || only.test(name)) cases.push({ name, body }); };

test("page loads without console problems and shows the front panel", async ({ page, url }) => {
  await page.navigate(`${url}/?scale=1`);
  check(await page.eval("d328.ready"), "the machine did not start");
  const report = await page.eval("d328.report()");
  check(report === runner(["--report"]), `report differs from the runner's:\n${report}`);
  // The title element holds the window's title as it stands, blanks included.
  check(await page.eval("document.querySelector('title').textContent") === " D3-28-tresmo 1.2 ", "window title");
  // The View menu marks the Machine view, as the window's does after start-up.
  check(await page.eval(`document.querySelector('[data-id="${MENU.machine}"]').classList.contains("checked")`),
        "View > Machine not marked");
});

test("keys 1 2 . 5 Up 4 Shift+8 as DOM key events give Y = 50", async ({ page }) => {
  await pressKeys(page, ["1", "2", ".", "5", "Up", "4", "Shift+8"]);
  const report = await page.eval("d328.report()");
  const expected = runner(["--report", "1", "2", ".", "5", "Up", "4", "Shift+8"]);
  check(indicatorLines(report) === indicatorLines(expected), `got\n${report}\nexpected\n${expected}`);
  check(report === expected, `report differs from the runner's:\n${report}\n---\n${expected}`);
});

test("the panel looks like the desktop window's", async ({ page, url, results }) => {
  await page.navigate(`${url}/?scale=1`);
  await page.eval("d328.ready");
  await new Promise((r) => setTimeout(r, 300));
  // The comparison runs in the page: the desktop window's approved picture
  // after start-up (its client area below the 25-pixel menu bar) against the
  // canvas, pixel by pixel. The screenshot tool writes gamma and chromaticity
  // chunks into the approved picture; decoded through an <img>, the browser
  // would colour-manage it by them and shift most pixels by a few levels, so
  // its bytes are taken as they stand. What remains are differences of a few
  // levels where the picture has detail: the 256-pixel tiles are stretched to
  // the window with linear filtering, which Chromium's software WebGL and
  // Mesa compute with slightly different precision. A shifted colour, a
  // picture out of place or a missing plate differs by far more.
  const share = await page.eval(`(async () => {
    const blob = await (await fetch("/__desktop.png")).blob();
    const image = await createImageBitmap(blob, { colorSpaceConversion: "none" });
    const w = ${PICTURE.width}, h = ${PICTURE.height};
    const a = new OffscreenCanvas(w, h).getContext("2d");
    a.drawImage(image, 0, 25, w, h, 0, 0, w, h);
    const b = new OffscreenCanvas(w, h).getContext("2d");
    b.drawImage(document.getElementById("screen"), 0, 0, w, h);
    const pa = a.getImageData(0, 0, w, h).data, pb = b.getImageData(0, 0, w, h).data;
    let differing = 0, anyDifference = 0;
    for (let i = 0; i < pa.length; i += 4) {
      const d = Math.max(Math.abs(pa[i] - pb[i]), Math.abs(pa[i + 1] - pb[i + 1]), Math.abs(pa[i + 2] - pb[i + 2]));
      if (d > 8) ++differing;
      if (d > 0) ++anyDifference;
    }
    return [differing / (w * h), anyDifference / (w * h)];
  })()`).then(([far, any]) => {
    results.push(`pixels of the panel differing from the desktop window's: ${(100 * far).toFixed(2)} % by more ` +
                 `than 8 of 255 in a colour, ${(100 * any).toFixed(2)} % by anything`);
    return far;
  });
  check(share < 0.02, `${(100 * share).toFixed(2)} % of the pixels differ`);
});

test("the menu items carry the window's menu ids of the constants file, each id once", async ({ page, url }) => {
  await page.navigate(`${url}/?scale=1`);
  await page.eval("d328.ready");
  const items = await page.eval(`[...document.querySelectorAll("#menubar [data-menu]")]
    .map((b) => [b.dataset.menu, b.dataset.id])`);
  const expected = Object.entries(MENU).map(([name, id]) => [name, String(id)]).sort();
  check(JSON.stringify(items.slice().sort()) === JSON.stringify(expected),
        `menu items ${JSON.stringify(items)}, the constants ${JSON.stringify(expected)}`);
  // The machine marks its items by those ids: the front panel's view is checked, the tape's Close disabled.
  check(await page.eval(`document.querySelector('[data-id="${MENU.machine}"]').classList.contains("checked")`) &&
        await page.eval(`document.querySelector('[data-id="${MENU.closeTape}"]').disabled`), "the machine's marks");
  const r = await page.eval(`(() => { const r = document.getElementById("screen").getBoundingClientRect();
    return [r.width, r.height]; })()`);
  check(r[0] === PICTURE.width && r[1] === PICTURE.height, `at ?scale=1 the picture is ${r[0]} x ${r[1]}`);
});

// What a Help page shows: its caption, headings, tables, links and the lines
// of its text that still read as Markdown (headings, rules of a table, fences).
function helpOnPage() {
  const help = document.querySelector("#box-content .help");
  if (!help) return null;
  return { caption: document.getElementById("box-caption").textContent, page: help.dataset.page,
           h1: help.querySelector("h1") && help.querySelector("h1").textContent,
           h2: [...help.querySelectorAll("h2")].map((h) => h.textContent), tables: help.querySelectorAll("table").length,
           raw: help.textContent.split("\n").filter((l) => /^\s*(#{1,6} |\|?\s*-{3,}\s*\||```)/.test(l)),
           text: help.textContent };
}
const helpShown = `(${helpOnPage})()`;

test("Help opens the keys, the assembler, the monitor and the page as pages in the page's wording; links open each other", async ({ page, url }) => {
  await page.navigate(`${url}/?scale=1`);
  await page.eval("d328.ready");
  const expected = [["help-keys", "keys", "Keys", "Window and menu"], ["help-assembler", "assembler", "The assembler d328-asm", "Directives"],
                    ["help-monitor", "monitor", "The monitor", "The Debug panel (Debug > Monitor)"],
                    ["help-page", "web", "The D3-28 in a web browser", "window.d328"]];
  for (const [id, name, h1, h2] of expected) {
    await page.click("#menubar .menu:nth-child(4) .menu-title");
    await page.click(`#${id}`);
    await waitUntil(page, `document.querySelector("#box-content .help[data-page='${name}']") !== null`);
    const shown = await page.eval(helpShown);
    check(shown.h1 === h1 && shown.caption === h1.replace(/`/g, ""), `${id}: caption ${shown.caption}, heading ${shown.h1}`);
    check(shown.h2.includes(h2), `${id}: no section ${h2} among ${shown.h2.join(", ")}`);
    check(shown.tables > 0 || name === "web", `${id}: no table`);
    check(shown.raw.length === 0, `${id} shows Markdown: ${shown.raw.slice(0, 3).join(" / ")}`);
    check(!/\]\(|\*\*/.test(shown.text), `${id} shows a Markdown link or bold mark`);
    await page.click("#box-buttons button");
  }
  // The page's wording: the printer writes among the page's files, the window's monitor and the build are left out.
  await page.click("#menubar .menu:nth-child(4) .menu-title");
  await page.click("#help-keys");
  await waitUntil(page, `document.querySelector("#box-content .help[data-page='keys']") !== null`);
  const keys = await page.eval(helpShown);
  check(keys.text.includes("among the page's files") && !keys.text.includes("in the current directory"),
        "Help > Keys has the desktop's wording of the printer");
  check(!keys.text.includes("not in the browser page"), "Help > Keys says the page has no monitor");
  // A link to another Help page opens it, at its section.
  await page.click('#box-content a[data-help="web"][data-anchor="on-a-phone"]');
  await waitUntil(page, `document.querySelector("#box-content .help[data-page='web']") !== null`);
  check(await page.eval(`(() => { const h = document.getElementById("doc-on-a-phone"), box = h.closest(".help");
    const a = h.getBoundingClientRect(), b = box.getBoundingClientRect(); return a.top >= b.top - 1 && a.top < b.top + 40; })()`),
        "the link did not scroll to On a phone");
  const web = await page.eval(helpShown);
  check(!web.h2.includes("Build, serve, host") && !web.h2.includes("Checks") && !web.text.includes("Cross-origin isolation"),
        `the page's Help keeps the developer's sections: ${web.h2.join(", ")}`);
  check(await page.eval("d328.box().caption") === "The D3-28 in a web browser", "the dialog's caption");
  await page.key("Escape", "Escape", 27);
  await waitUntil(page, "d328.box() === null");
});

test("the first visit's hint shows once, says L loads and S starts and where the files are, and goes when dismissed", async ({ page, url }) => {
  await page.navigate(`${url}/?scale=1`);
  await page.eval("localStorage.removeItem('d328-first-visit-seen')");
  await page.reload();
  await page.eval("d328.ready");
  const hint = `(() => { const h = document.getElementById("first-visit"); return h.hidden ? null : h.textContent; })()`;
  const text = await page.eval(hint);
  const words = text === null ? "" : text.replace(/\s+/g, " ");
  check(/L loads it and S starts/.test(words) && /Files panel/.test(words),
        `the first visit shows no hint or not the right one: ${text}`);
  // The hint stands between the menu bar and the picture.
  const top = await page.eval(`document.getElementById("screen").getBoundingClientRect().top`);
  check(top > await page.eval(`document.getElementById("first-visit").getBoundingClientRect().bottom`) - 1,
        "the hint is not above the picture");
  await page.reload();
  await page.eval("d328.ready");
  check(await page.eval(hint) === null, "the hint shows again on the second visit");
  await page.eval("localStorage.removeItem('d328-first-visit-seen')");
  await page.reload();
  await page.eval("d328.ready");
  await page.click("#first-visit-close");
  check(await page.eval(hint) === null, "Got it left the hint");
  check(await page.eval("document.getElementById('screen').getBoundingClientRect().top") <= 26, "the picture did not move up");
});

// Clicks a menu item as a hand does: the menu's title, then the item.
async function menu(page, title, id) {
  await page.click(`#menubar .menu:nth-child(${["File", "View", "Examples", "Help"].indexOf(title) + 1}) .menu-title`);
  await page.click(`#menubar [data-id="${id}"]`);
}

async function waitForBox(page) {
  await waitUntil(page, "d328.box() !== null");
  return page.eval("d328.box()");
}

// The runner's log line of a box: "box: caption | text -> answer".
function boxLine(box, answer) {
  const escape = (t) => t.replace(/\n/g, "\\n");
  return `box: ${escape(box.caption)} | ${escape(box.text)} -> ${answer}`;
}

function runnerBoxes(args) {
  const r = require("child_process").spawnSync(RUNNER, args, {
    cwd: fs.mkdtempSync(path.join(require("os").tmpdir(), "d328-run-")), encoding: "utf8" });
  return r.stderr.split("\n").filter((l) => l.startsWith("box: "));
}

test("examples/factorial through the file input, L, S: 10! on the lower line", async ({ page, url }) => {
  await page.navigate(`${url}/?scale=1`);
  await page.eval("d328.ready");
  await menu(page, "File", MENU.openTape);
  const box = await waitForBox(page);
  check(box.caption === "Open", `chooser caption ${box.caption}`);
  await page.setFiles("#chooser-upload", [path.join(nativeBuild, "examples/factorial.txt")]);
  await waitUntil(page, "d328.box() === null");
  await pressKeys(page, ["L", "S"]);
  const report = await page.eval("d328.report()");
  const expected = runner(["--report", `menu:open-tape=${path.join(nativeBuild, "examples/factorial.txt")}`, "L", "S"]);
  check(/^x=0 362880000000 0 07$/m.test(report), `X is not 10!:\n${report}`);
  check(indicatorLines(report) === indicatorLines(expected), `got\n${report}\nexpected\n${expected}`);
});

test("a script stores a tape, reads it back byte-equal and opens it: L, S give 10!", async ({ page, url }) => {
  await page.navigate(`${url}/?scale=1`);
  await page.eval("d328.ready");
  const tape = fs.readFileSync(path.join(nativeBuild, "examples/factorial.txt"));
  const stored = await page.eval(`d328.writeFile("script-tape.txt",
    Uint8Array.from(atob(${JSON.stringify(tape.toString("base64"))}), (c) => c.charCodeAt(0)))`);
  check(stored === true, `writeFile resolved ${stored}`);
  const back = await page.eval(`d328.readFile("script-tape.txt").then((d) => btoa(String.fromCharCode(...d)))`);
  check(Buffer.from(back, "base64").equals(tape), "the file read back differs from the one written");
  check(await page.eval(`d328.readFile("no-such-file.txt")`) === null, "a missing file is not null");
  const refused = await page.eval(`d328.writeFile("../x.txt", "1").then(() => "stored", (e) => e.message)`);
  check(refused === "not a file name: ../x.txt", `a path as a name: ${refused}`);
  await page.eval(`d328.openFile("script-tape.txt")`);
  check(!(await page.eval(`document.querySelector('[data-id="${MENU.closeTape}"]').disabled`)), "no tape in the drive");
  await pressKeys(page, ["L", "S"]);
  const report = await page.eval("d328.report()");
  check(/^x=0 362880000000 0 07$/m.test(report), `X is not 10!:\n${report}`);
});

test("a question answered by a click, the number dialog by typing, with the runner's texts", async ({ page, url }) => {
  await page.navigate(`${url}/?scale=1`);
  await page.eval("d328.ready");
  await menu(page, "View", MENU.display);
  await pressKeys(page, ["F1", "C"]);
  const question = await waitForBox(page);
  await page.click("#box-buttons button:nth-child(2)");  // No
  await waitUntil(page, "d328.box() === null");
  const expected = runnerBoxes(["menu:display", "F1", "C", "--answers", "n"]);
  check(expected.length === 1 && boxLine(question, "no") === expected[0],
        `box ${JSON.stringify(question)}\nrunner: ${expected.join("\n")}`);

  // D: the delay calibration's boxes, its number dialog answered by typing.
  await pressKeys(page, ["D"]);
  const seen = [];
  const runnerLines = runnerBoxes(["menu:display", "F1", "D", "--numbers", "7", "--answers", "ok,n"]);
  for (let i = 0; i < runnerLines.length; ++i) {
    const box = await waitForBox(page);
    if (await page.eval("!!document.querySelector('#box-content input')")) {
      await page.click("#box-content input");
      await page.typeText("7");
      await page.key("Enter", "Enter", 13);
      seen.push(`box: ${box.caption} | ${box.text.replace(/\n/g, "\\n")} -> 7`);
    } else {
      const answer = box.buttons.includes("No") ? "No" : "OK";
      await page.click(`#box-buttons button:nth-child(${box.buttons.indexOf(answer) + 1})`);
      seen.push(boxLine(box, answer.toLowerCase()));
    }
    await waitUntil(page, "d328.box() === null || d328.box().text !== " + JSON.stringify(box.text));
  }
  check(JSON.stringify(seen) === JSON.stringify(runnerLines), `page:\n${seen.join("\n")}\nrunner:\n${runnerLines.join("\n")}`);
});

test("a printer file downloads byte-equal to the runner's and stays after a reload", async ({ page, url, browser }) => {
  await page.navigate(`${url}/?scale=1`);
  await page.eval("d328.ready");
  const before = await page.eval("d328.files().map((f) => f.name)");
  await page.click("#menubar .menu:nth-child(3) .menu-title");
  await page.click("#examples button:nth-child(" + (await page.eval(
    `[...document.querySelectorAll("#examples button")].findIndex((b) => b.dataset.name === "sines") + 1`)) + ")");
  await waitUntil(page, `!document.querySelector('[data-id="${MENU.closeTape}"]').disabled`);  // a tape is in the drive
  await pressKeys(page, ["Home", "L", "S"]);
  await page.eval("d328.settled(30000)");
  await pressKeys(page, ["End", "End"]);
  // Printer files are named after the time: the page's and the runner's are
  // matched by their sizes; the largest holds the printed table.
  const printed = (await page.eval("d328.files()")).filter((f) => !before.includes(f.name) && /__.*\.txt$/.test(f.name));
  const dir = fs.mkdtempSync(path.join(require("os").tmpdir(), "d328-run-"));
  require("child_process").execFileSync(RUNNER, [`menu:open-tape=${path.join(nativeBuild, "examples/sines.txt")}`,
                                                 "Home", "L", "S", "End", "End"], { cwd: dir, stdio: "ignore" });
  const runnerFiles = fs.readdirSync(dir).filter((f) => /__.*\.txt$/.test(f))
    .map((f) => ({ name: f, size: fs.statSync(path.join(dir, f)).size }));
  const sizes = (files) => JSON.stringify(files.map((f) => f.size).sort((x, y) => x - y));
  check(sizes(printed) === sizes(runnerFiles), `page's printer files ${JSON.stringify(printed)}, runner's ${JSON.stringify(runnerFiles)}`);
  const largest = (files) => files.reduce((x, y) => (y.size > x.size ? y : x));
  const name = largest(printed).name;
  const expected = fs.readFileSync(path.join(dir, largest(runnerFiles).name));
  check(expected.includes("____tpu_on____"), "the runner printed nothing");

  check(Buffer.compare(await download(page, browser, name), expected) === 0, `downloaded ${name} differs from the runner's file`);

  check(await page.eval("d328.stored()"), "the files did not reach the storage");
  await page.reload();
  await page.eval("d328.ready");
  await waitUntil(page, `!!document.querySelector('#file-list tr[data-name="${name}"]')`)
    .catch((e) => { throw new Error(`after the reload: ${e.message}`); });
});

// A file from the disk into the page's storage through the Files panel's input.
async function upload(page, file) {
  await page.setFiles("#upload", [file]);
  await waitUntil(page, `d328.files().some((f) => f.name === ${JSON.stringify(path.basename(file))})`);
}

// Answers the chooser that waits with a stored file.
async function choose(page, name) {
  const chooser = await waitForBox(page);
  check(await page.eval(`d328.answer(${JSON.stringify(name)})`), `the chooser ${chooser.caption} took no ${name}`);
}

test("saving over a stored file asks first, Cancel comes back to the chooser, the saved state loads again", async ({ page, url }) => {
  await page.navigate(`${url}/?scale=1`);
  await page.eval("d328.ready");
  const stored = (name) => `d328.files().find((f) => f.name === ${JSON.stringify(name)})`;
  await page.eval(`FS.writeFile("/files/kept.d328state", "old"); true`);
  const saveState = async (name) => {
    await menu(page, "File", MENU.saveState);
    const chooser = await waitForBox(page);
    check(JSON.stringify(chooser.buttons) === '["Save","Cancel"]', `not the save chooser: ${JSON.stringify(chooser)}`);
    check(await page.eval(`d328.answer(${JSON.stringify(name)})`), `the chooser took no ${name}`);
  };
  const saved = async (name) => {
    const box = await waitForBox(page);
    check(box.text.trim() === `State saved to ${name}`, `after saving: ${JSON.stringify(box)}`);
    check(await page.eval(`d328.answer("OK")`), "the box took no OK");
  };

  await saveState("kept.d328state");
  const question = await page.eval("d328.box()");
  check(question && question.text === 'A file named "kept.d328state" already exists. Do you want to replace it?' &&
        JSON.stringify(question.buttons) === '["Replace","Cancel"]', `question: ${JSON.stringify(question)}`);
  // Cancel: the chooser again, the stored file as it was; another name saves there.
  check(await page.eval(`d328.answer("Cancel")`), "the question took no Cancel");
  const again = await page.eval("d328.box()");
  check(again && JSON.stringify(again.buttons) === '["Save","Cancel"]', `after Cancel: ${JSON.stringify(again)}`);
  check(await page.eval(`d328.answer("second.d328state")`), "the chooser took no other name");
  await saved("second.d328state");
  await waitUntil(page, `!!${stored("second.d328state")} && !!document.querySelector('#file-list tr[data-name="second.d328state"]')`);
  check(await page.eval(`FS.readFile("/files/kept.d328state", { encoding: "utf8" })`) === "old",
        "the stored file changed after Cancel");
  // The panel's Delete removes the file, and its row goes with it.
  await clickInPanel(page, "second.d328state", "button");
  await waitUntil(page, `!${stored("second.d328state")} && !document.querySelector('#file-list tr[data-name="second.d328state"]')`);
  // Replace: the state goes over the stored file.
  await page.eval("d328.press('7')");
  const savedReport = await page.eval("d328.report()");
  await saveState("kept.d328state");
  check(await page.eval(`d328.answer("Replace")`), "the question took no Replace");
  await saved("kept.d328state");
  await waitUntil(page, `${stored("kept.d328state")}.size > 3`);
  await page.eval("d328.settled()");
  check(await page.eval("d328.box()") === null, "a box is left after Replace");
  // The saved state loads again: the machine as it was saved, nothing refused.
  await page.eval("d328.press('3')");
  check(await page.eval("d328.report()") !== savedReport, "the key after saving changed nothing");
  await menu(page, "File", MENU.loadState);
  await choose(page, "kept.d328state");
  await waitUntil(page, `(async () => d328.box() !== null || (await d328.report()) === ${JSON.stringify(savedReport)})()`);
  const left = await page.eval("d328.box()");
  check(left === null, `loading the saved state: ${JSON.stringify(left)}`);
});

// The page's boxes up to the next stop, each answered as the runner's log says,
// against the runner's log lines.
async function sameBoxesAsRunner(page, runnerLines, pagePath, runnerPath) {
  for (const line of runnerLines) {
    const box = await waitForBox(page);
    const answer = line.slice(line.lastIndexOf("-> ") + 3);
    const label = { yes: "Yes", no: "No", ok: "OK", cancel: "Cancel" }[answer];
    const seen = boxLine(box, answer).split(pagePath).join(runnerPath);
    check(seen === line, `page: ${seen}\nrunner: ${line}`);
    check(await page.eval(`d328.answer(${JSON.stringify(label)})`), `the box took no ${label}`);
    await waitUntil(page, `d328.box() === null || d328.box().text !== ${JSON.stringify(box.text)}`);
  }
  await page.eval("d328.settled()");
  check(await page.eval("d328.box()") === null, `a box is left: ${JSON.stringify(await page.eval("d328.box()"))}`);
}

test("bad files: a tape that is not one, an empty WAV file, a state of another version", async ({ page, url }) => {
  await page.navigate(`${url}/?scale=1`);
  await page.eval("d328.ready");
  const dir = fs.mkdtempSync(path.join(require("os").tmpdir(), "d328-bad-"));
  const file = (name, data) => { fs.writeFileSync(path.join(dir, name), data); return path.join(dir, name); };
  const runIn = (args) => require("child_process").spawnSync(RUNNER, args, { cwd: dir, encoding: "utf8" });
  const notATape = file("not-a-tape.txt", Buffer.from([0x89, 0x50, 0x4e, 0x47, 13, 10, 0, 255, 7, 65, 66, 10]));
  const emptyWav = file("empty.wav", Buffer.alloc(0));
  runIn(["--save-state", "now.d328state"]);
  const state = fs.readFileSync(path.join(dir, "now.d328state"));
  state.writeUInt32LE(state.readUInt32LE(8) + 7, 8);  // the format version after the magic
  const otherState = file("other.d328state", state);

  // The tape: opened and loaded as the desktop does, nothing asked, the same machine after it.
  await upload(page, notATape);
  await menu(page, "File", MENU.openTape);
  await choose(page, "not-a-tape.txt");
  await pressKeys(page, ["L"]);
  const tapeRun = runIn(["--report", "menu:open-tape=not-a-tape.txt", "L"]);
  check(await page.eval("d328.box()") === null, "a box waits after L");
  check(await page.eval("d328.report()") === tapeRun.stdout, `report differs from the runner's:\n${tapeRun.stdout}`);

  // The WAV file: the device switched on, W, the file; the same boxes as the runner's.
  await upload(page, emptyWav);
  await menu(page, "View", MENU.display);
  await page.eval("d328.press('F1')");
  page.eval("d328.press('U')");
  const wavLines = runnerBoxes(["menu:display", "F1", "U", "W", "--file", emptyWav, "--answers", "y,ok,ok"]);
  check(wavLines.length === 3, `runner's boxes:\n${wavLines.join("\n")}`);
  await sameBoxesAsRunner(page, wavLines.slice(0, 1), "", "");
  page.eval("d328.press('W')");
  await choose(page, "empty.wav");
  await sameBoxesAsRunner(page, wavLines.slice(1), "", "");

  // The state: refused with the system's text, the stored file's path in it.
  await menu(page, "View", MENU.machine);
  await upload(page, otherState);
  await menu(page, "File", MENU.loadState);
  await choose(page, "other.d328state");
  const stateLines = runIn(["menu:load-state=other.d328state"]).stderr.split("\n").filter((l) => l.startsWith("box: "));
  check(stateLines.length === 1 && stateLines[0].includes("state format version"), `runner's boxes: ${stateLines}`);
  const shown = await waitForBox(page);
  const pagePath = /\S*other\.d328state/.exec(shown.text)[0];
  await sameBoxesAsRunner(page, stateLines, pagePath, "other.d328state");
  fs.rmSync(dir, { recursive: true, force: true });
});

// The keys of the machine picture, as src/frontend/panel_keys.h places them:
// the top left key, the steps, the gap after the fifth column, a key's size.
const PANEL_KEYS = { 1: [3, 0], 2: [3, 1], ",": [4, 1], 5: [2, 1], Up: [2, 8], 4: [2, 0], "Shift+8": [2, 3] };

test("a phone-sized screen: the picture fits, tapped keys press the machine's keys", async ({ page, url }) => {
  await page.send("Emulation.setDeviceMetricsOverride", { width: 390, height: 844, deviceScaleFactor: 1, mobile: true });
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 1 });
  try {
    await page.navigate(url);
    check(await page.eval("d328.ready"), "the machine did not start");
    const r = await page.eval(`(() => { const r = document.getElementById("screen").getBoundingClientRect();
      return { x: r.x, y: r.y, w: r.width, h: r.height, page: document.documentElement.scrollWidth }; })()`);
    check(r.w <= 390 && r.w >= 380 && r.page <= 390, `the picture is ${r.w} wide in a page ${r.page} wide`);
    check(Math.abs(r.h - r.w * PICTURE.height / PICTURE.width) <= 1,
          `the picture is ${r.w} x ${r.h}: not ${PICTURE.width} x ${PICTURE.height} scaled`);
    const tokens = ["1", "2", ",", "5", "Up", "4", "Shift+8"];
    for (const token of tokens) {
      const [row, col] = PANEL_KEYS[token];
      // The machine picture stands at (40, 40) of the logical 840 x 620, shown as 840 x 595.
      const k = PANEL_GRID;
      const x = r.x + (k.pictureLeft + k.left + col * k.stepX + (col >= 5 ? k.gapX : 0) + k.width / 2) * r.w / PICTURE.width;
      const y = r.y + (k.pictureTop + k.top + row * k.stepY + k.height / 2) * (PICTURE.height / PICTURE.logicalHeight) *
                r.h / PICTURE.height;
      await page.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
      await page.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      await page.eval("d328.settled()");
      await new Promise((r) => setTimeout(r, 350));  // taps apart, as a hand makes them (no double tap)
    }
    const report = await page.eval("d328.report()");
    const expected = runner(["--report", ...tokens]);
    check(report === expected, `report differs from the runner's:\n${report}\n---\n${expected}`);
    // A tap beside the keys presses nothing.
    await page.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: r.x + 2, y: r.y + r.h - 2 }] });
    await page.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await page.eval("d328.settled()");
    check(await page.eval("d328.report()") === expected, "a tap off the keys changed the machine");
  } finally {
    await page.send("Emulation.setTouchEmulationEnabled", { enabled: false });
    await page.send("Emulation.setDeviceMetricsOverride", { width: 1000, height: 900, deviceScaleFactor: 1, mobile: false });
  }
});

// ---- the page's storage ------------------------------------------------------

const PRINTER_FILE = /__.*\.txt$/;

// The bytes of a file of the page's folder.
async function pageFile(page, name) {
  const b64 = await page.eval(`(() => { const d = FS.readFile(${JSON.stringify(`/files/${name}`)}); let s = "";
    for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return btoa(s); })()`);
  return Buffer.from(b64, "base64");
}

// The page's printer files; those of earlier cases are removed first when asked.
async function printerFiles(page, remove = false) {
  const files = (await page.eval("d328.files()")).filter((f) => PRINTER_FILE.test(f.name));
  if (!remove) return files;
  await page.eval(`${JSON.stringify(files.map((f) => f.name))}.forEach((n) => FS.unlink("/files/" + n)); true`);
  return [];
}

// Clicks a file's link ("a") or Delete button ("button") in the Files panel
// once the panel lists the folder as it stands, so that no row moves under
// the click.
async function clickInPanel(page, name, part) {
  await waitUntil(page, `!!document.querySelector('#file-list tr[data-name="${name}"]') && JSON.stringify(
    [...document.querySelectorAll("#file-list tr")].map((r) => r.dataset.name)) === JSON.stringify(d328.files().map((f) => f.name))`);
  await page.click(`#file-list tr[data-name="${name}"] ${part}`);
}

// Clicks a file's link in the Files panel; the bytes the browser downloaded.
async function download(page, browser, name) {
  const target = path.join(browser.downloads, name);
  fs.rmSync(target, { force: true });
  await clickInPanel(page, name, "a");
  const end = Date.now() + 20000;
  while (!fs.existsSync(target) && Date.now() < end) await new Promise((r) => setTimeout(r, 50));
  check(fs.existsSync(target), `no download of ${name}`);
  return fs.readFileSync(target);
}

test("a printer file created and the page reloaded at once is kept with its bytes", async ({ page, url }) => {
  await page.navigate(`${url}/?scale=1`);
  await page.eval("d328.ready");
  await printerFiles(page, true);
  await page.eval("d328.press('Home')");
  const made = await printerFiles(page);
  const dir = fs.mkdtempSync(path.join(require("os").tmpdir(), "d328-run-"));
  require("child_process").execFileSync(RUNNER, ["Home"], { cwd: dir, stdio: "ignore" });
  const expected = fs.readFileSync(path.join(dir, fs.readdirSync(dir).find((f) => PRINTER_FILE.test(f))));
  check(made.length === 1 && made[0].size === expected.length, `printer files after Home: ${JSON.stringify(made)}`);
  await page.reload();
  await page.eval("d328.ready");
  const kept = (await printerFiles(page)).find((f) => f.name === made[0].name);
  check(kept && kept.size === expected.length, `after the reload: ${JSON.stringify(await printerFiles(page))}`);
  check(Buffer.compare(await pageFile(page, kept.name), expected) === 0, "the file's bytes differ from the runner's");
});

test("a program that prints, stops, and the page reloaded at once: every printed line is kept", async ({ page, url }) => {
  await page.navigate(`${url}/?scale=1`);
  await page.eval("d328.ready");
  await printerFiles(page, true);
  await openExample(page, "sines");
  await pressKeys(page, ["Home", "L", "S"]);
  await page.eval("d328.settled(30000)");
  await page.reload();
  await page.eval("d328.ready");
  const dir = fs.mkdtempSync(path.join(require("os").tmpdir(), "d328-run-"));
  require("child_process").execFileSync(RUNNER, [`menu:open-tape=${path.join(nativeBuild, "examples/sines.txt")}`,
                                                 "Home", "L", "S"], { cwd: dir, stdio: "ignore" });
  const runnerFiles = fs.readdirSync(dir).filter((f) => PRINTER_FILE.test(f)).map((f) => fs.readFileSync(path.join(dir, f)));
  check(runnerFiles.length === 1 && runnerFiles[0].includes("____tpu_on____"), "the runner printed no table");
  const printed = await printerFiles(page);
  check(printed.length === 1, `page's printer files after the reload: ${JSON.stringify(printed)}`);
  const bytes = await pageFile(page, printed[0].name);
  check(Buffer.compare(bytes, runnerFiles[0]) === 0,
        `kept ${bytes.length} bytes of the runner's ${runnerFiles[0].length}:\n${bytes.toString("latin1").slice(-200)}`);
});

test("two tabs keep each other's files; each panel follows the other's writes and deletions", async ({ page, url, browser }) => {
  const others = [];
  // Tabs are shown in turn as a visitor would, the one driven in front.
  const open = async () => {
    const p = await browser.newPage();
    others.push(p);
    await p.front();
    await p.navigate(`${url}/?scale=1`);
    check(await p.eval("d328.ready"), "a second page did not start");
    return p;
  };
  const row = (name) => `!!document.querySelector('#file-list tr[data-name="${name}"]')`;
  try {
    const b = await open();  // opened before the first
    const a = page;
    await a.front();
    await a.navigate(`${url}/?scale=1`);
    await a.eval("d328.ready");
    await printerFiles(a, true);
    await a.eval(`FS.analyzePath("/files/tab-b.d328state").exists && FS.unlink("/files/tab-b.d328state"); true`);
    check(await a.eval("d328.stored()") && await b.eval("d328.stored()"), "the removals were not stored");

    // A switches the printer on; B saves a state.
    await a.eval("d328.press('Home')");
    const [printer] = await printerFiles(a);
    check(printer && printer.size > 0, "no printer file in the first tab");
    await b.front();
    await menu(b, "File", MENU.saveState);
    await waitForBox(b);
    check(await b.eval(`d328.answer("tab-b.d328state")`), "the chooser took no name");
    const saved = await waitForBox(b);
    check(saved.text.trim() === "State saved to tab-b.d328state", `after saving: ${JSON.stringify(saved)}`);
    check(await b.eval(`d328.answer("OK")`), "the box took no OK");
    check(await a.eval("d328.stored()") && await b.eval("d328.stored()"), "the files were not stored");

    // Each panel lists the other's file without a reload, with its size.
    const state = (await b.eval("d328.files()")).find((f) => f.name === "tab-b.d328state");
    await waitUntil(a, row("tab-b.d328state"));
    await waitUntil(b, row(printer.name));
    check((await a.eval("d328.files()")).some((f) => f.name === state.name && f.size === state.size), "size in the first tab");
    // A third tab lists both.
    const c = await open();
    const third = await c.eval("d328.files()");
    for (const f of [printer, state])
      check(third.some((x) => x.name === f.name && x.size === f.size), `the third tab lacks ${f.name}: ${JSON.stringify(third)}`);

    // The same name written in two tabs: the later write wins in every tab.
    check(await a.eval(`FS.writeFile("/files/both.txt", "first tab"); d328.stored()`), "the first tab's write");
    check(await b.eval(`FS.writeFile("/files/both.txt", "second tab, later"); d328.stored()`), "the second tab's write");
    for (const p of [a, b, c])
      await waitUntil(p, `FS.analyzePath("/files/both.txt").exists && FS.readFile("/files/both.txt", { encoding: "utf8" }) === ` +
                         `"second tab, later" && !!document.querySelector('#file-list tr[data-name="both.txt"]')`);

    // A deletion in the first tab reaches the other panels.
    await a.front();
    await clickInPanel(a, "tab-b.d328state", "button");
    await waitUntil(b, `!${row("tab-b.d328state")}`);
    await waitUntil(c, `!${row("tab-b.d328state")}`);
    check(!(await b.eval("d328.files()")).some((f) => f.name === "tab-b.d328state"), "the second tab still holds the file");
    await waitUntil(c, row(printer.name));
    for (const p of others) check(p.problems.length === 0, `console problems of another tab:\n  ${p.problems.join("\n  ")}`);
  } finally {
    for (const p of others) await p.close();
    await page.front();
    await page.allowDownloads();
  }
});

test("a write still under way when the page goes is kept through localStorage", async ({ page, url }) => {
  await page.navigate(`${url}/?scale=1`);
  await page.eval("d328.ready");
  // The storage's writes of this file never finish (its transaction is kept
  // busy), as when the page ends before IndexedDB commits.
  await page.eval(`(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (value, key) {
      if (value && value.name === "under-way.txt") {
        const busy = () => { this.count().onsuccess = busy; };
        busy();
        return this.count();
      }
      return put.call(this, value, key);
    };
    FS.writeFile("/files/under-way.txt", "kept\\n");
    return true;
  })()`);
  await waitUntil(page, `!!document.querySelector('#file-list tr[data-name="under-way.txt"]')`);
  await page.reload();
  await page.eval("d328.ready");
  check(await page.eval("d328.stored()"), "not stored after the reload");
  check(await page.eval(`FS.readFile("/files/under-way.txt", { encoding: "utf8" })`) === "kept\n", "the file's bytes");
  check(await page.eval(`Object.keys(localStorage).some((k) => k.startsWith("d328-file:"))`) === false,
        "the journal stays after the file was stored");
  await page.reload();
  check(await page.eval("d328.ready") && await page.eval(`d328.files().some((f) => f.name === "under-way.txt")`),
        "the file after a second reload");
});

test("a file the storage refuses: a box names it, and it still downloads from the page", async ({ page, url, browser }) => {
  await page.navigate(`${url}/?scale=1`);
  await page.eval("d328.ready");
  const dir = fs.mkdtempSync(path.join(require("os").tmpdir(), "d328-quota-"));
  const big = path.join(dir, "too-big.bin");
  fs.writeFileSync(big, require("crypto").randomBytes(1 << 20));
  // The browser's storage refuses this file as it does when its quota is spent.
  await page.eval(`(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (value, key) {
      if (value && value.name === "too-big.bin") throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      return put.call(this, value, key);
    };
    return true;
  })()`);
  await page.setFiles("#upload", [big]);
  const box = await waitForBox(page);
  check(box.caption === "Files" && box.text.includes('"too-big.bin" (no space left)') && JSON.stringify(box.buttons) === '["OK"]',
        `the box: ${JSON.stringify(box)}`);
  check(await page.eval("d328.stored()") === false, "stored() did not report the refused file");
  check(await page.eval(`d328.answer("OK")`), "the box took no OK");
  await waitUntil(page, `document.querySelector('#file-list tr[data-name="too-big.bin"] .kept')?.textContent === "not stored"`);
  check(Buffer.compare(await download(page, browser, "too-big.bin"), fs.readFileSync(big)) === 0,
        "the downloaded file differs from the one given");
  // Deleting it leaves nothing refused.
  await clickInPanel(page, "too-big.bin", "button");
  check(await page.eval("d328.stored()") === true, "stored() after the refused file was deleted");
  fs.rmSync(dir, { recursive: true, force: true });
});

test("the files of the older page's store come over on the first start, states with no permissions too", async ({ page, url }) => {
  const dir = fs.mkdtempSync(path.join(require("os").tmpdir(), "d328-old-"));
  require("child_process").execFileSync(RUNNER, ["--save-state", "old.d328state", "1", "2", "3"], { cwd: dir, stdio: "ignore" });
  const state = fs.readFileSync(path.join(dir, "old.d328state"));
  const expected = runner(["--report", `menu:load-state=${path.join(dir, "old.d328state")}`]);
  // On a page of the same site without the machine: no storage of the new
  // kind, and the older page's store as its IDBFS folder left it.
  await page.navigate(`${url}/__blank.html`);
  await page.eval(`(async () => {
    const ask = (r) => new Promise((resolve, reject) => { r.onsuccess = () => resolve(r.result); r.onerror = () => reject(r.error);
                                                         r.onblocked = () => reject(new Error("blocked")); });
    await ask(indexedDB.deleteDatabase("d328-files"));
    for (const k of Object.keys(localStorage)) if (k.startsWith("d328-file:")) localStorage.removeItem(k);
    const open = indexedDB.open("/files", 21);
    open.onupgradeneeded = () => open.result.createObjectStore("FILE_DATA").createIndex("timestamp", "timestamp", { unique: false });
    const db = await ask(open);
    const tx = db.transaction("FILE_DATA", "readwrite");
    const store = tx.objectStore("FILE_DATA");
    const bytes = (b64) => Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    store.put({ timestamp: new Date(), mode: 0o40777 }, "/files");
    store.put({ timestamp: new Date(2026, 0, 2), mode: 0o100000, contents: bytes(${JSON.stringify(state.toString("base64"))}) },
              "/files/old.d328state");
    store.put({ timestamp: new Date(2026, 0, 3), mode: 0o100644, contents: bytes(btoa("notes\\n")) }, "/files/old-notes.txt");
    await new Promise((resolve, reject) => { tx.oncomplete = resolve; tx.onabort = () => reject(tx.error); });
    db.close();
    return true;
  })()`);
  await page.navigate(`${url}/?scale=1`);
  await page.eval("d328.ready");
  const listed = async () => JSON.stringify((await page.eval("d328.files()")).sort((x, y) => (x.name < y.name ? -1 : 1)));
  const files = await listed();
  check(files === JSON.stringify([{ name: "old-notes.txt", size: 6 }, { name: "old.d328state", size: state.length }]),
        `files after the first start: ${files}`);
  const mode = await page.eval(`FS.stat("/files/old.d328state").mode`);
  check((mode & 0o644) === 0o644, `the state's mode: ${mode.toString(8)}`);
  await menu(page, "File", MENU.loadState);
  await choose(page, "old.d328state");
  await waitUntil(page, `(async () => d328.box() !== null || (await d328.report()) === ${JSON.stringify(expected)})()`);
  check(await page.eval("d328.box()") === null, `loading the old state: ${JSON.stringify(await page.eval("d328.box()"))}`);
  // The files are in the new storage; the older store is gone.
  check(await page.eval("d328.stored()"), "not stored");
  await page.reload();
  await page.eval("d328.ready");
  check(await listed() === files, `the files after a reload: ${await listed()}`);
  check(Buffer.compare(await pageFile(page, "old.d328state"), state) === 0, "the state's bytes after a reload");
  const left = await page.eval(`indexedDB.databases().then((list) => list.map((d) => d.name))`);
  check(!left.includes("/files"), `databases: ${JSON.stringify(left)}`);
  fs.rmSync(dir, { recursive: true, force: true });
});

// ---- the machine's thread: boxes where the window's come, settling -------

// Presses the tokens with d328.press, answering every box that comes with
// the next of `answers` (taken from the array, as the runner's --answers);
// returns the boxes as the runner's log lines.
async function pressAnswering(page, tokens, answers) {
  const seen = [];
  for (const token of tokens) {
    await page.eval(`d328.press(${JSON.stringify(token)})`);
    for (let box; (box = await page.eval("d328.box()"));) {
      const label = answers.shift();
      check(label, `a box the runner did not answer: ${JSON.stringify(box)}`);
      seen.push(boxLine(box, label.toLowerCase()));
      check(await page.eval(`d328.answer(${JSON.stringify(label)})`), `the box took no ${label}`);
      await page.eval("d328.settled()");
    }
  }
  return seen;
}

// The runner with the same tokens and answers: its report and its box lines.
function runnerRun(dir, args) {
  const r = require("child_process").spawnSync(RUNNER, ["--report", ...args], { cwd: dir, encoding: "utf8" });
  return { report: r.stdout, boxes: r.stderr.split("\n").filter((l) => l.startsWith("box: ")) };
}

// A tape assembled from `source` into the page's storage and the cassette drive.
async function openAssembled(page, dir, name, source) {
  fs.writeFileSync(path.join(dir, `${name}.s`), source);
  execFileSync(path.join(nativeBuild, "d328-asm"), [path.join(dir, `${name}.s`), "-o", path.join(dir, `${name}.txt`)]);
  await upload(page, path.join(dir, `${name}.txt`));
  await menu(page, "File", MENU.openTape);
  await choose(page, `${name}.txt`);
  await page.eval("d328.settled()");
  return path.join(dir, `${name}.txt`);
}

// ONSEGM with R10 = FEEC shows page 14 twice (P1 = P2); the MOVBR of 24577
// bytes to 4096 then writes across four pages and asks first.
const FOUR_PAGES = `
        MOV #0xFE,S4
        MOV #0xEC,S5
        ONSEGM
        MOV #0x10,S2
        MOV #0,S3
        MOV #0x60,S8
        MOV #0x01,S9
        MOVBR
        DIG 7
        END
`;

for (const answer of ["Yes", "No"]) {
  test(`the four-pages question answered ${answer} ends as in the runner`, async ({ page, url }) => {
    await page.navigate(`${url}/?scale=1`);
    await page.eval("d328.ready");
    const dir = fs.mkdtempSync(path.join(require("os").tmpdir(), "d328-four-"));
    const tape = await openAssembled(page, dir, "four", FOUR_PAGES);
    const seen = await pressAnswering(page, ["L", "S"], [answer]);
    check(await page.eval("d328.box()") === null, `a box is left: ${JSON.stringify(await page.eval("d328.box()"))}`);
    const expected = runnerRun(dir, [`menu:open-tape=${tape}`, "L", "S", "--answers", answer[0].toLowerCase()]);
    // Yes stops after MOVBR with X = 0; No runs on to END (X = 7); neither
    // shows another box or lights a lamp.
    check(/^x=0 (000000000000 0 00|700000000000 0 01)$/m.test(expected.report), `runner:\n${expected.report}`);
    check(JSON.stringify(seen) === JSON.stringify(expected.boxes), `page:\n${seen.join("\n")}\nrunner:\n${expected.boxes.join("\n")}`);
    const report = await page.eval("d328.report()");
    check(report === expected.report, `report differs from the runner's:\n${report}\n---\n${expected.report}`);
    fs.rmSync(dir, { recursive: true, force: true });
  });
}

// The questions redraw the picture after their box, while the program still
// runs: as in the window, that frame leaves the indicator lines blank, and
// the stop chosen in the question writes nothing on them. The runner draws
// no frames and keeps what DIG 1 and the OP record wrote.
test("the OP question answered Yes, then No: the runner's boxes and machine, the window's lines", async ({ page, url }) => {
  await page.navigate(`${url}/?scale=1`);
  await page.eval("d328.ready");
  // OP detection on; the program INV, DIG 1, DIG 2, END keyed in and run.
  const tokens = ["menu:display", "F1", "O", "F1", "menu:machine", "V", "0", "6", "1", "5", "Enter", "0", "7", "0", "1",
                  "Enter", "0", "7", "0", "2", "Enter", "0", "5", "1", "2", "Enter", "R", "C", "S"];
  const menus = { "menu:display": MENU.display, "menu:machine": MENU.machine };
  const answers = ["Yes", "Yes", "No"];
  const seen = [];
  for (const token of tokens) {
    if (!menus[token]) {
      seen.push(...await pressAnswering(page, [token], answers));
      continue;
    }
    await menu(page, "View", menus[token]);
    await page.eval("d328.settled()");
  }
  const dir = fs.mkdtempSync(path.join(require("os").tmpdir(), "d328-op-"));
  const expected = runnerRun(dir, [...tokens, "--answers", "y,y,n"]);
  check(JSON.stringify(seen) === JSON.stringify(expected.boxes), `page:\n${seen.join("\n")}\nrunner:\n${expected.boxes.join("\n")}`);
  const report = await page.eval("d328.report()");
  const blank = `line1=${Array(16).fill(23)}\nline2=${Array(16).fill(23)}`;
  check(indicatorLines(report) === blank, `indicator lines:\n${indicatorLines(report)}`);
  const rest = (r) => r.split("\n").filter((l) => !/^line[12]=/.test(l)).join("\n");
  check(rest(report) === rest(expected.report), `report differs from the runner's:\n${report}\n---\n${expected.report}`);
  fs.rmSync(dir, { recursive: true, force: true });
});

test("press('M') after F1 in the Display view resolves with its box waiting", async ({ page, url }) => {
  await page.navigate(`${url}/?scale=1`);
  await page.eval("d328.ready");
  await menu(page, "View", MENU.display);
  await page.eval("d328.press('F1')");
  // The box comes after the memory-mode key's blank frame.
  const box = await page.eval("(async () => { await d328.press('M'); return d328.box(); })()");
  const expected = runnerBoxes(["menu:display", "F1", "M", "--answers", "n"]);
  check(box !== null, "no box waits when press('M') resolves");
  check(boxLine(box, "no") === expected[0], `box ${JSON.stringify(box)}\nrunner: ${expected[0]}`);
  check(await page.eval("d328.answer('No')"), "the box took no No");
  // settled() right after the answer waits for the machine, not for a timer.
  check(await page.eval("d328.settled().then(() => d328.box())") === null, "a box is left after No");
});

test("press() of a key that starts a program waiting for a terminal key resolves once it waits", async ({ page, url }) => {
  await page.navigate(`${url}/?scale=1`);
  await page.eval("d328.ready");
  const tape = path.join(nativeBuild, "examples/conversation.txt");
  await upload(page, tape);
  await menu(page, "File", MENU.openTape);
  await choose(page, "conversation.txt");
  await menu(page, "View", MENU.display);
  await page.eval("d328.press('F5')");
  await menu(page, "View", MENU.machine);
  await page.eval("d328.press('L')");
  // A settle, not the timeout given here, ends the press.
  await page.eval("d328.press('S', 600000)");
  const report = await page.eval("d328.report()");
  const expected = runner(["--report", `menu:open-tape=${tape}`, "menu:display", "F5", "menu:machine", "L", "S"]);
  const withoutSteps = (r) => r.replace(/ steps=\d+/, "");
  check(/running=1/.test(expected), `the runner's program does not wait:\n${expected}`);
  check(withoutSteps(report) === withoutSteps(expected), `report differs from the runner's:\n${report}\n---\n${expected}`);
});

for (const scale of [1, 2]) {
  test(`the idle Display view at device scale ${scale} redraws only what changed, in patches`, async ({ page, url, browser, results }) => {
    await page.send("Emulation.setDeviceMetricsOverride", { width: 1000, height: 900, deviceScaleFactor: scale, mobile: false });
    try {
      await page.navigate(`${url}/?scale=1`);
      await page.eval("d328.ready");
      await menu(page, "View", MENU.display);
      await page.eval("d328.settled()");
      await waitUntil(page, "d328.frameStats().frames > 0");
      const before = await page.eval("d328.frameStats()");
      const cpu0 = browser.cpuSeconds();
      const blinks = 10;
      await waitUntil(page, `d328.frameStats().frames >= ${before.frames + blinks}`);
      const after = await page.eval("d328.frameStats()");
      const cpu = browser.cpuSeconds() - cpu0;
      const frames = after.frames - before.frames;
      const canvas = PICTURE.width * PICTURE.height * scale * scale;
      const share = (after.pixels - before.pixels) / frames / canvas;
      results.push(`idle Display view, device scale ${scale}: ${frames} frames, ${(100 * share).toFixed(2)} % of the ` +
                   `picture each, ${(1000 * cpu / frames).toFixed(1)} ms of the browser's CPU a frame`);
      // A blink draws the cursor's cell, the clock its digits once a second,
      // both in patches over the WebGL canvas, which is not drawn at all.
      check(after.whole === before.whole, `${after.whole - before.whole} of ${frames} frames drew the whole picture`);
      check(share < 0.03, `a frame drew ${(100 * share).toFixed(2)} % of the picture on average`);
      check(after.canvas === before.canvas, `${after.canvas - before.canvas} of ${frames} frames drew into the WebGL canvas`);
      // A patch shows what the WebGL canvas shows there once the same frame is
      // drawn into it (whole, at once, in the same turn of the page).
      await waitUntil(page, `[...document.querySelectorAll("canvas.patch")].some((c) => c.style.visibility === "visible")`);
      const patch = await page.eval(`(() => {
        const patch = [...document.querySelectorAll("canvas.patch")].find((c) => c.style.visibility === "visible");
        const x = Number(patch.dataset.x), y = Number(patch.dataset.y), w = patch.width, h = patch.height;
        const shown = patch.getContext("2d").getImageData(0, 0, w, h).data;
        Module._d328_redraw();
        const c = new OffscreenCanvas(w, h).getContext("2d");
        c.drawImage(document.getElementById("screen"), x, y, w, h, 0, 0, w, h);
        const drawn = c.getImageData(0, 0, w, h).data;
        let far = 0, lit = 0;
        for (let i = 0; i < drawn.length; i += 4) {
          if (Math.max(Math.abs(shown[i] - drawn[i]), Math.abs(shown[i + 1] - drawn[i + 1]),
                       Math.abs(shown[i + 2] - drawn[i + 2])) > 8) ++far;
          if (drawn[i + 1] > 100) ++lit;
        }
        return { far: far / (w * h), lit: lit / (w * h), hidden: patch.style.visibility === "hidden" };
      })()`);
      results.push(`device scale ${scale}: a patch's pixels differing from the canvas's: ${(100 * patch.far).toFixed(1)} %`);
      check(patch.lit > 0.02, "the patch's rectangle shows nothing");
      // The edges of the cursor's bar, squeezed from its glyph, are sampled a
      // little apart: at most a row of the patch.
      check(patch.far < 0.05, `${(100 * patch.far).toFixed(1)} % of the patch's pixels differ from the canvas's`);
      check(patch.hidden, "the patch still shows after the canvas was drawn whole");
    } finally {
      await page.send("Emulation.setDeviceMetricsOverride", { width: 1000, height: 900, deviceScaleFactor: 1, mobile: false });
    }
  });
}

test("a lost WebGL context comes back with the picture", async ({ page, url }) => {
  await page.navigate(`${url}/?scale=1`);
  await page.eval("d328.ready");
  await page.eval("d328.settled()");
  // The canvas's pixels as a 2D canvas reads them.
  const pixels = `(() => { const c = new OffscreenCanvas(${PICTURE.width}, ${PICTURE.height}).getContext("2d");
    c.drawImage(document.getElementById("screen"), 0, 0, ${PICTURE.width}, ${PICTURE.height}); return c.getImageData(0, 0, ${PICTURE.width}, ${PICTURE.height}).data; })()`;
  const share = await page.eval(`(async () => {
    const canvas = document.getElementById("screen");
    const before = ${pixels};
    const gl = canvas.getContext("webgl");
    const lose = gl.getExtension("WEBGL_lose_context");
    const event = (name) => new Promise((resolve) => canvas.addEventListener(name, resolve, { once: true }));
    const lost = event("webglcontextlost");
    lose.loseContext();
    await lost;
    // Restoring is allowed once the event's dispatch is over (its handlers may prevent the default).
    await new Promise((resolve) => setTimeout(resolve, 0));
    const restored = event("webglcontextrestored");
    lose.restoreContext();
    await restored;
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    const after = ${pixels};
    let differing = 0, lit = 0;
    for (let i = 0; i < before.length; i += 4) {
      if (Math.max(Math.abs(before[i] - after[i]), Math.abs(before[i + 1] - after[i + 1]),
                   Math.abs(before[i + 2] - after[i + 2])) > 8) ++differing;
      if (after[i] + after[i + 1] + after[i + 2] > 60) ++lit;
    }
    return [differing / (before.length / 4), lit / (before.length / 4)];
  })()`);
  check(share[1] > 0.2, `the canvas is dark after the context came back (${(100 * share[1]).toFixed(1)} % lit)`);
  // The clock may have moved on meanwhile: a few digits differ at most.
  check(share[0] < 0.02, `${(100 * share[0]).toFixed(2)} % of the pixels differ from the picture before`);
  await page.eval("d328.press('7')");
  check(/^x=0 700000000000 0 01$/m.test(await page.eval("d328.report()")), "the machine takes keys after the context came back");
});

// ---- phones, density, width, the browser's keys ---------------------------

// A tap with a finger at the middle of the first element of the selectors
// that names one, scrolled into view as a finger would.
async function tap(page, ...selectors) {
  const box = await page.eval(`((selectors) => { const e = selectors.map((s) => document.querySelector(s)).find((x) => x);
    if (!e) return null; e.scrollIntoView({ block: "nearest", inline: "nearest" });
    const r = e.getBoundingClientRect();
    const x0 = Math.max(r.left, 0), x1 = Math.min(r.right, innerWidth), y0 = Math.max(r.top, 0), y1 = Math.min(r.bottom, innerHeight);
    return [(x0 + x1) / 2, (y0 + y1) / 2]; })(${JSON.stringify(selectors)})`);
  check(box, `nothing to tap at ${selectors}`);
  await page.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: box[0], y: box[1] }] });
  await page.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// Taps the keypad's (else the strip's) key of a token, then waits until the machine settled.
async function tapKeys(page, tokens) {
  for (const token of tokens) {
    await tap(page, `#keypad button[data-token="${token}"]`, `#touch button[data-token="${token}"]`);
    await page.eval("d328.settled()");
  }
}

async function asPhone(page, body) {
  await page.send("Emulation.setDeviceMetricsOverride", { width: 390, height: 844, deviceScaleFactor: 1, mobile: true });
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 1 });
  try {
    await body();
  } finally {
    await page.send("Emulation.setTouchEmulationEnabled", { enabled: false });
    await page.send("Emulation.setDeviceMetricsOverride", { width: 1000, height: 900, deviceScaleFactor: 1, mobile: false });
  }
}

// The visible tap targets narrower or lower than 40 CSS pixels.
const SMALL_TARGETS = `[...document.querySelectorAll("button, a[href], input:not([type=file]):not(#type-field), label.upload, select")]
  .map((e) => [e, e.getBoundingClientRect()]).filter(([e, r]) => r.width > 0 && r.height > 0 && getComputedStyle(e).visibility !== "hidden")
  .filter(([e, r]) => r.width < 40 || r.height < 40).map(([e, r]) => (e.id || e.dataset.token || e.textContent.trim()) + " " + Math.round(r.width) + "x" + Math.round(r.height))`;

test("a phone: EDIT by a tap, a program keyed in by taps, one direct code through the CODE latch, run", async ({ page, url }) => {
  await asPhone(page, async () => {
    await page.navigate(url);
    check(await page.eval("d328.ready"), "the machine did not start");
    const small = await page.eval(SMALL_TARGETS);
    check(small.length === 0, `tap targets under 40 x 40: ${small.join(", ")}`);
    // EDIT, then DIG 7 and END stored by STORE; WORK; CODE 0 7 0 5 (DIG 5) by
    // the latch, CODE again; START runs the program.
    const program = ["V", "0", "7", "0", "7", "Enter", "0", "5", "1", "2", "Enter", "R"];
    await tapKeys(page, program);
    await tapKeys(page, ["Ctrl"]);
    check(await page.eval(`document.querySelector('#keypad button[data-token="Ctrl"]').classList.contains("lit")`),
          "the CODE latch is not lit");
    await tapKeys(page, ["0", "7", "0", "5", "Ctrl", "C", "S"]);
    check(!await page.eval(`document.querySelector('#keypad button[data-token="Ctrl"]').classList.contains("lit")`),
          "the CODE latch is still lit");
    const expected = runner(["--report", ...program, "Ctrl+0", "Ctrl+7", "Ctrl+0", "Ctrl+5", "C", "S"]);
    check(await page.eval("d328.report()") === expected, `report differs from the runner's:\n${await page.eval("d328.report()")}\n---\n${expected}`);
    // Esc from the strip asks for the reset; No keeps the machine.
    await tap(page, `#key-strip button[data-token="Esc"]`);
    await waitUntil(page, "d328.box() !== null");
    check((await page.eval("d328.box()")).caption === " You are sure? ", "Esc gave no reset question");
    await tap(page, "#box-buttons button:last-child");
    await page.eval("d328.settled()");
    check(await page.eval("d328.report()") === expected, "No to the reset changed the machine");
  });
});

test("a phone: the conversation example answered with a Cyrillic name through the text field; Help fits", async ({ page, url }) => {
  await asPhone(page, async () => {
    await page.navigate(url);
    await page.eval("d328.ready");
    const view = async (id) => {
      await tap(page, "#menubar .menu:nth-child(2) .menu-title");
      await tap(page, `#menubar [data-id="${id}"]`);
      await page.eval("d328.settled()");
    };
    await view(MENU.display);
    await tapKeys(page, ["F5"]);
    await view(MENU.machine);
    await tap(page, "#menubar .menu:nth-child(3) .menu-title");
    await tap(page, `#examples button[data-name="conversation"]`);
    await waitUntil(page, `!document.querySelector('[data-id="${MENU.closeTape}"]').disabled`);
    await tapKeys(page, ["L", "S"]);
    await view(MENU.display);
    // A tap on the picture in the Display view gives the text field the focus.
    await tap(page, "#screen");
    check(await page.eval("document.activeElement.id") === "type-field", "the text field has no focus");
    await page.typeText("ИВАН");
    await waitUntil(page, `d328.report().then((r) => r.includes("ПРИВЕТ, ИВАН!"))`);
    const screen = runner(["menu:display", "F5", "menu:machine", `menu:open-tape=${path.join(nativeBuild, "examples/conversation.txt")}`,
                           "L", "S", "menu:display", "type:ИВАН"]);
    check(screen.includes("ПРИВЕТ, ИВАН!"), `the runner's screen:\n${screen}`);
    const shown = await page.eval("d328.report()");
    check(shown.startsWith(screen), `the page's screen differs from the runner's:\n${shown}\n---\n${screen}`);
    // Help > Keys stands within the screen.
    await tap(page, "#menubar .menu:nth-child(4) .menu-title");
    await tap(page, "#help-keys");
    await waitUntil(page, "d328.box() !== null");
    const r = await page.eval(`(() => { const r = document.getElementById("box").getBoundingClientRect();
      return [r.left, r.top, r.right, r.bottom, document.documentElement.clientWidth, document.documentElement.clientHeight]; })()`);
    check(r[0] >= 0 && r[1] >= 0 && r[2] <= r[4] && r[3] <= r[5], `Help stands at ${r.slice(0, 4)} of ${r[4]} x ${r[5]}`);
    await tap(page, "#box-buttons button");
  });
});

// Records the size of every picture handed to WebGL, before the page's own script runs.
const RECORD_TEXTURES = `(() => {
  window.__textureSizes = [];
  for (const proto of [WebGLRenderingContext.prototype, window.WebGL2RenderingContext && WebGL2RenderingContext.prototype])
    if (proto) {
      const upload = proto.texImage2D;
      proto.texImage2D = function (...args) {
        const source = args[args.length - 1];
        if (source && source.width) window.__textureSizes.push([source.width, source.height]);
        return upload.apply(this, args);
      };
    }
})();`;

// The canvas columns of a band (logical x0..x1, y0..y1 of 840 x 620) whose
// mean brightness stands more than `by` levels above both neighbours: a seam.
function lighterColumns(page, x0, x1, y0, y1, by) {
  return page.eval(`((x0, x1, y0, y1, by) => {
    const c = document.getElementById("screen"), sx = c.width / ${PICTURE.logicalWidth}, sy = c.height / ${PICTURE.logicalHeight};
    const px0 = Math.floor(x0 * sx), w = Math.ceil(x1 * sx) - px0, py0 = Math.floor(y0 * sy), h = Math.ceil(y1 * sy) - py0;
    const g = new OffscreenCanvas(c.width, c.height).getContext("2d");
    g.drawImage(c, 0, 0);
    const d = g.getImageData(px0, py0, w, h).data, mean = [];
    for (let x = 0; x < w; ++x) {
      let s = 0;
      for (let y = 0; y < h; ++y) { const i = 4 * (y * w + x); s += d[i] + d[i + 1] + d[i + 2]; }
      mean.push(s / (3 * h));
    }
    const out = [];
    for (let x = 1; x + 1 < w; ++x) if (mean[x] > mean[x - 1] + by && mean[x] > mean[x + 1] + by) out.push(px0 + x);
    return out;
  })(${x0}, ${x1}, ${y0}, ${y1}, ${by})`);
}

// The share of the canvas's pixels in a logical rectangle that differ by more
// than 16 levels from the six tiles of the set `scale` drawn as the frame
// geometry places them (the keyboard of the front panel: tiles only).
function tileDifference(page, scale, x0, y0, x1, y1) {
  return page.eval(`(async (scale, x0, y0, x1, y1) => {
    const names = ["0_0_detriha", "256_0_detriha", "512_0_detriha", "0_256_detriha", "256_256_detriha", "512_256_detriha"];
    const geometry = [[0, 256.2, 0, 256.2, 0, 0.999, 1, 0.001], [256, 512.1, 0, 256.2, 0, 1, 1, 0.001],
                      [512, 768, 0, 256.2, 0.02, 1, 1, 0.001], [0, 256, 256, 512, 0, 0.999, 0.998, 0],
                      [255.8, 512.1, 256, 512, 0.001, 1, 0.998, 0], [511.9, 768, 256, 512, 0.02, 1, 0.998, 0]];
    const c = document.getElementById("screen"), sx = c.width / ${PICTURE.logicalWidth}, sy = c.height / ${PICTURE.logicalHeight};
    const ref = new OffscreenCanvas(c.width, c.height).getContext("2d");
    ref.imageSmoothingEnabled = true;
    ref.imageSmoothingQuality = "low";
    for (let i = 0; i < 6; ++i) {
      const img = new Image();
      img.src = (scale === 1 ? "bmp/" : "bmp/" + scale + "x/") + names[i] + ".png";
      await img.decode();
      const [gx0, gx1, gy0, gy1, s0, s1, tTop, tBottom] = geometry[i], n = img.width;
      ref.drawImage(img, s0 * n, (1 - tTop) * n, (s1 - s0) * n, (tTop - tBottom) * n,
                    (40 + gx0) * sx, (40 + gy0) * sy, (gx1 - gx0) * sx, (gy1 - gy0) * sy);
    }
    const shown = new OffscreenCanvas(c.width, c.height).getContext("2d");
    shown.drawImage(c, 0, 0);
    const px0 = Math.round(x0 * sx), py0 = Math.round(y0 * sy), w = Math.round((x1 - x0) * sx), h = Math.round((y1 - y0) * sy);
    const a = ref.getImageData(px0, py0, w, h).data, b = shown.getImageData(px0, py0, w, h).data;
    let differing = 0;
    for (let i = 0; i < a.length; i += 4)
      if (Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2])) > 16) ++differing;
    return differing / (w * h);
  })(${scale}, ${x0}, ${y0}, ${x1}, ${y1})`);
}

test("at device scale 2 the page takes the 2x pictures, draws them as they are, and shows no seam", async ({ page, url, results }) => {
  const { identifier } = await page.send("Page.addScriptToEvaluateOnNewDocument", { source: RECORD_TEXTURES });
  await page.send("Emulation.setDeviceMetricsOverride", { width: 1000, height: 900, deviceScaleFactor: 2, mobile: false });
  try {
    await page.navigate(`${url}/?scale=1`);
    check(await page.eval("d328.ready"), "the machine did not start");
    await page.eval("d328.settled()");
    const sizes = await page.eval("window.__textureSizes");
    check(sizes.length >= 23 && sizes.every(([w, h]) => w === 512 && h === 512), `textures of ${JSON.stringify(sizes)}`);
    // The keyboard of the panel: the 2x tiles as they are, the 1x tiles magnified are not.
    const fine = await tileDifference(page, 2, 236, 282, 800, 540);
    const coarse = await tileDifference(page, 1, 236, 282, 800, 540);
    results.push(`device scale 2: pixels of the panel's keyboard apart from the 2x tiles ${(100 * fine).toFixed(2)} %, from the 1x tiles ${(100 * coarse).toFixed(2)} %`);
    check(fine < 0.02 && coarse > 2 * fine, `the canvas stands ${fine} apart from the 2x tiles, ${coarse} from the 1x tiles`);
    // At the fitted scale of a 1280 x 800 screen (2188 pixels wide) no column of
    // the plain glass between the indicator lines (the border of the first two
    // tiles at x = 296) nor of the terminal keyboard's body between its plates
    // (the border at x = 552) is lighter than its neighbours.
    await page.send("Emulation.setDeviceMetricsOverride", { width: 1280, height: 800, deviceScaleFactor: 2, mobile: false });
    await page.navigate(url);
    await page.eval("d328.ready");
    await page.eval("d328.settled()");
    // A scale of no whole number of pixels a unit, where a seam would show.
    const pixels = await page.eval("document.getElementById('screen').width");
    check(pixels % PICTURE.width !== 0, `the canvas is ${pixels} pixels wide`);
    results.push(`seam scan at ${(pixels / PICTURE.width).toFixed(3)} pixels a unit`);
    const glass = await lighterColumns(page, 280, 312, 137, 163, 2);
    check(glass.length === 0, `seams in the glass at canvas columns ${glass}`);
    // The terminal's keyboard picture (View > Display, F1).
    await page.click("#menubar .menu:nth-child(2) .menu-title");
    await page.click(`#menubar [data-id="${MENU.display}"]`);
    await page.eval("d328.press('F1')");
    const body = await lighterColumns(page, 546, 566, 60, 160, 2);
    check(body.length === 0, `seams in the keyboard's body at canvas columns ${body}`);
  } finally {
    await page.send("Page.removeScriptToEvaluateOnNewDocument", { identifier });
    await page.send("Emulation.setDeviceMetricsOverride", { width: 1000, height: 900, deviceScaleFactor: 1, mobile: false });
  }
});

test("with the picture focused the browser keeps F11, F12, Ctrl+R and Ctrl+F; Ctrl+0 and the digits go to the machine", async ({ page, url }) => {
  await page.navigate(`${url}/?scale=1`);
  await page.eval("d328.ready");
  await page.eval(`window.__keys = []; window.addEventListener("keydown", (e) => __keys.push([e.code, e.ctrlKey, e.defaultPrevented]));
    document.getElementById("screen").focus(); document.activeElement.id`);
  const CTRL = 2;
  const press = async (code, key, keyCode, modifiers) => {
    if (modifiers & CTRL) await page.keyDown("ControlLeft", "Control", 17, CTRL);
    await page.key(code, key, keyCode, modifiers);
    if (modifiers & CTRL) await page.keyUp("ControlLeft", "Control", 17, 0);
    await page.eval("d328.settled()");
  };
  for (const [code, key, keyCode, modifiers] of [["F11", "F11", 122, 0], ["F12", "F12", 123, 0], ["KeyR", "r", 82, CTRL],
                                                 ["KeyF", "f", 70, CTRL], ["PageDown", "PageDown", 34, 0]])
    await press(code, key, keyCode, modifiers);
  const left = await page.eval("__keys.filter(([code]) => code !== 'ControlLeft')");
  check(left.length === 5 && left.every(([, , prevented]) => !prevented), `the page took ${JSON.stringify(left)}`);
  const untouched = runner(["--report"]);
  check(await page.eval("d328.report()") === untouched, "a key left to the browser reached the machine");
  // Ctrl+0 7 0 5: the direct code DIG 5; then the digit 3.
  await page.keyDown("ControlLeft", "Control", 17, CTRL);
  for (const d of "0705") await page.key(`Digit${d}`, d, 48 + Number(d), CTRL);
  await page.keyUp("ControlLeft", "Control", 17, 0);
  await page.key("Digit3", "3", 51, 0);
  await page.eval("d328.settled()");
  const taken = await page.eval("__keys.filter(([code]) => /^Digit/.test(code))");
  check(taken.length === 5 && taken.every(([, , prevented]) => prevented), `the page left ${JSON.stringify(taken)} to the browser`);
  const expected = runner(["--report", "Ctrl+0", "Ctrl+7", "Ctrl+0", "Ctrl+5", "3"]);
  check(await page.eval("d328.report()") === expected, `report differs from the runner's:
${await page.eval("d328.report()")}
---
${expected}`);
});

test("a state saved on the page names its files, and with its tape in one folder loads in d328-run --load-state", async ({ page, url, browser }) => {
  await page.navigate(`${url}/?scale=1`);
  await page.eval("d328.ready");
  await page.click("#menubar .menu:nth-child(3) .menu-title");
  await page.eval(`[...document.querySelectorAll("#examples button")].find((b) => b.dataset.name === "factorial").click()`);
  await waitUntil(page, `!document.querySelector('[data-id="${MENU.closeTape}"]').disabled`);
  const title = await page.eval("document.querySelector('title').textContent");
  check(title === " D3-28-tresmo 1.2   [factorial.txt]", `the title is ${JSON.stringify(title)}`);
  await pressKeys(page, ["L"]);
  await menu(page, "File", MENU.saveState);
  await waitUntil(page, "d328.box() !== null");
  check(await page.eval("d328.answer('visit.d328state')"), "the save chooser took no name");
  await waitUntil(page, "d328.box() !== null && d328.box().caption === ' Save state '");
  const saved = (await page.eval("d328.box()")).text;
  check(saved === " State saved to visit.d328state ", `the box says ${JSON.stringify(saved)}`);
  await page.eval("d328.answer('OK')");
  const folder = fs.mkdtempSync(path.join(require("os").tmpdir(), "d328-visit-"));
  for (const name of ["visit.d328state", "factorial.txt"]) {
    await waitUntil(page, `!!document.querySelector('#file-list tr[data-name="${name}"]')`);
    await page.click(`#file-list tr[data-name="${name}"] a`);
    const target = path.join(browser.downloads, name);
    const end = Date.now() + 20000;
    while (!fs.existsSync(target) && Date.now() < end) await new Promise((r) => setTimeout(r, 50));
    check(fs.existsSync(target), `no download of ${name}`);
    fs.copyFileSync(target, path.join(folder, name));
  }
  const report = runner(["--report", "--load-state", path.join(folder, "visit.d328state")]);
  check(/^tape=1 /m.test(report), `the runner loaded the state without its tape:
${report}`);
});

test("at 1280 x 800 the Files panel stands beside the picture; Esc closes Help as its button does", async ({ page, url }) => {
  await page.send("Emulation.setDeviceMetricsOverride", { width: 1280, height: 800, deviceScaleFactor: 1, mobile: false });
  try {
    await page.navigate(url);
    await page.eval("d328.ready");
    const [picture, files] = await page.eval(`["screen", "files"].map((id) => {
      const r = document.getElementById(id).getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; })`);
    check(files[0] >= picture[2] && files[1] < 800 && files[2] <= 1280, `picture ${picture}, Files panel ${files}`);
    await page.click("#menubar .menu:nth-child(4) .menu-title");
    await page.click("#help-keys");
    await waitForBox(page);
    await page.key("Escape", "Escape", 27);
    await page.eval("d328.settled()");
    check(await page.eval("d328.box()") === null, "Esc left Help open (or asked for the reset)");
    check(await page.eval("document.activeElement.id") === "screen", "the picture did not take the focus back");
  } finally {
    await page.send("Emulation.setDeviceMetricsOverride", { width: 1000, height: 900, deviceScaleFactor: 1, mobile: false });
  }
});

test("without the isolation headers the service worker isolates the page; without it the page says so", async ({ browser }) => {
  const server = await serve(webBuild, {}, { isolate: false });
  const plain = `http://127.0.0.1:${server.address().port}`;
  const page = await browser.newPage();
  try {
    // The first load installs the worker and loads the page again, isolated.
    const from = page.events.length;
    await page.navigate(`${plain}/?scale=1`);
    await page.waitFor("Page.loadEventFired", 30000, from, 2);
    check(await page.eval("window.crossOriginIsolated && d328.ready"),
          "the page did not start isolated through its service worker");
    check(await page.eval("document.getElementById('isolation-note').hidden"), "the note shows on an isolated page");
    // With service workers bypassed, the page stays unisolated and says so.
    await page.send("Network.enable");
    await page.send("Network.setBypassServiceWorker", { bypass: true });
    await page.navigate(`${plain}/?scale=1&again`);
    await waitUntil(page, "!document.getElementById('isolation-note').hidden");
    check(await page.eval("d328.ready") === false, "d328.ready is not false without isolation");
    check(/not cross-origin isolated/.test(await page.eval("document.getElementById('isolation-note').textContent")),
          "the note does not say what is missing");
  } finally {
    await page.send("Target.closeTarget", { targetId: page.targetId }).catch(() => {});
    server.close();
  }
});

// The runner's monitor after `tokens`: the answers of `lines`, one string each.
function runnerMonitor(lines, tokens) {
  const dir = fs.mkdtempSync(path.join(require("os").tmpdir(), "d328-mon-"));
  fs.writeFileSync(path.join(dir, "session.txt"), [...lines, "quit", ""].join("\n"));
  const out = runner(["--monitor-script", path.join(dir, "session.txt"), ...tokens]);
  return out.split(/^d328> .*\n/m).slice(1, lines.length + 1);
}

test("d328.monitor('registers') answers as the runner's monitor after the same keys", async ({ page, url }) => {
  await page.navigate(`${url}/?scale=1`);
  check(await page.eval("d328.ready"), "the machine did not start");
  const keys = ["1", "2", ".", "5", "Up", "4", "Shift+8"];
  for (const k of keys) await page.eval(`d328.press(${JSON.stringify(k)})`);
  const answer = await page.eval("d328.monitor('registers')");
  const [expected] = runnerMonitor(["registers"], keys);
  check(/^Y  0 500000000000 0 02$/m.test(answer), `Y is not 50:\n${answer}`);
  check(answer === expected, `got\n${answer}\nexpected\n${expected}`);
  // A refused command answers with the runner's error line.
  const wrong = await page.eval("d328.monitor('break 99999')");
  check(wrong === runnerMonitor(["break 99999"], [])[0], `break 99999 answered ${JSON.stringify(wrong)}`);
});

// The panel's disassembly rows as they stand.
const panelRows = "[...document.querySelectorAll('#debug-disassembly li')].map((li) => li.textContent)";

test("a breakpoint set by a click in the Debug panel stops Go there", async ({ page, url }) => {
  await page.navigate(`${url}/?scale=1`);
  await page.eval("d328.ready");
  await openExample(page, "factorial");
  await page.eval("d328.press('L')");
  await page.click("#menubar .menu:nth-child(5) .menu-title");
  await page.click("#debug-open");
  await waitUntil(page, `${panelRows}.some((t) => t.includes("00011 "))`);
  const row = await page.eval(`${panelRows}.findIndex((t) => / 00011 /.test(t))`);
  await page.click(`#debug-disassembly li:nth-child(${row + 1})`);
  await waitUntil(page, `document.querySelector('#debug-disassembly li:nth-child(${row + 1})').classList.contains("break")`);
  check(/d328> break 00011\nbreak at 00011 /.test(await page.eval("document.getElementById('debug-output').textContent")),
        "the click did not set the breakpoint through the command line");
  await page.click("#debug-buttons button:nth-child(5)");  // Go
  await waitUntil(page, `document.getElementById('debug-status').textContent.startsWith("stop: breakpoint at 00011 ")`);
  const rows = await page.eval(panelRows);
  check(rows.some((t) => /^\*> 00011 /.test(t)), `the line at PC is not the breakpoint's:\n${rows.join("\n")}`);
  const registers = await page.eval("d328.monitor('registers')");
  const tape = path.join(nativeBuild, "examples/factorial.txt");
  const [expected] = runnerMonitor(["break 11", "go", "registers"], [`menu:open-tape=${tape}`, "L"]).slice(2);
  check(registers === expected, `got\n${registers}\nexpected\n${expected}`);
  // The Step button goes one instruction on from the breakpoint.
  await page.click("#debug-buttons button:nth-child(1)");
  await waitUntil(page, `document.getElementById('debug-status').textContent.startsWith("stop: 1 step done at 00013 ")`);
});

test("the assembler's worker gives each call d328-asm's own result", async ({ page, url }) => {
  await page.navigate(`${url}/?scale=1`);
  await page.eval("d328.ready");
  const factorial = fs.readFileSync(path.join(sourceDir, "examples/factorial.s"), "utf8");
  const wrong = "        FOO X\n        END\n";
  // Two calls at once: each resolves with its own source's result.
  const [good, bad] = await page.eval(`(async () => {
    const { assemble } = await import("/assembler-client.js");
    return Promise.all([assemble(${JSON.stringify(factorial)}, "factorial.s"), assemble(${JSON.stringify(wrong)}, "wrong.s")]);
  })()`);
  const tape = fs.readFileSync(path.join(nativeBuild, "examples/factorial.txt"), "utf8");
  check(good.ok && good.tape === tape, `the factorial's tape is not d328-asm's: ${JSON.stringify(good).slice(0, 300)}`);
  const dir = fs.mkdtempSync(path.join(require("os").tmpdir(), "d328-asm-"));
  fs.writeFileSync(path.join(dir, "wrong.s"), wrong);
  const native = spawnSync(path.join(nativeBuild, "d328-asm"), ["wrong.s"], { cwd: dir, encoding: "utf8" });
  check(native.status === 1 && !bad.ok && bad.report === native.stderr && bad.messages.length === 1 &&
        bad.messages[0].text === native.stderr, `the wrong source's result: ${JSON.stringify(bad)}\nd328-asm: ${native.stderr}`);
});

async function main() {
  ({ MENU, PICTURE, PANEL_GRID } = await readConstants());
  // A page of the same site without the machine (and with no icon to fetch).
  const blank = path.join(fs.mkdtempSync(path.join(require("os").tmpdir(), "d328-blank-")), "blank.html");
  fs.writeFileSync(blank, '<!doctype html><link rel="icon" href="data:,"><title>blank</title>\n');
  const server = await serve(webBuild, { "/__desktop.png": path.join(sourceDir, "tests/gui/approved/panel-start.png"),
                                         "/__blank.html": blank });
  const url = `http://127.0.0.1:${server.address().port}`;
  await runCases(cases, { server, url });
}

main();
