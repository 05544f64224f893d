// Speed of the page in headless Chromium: the register loop tape from the
// Files panel's input, opened through File > Open, loaded with L and
// started with S, left running for a fixed time (instructions per second
// from the report's step count); the time from navigation to the first
// frame; the time the assembler's worker takes for a 2000-line source and
// the size of its files; a first visit's transfer with the editor open and
// the time from the last key to the editor's messages; the CPU share of the
// whole browser while the machine is stopped; the size of what the page
// transfers, and what the server sent on the first visit.
//   node web_speed.js WEB_BUILD TAPE [SECONDS]
// Prints one line per figure; bench/web_speed.sh puts d328-run beside it.
"use strict";

const fs = require("fs");
const path = require("path");
const { Browser, serve } = require("../tests/web/browser");
const { generatedSource } = require("../tests/web/generated_source");

const [webBuild, tape] = process.argv.slice(2, 4).map((p) => path.resolve(p));
const seconds = Number(process.argv[4] || 5);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function steps(report) {
  const m = /steps=(\d+)/.exec(report);
  return m ? Number(m[1]) : NaN;
}

// A stopped machine in each view, at device scale 1 and 2: the whole
// browser's CPU (all its processes) over ten seconds.
async function idleShares(page, browser, firstFrame, compositor) {
  const views = [["front panel", "document.querySelector('[data-menu=\"machine\"]').click()"],
                 ["Display", "document.querySelector('[data-menu=\"display\"]').click()"],
                 ["keyboard picture", "d328.press('F1')"]];
  for (const scale of [1, 2]) {
    await page.send("Emulation.setDeviceMetricsOverride", { width: 1000, height: 900, deviceScaleFactor: scale,
                                                             mobile: false });
    await firstFrame();
    for (const [view, show] of views) {
      await page.eval(show);
      await sleep(1000);
      const c0 = browser.cpuSeconds();
      await sleep(10000);
      const idle = (browser.cpuSeconds() - c0) / 10 * 100;
      console.log(`idle page (machine stopped), ${view}, device scale ${scale}${compositor}: ${idle.toFixed(1)} % ` +
                  "of a core (the whole browser)");
    }
  }
}

// The same in a browser whose compositor draws in software: headless, the
// default compositor draws through the software GPU (SwiftShader), whose pool
// of threads wakes for every changed frame of the page; a visitor's browser
// composites on its GPU. The software compositor's CPU time is the nearer
// figure for that, and still an upper bound.
async function idleSharesSoftwareCompositor(url) {
  const browser = new Browser(["--disable-gpu-compositing"]);
  try {
    const page = await browser.newPage();
    const firstFrame = async () => {
      await page.navigate(url);
      await page.eval("d328.ready");
    };
    await idleShares(page, browser, firstFrame, ", software compositor");
  } finally {
    await browser.close();
  }
}

// What a server that lets the browser keep its files (and answers a
// revalidation with 304) sends a browser just started on its first visit:
// up to the first frame, then once the page is kept for offline use.
async function firstVisitKeeping() {
  const server = await serve(webBuild, {}, { revalidate: true });
  const browser = new Browser();
  try {
    const page = await browser.newPage();
    await page.navigate(`http://127.0.0.1:${server.address().port}/?scale=1`);
    await page.eval("d328.ready");
    const sent = [server.sent];
    if (await page.eval("typeof d328.offline === 'function' && d328.offline()")) sent.push(server.sent);
    return sent;
  } finally {
    await browser.close();
    server.close();
  }
}

async function main() {
  const server = await serve(webBuild);
  const url = `http://127.0.0.1:${server.address().port}/?scale=1`;
  const browser = new Browser();
  try {
    const page = await browser.newPage();
    const firstFrame = async () => {
      await page.navigate(url);
      await page.eval("d328.ready");
      return page.eval("d328.firstFrameMs");
    };
    // The first page of a browser just started waits for the browser to
    // start its GPU process (over a second here with software rendering); a
    // visitor's browser is already running. That first frame, then the
    // median of five loads in the running browser with its cache off, so
    // that everything is transferred and compiled again.
    const fresh = await firstFrame();
    // The first visit's transfer: what the server sent up to the first frame,
    // then once the page keeps itself for offline use (where it does).
    const firstVisit = [server.sent];
    if (await page.eval("typeof d328.offline === 'function'")) {
      if (!(await page.eval("d328.offline()"))) throw new Error("the page did not keep itself for offline use");
      firstVisit.push(server.sent);
    }
    await page.send("Network.enable");
    await page.send("Network.setCacheDisabled", { cacheDisabled: true });
    const running = [];
    for (let i = 0; i < 5; ++i) running.push(await firstFrame());
    running.sort((a, b) => a - b);
    console.log(`first frame: ${running[2].toFixed(0)} ms after navigation (median of 5 loads in a running browser, ` +
                `cache off, ${running[0].toFixed(0)}-${running[4].toFixed(0)}); ` +
                `${fresh.toFixed(0)} ms for the first page of a browser just started`);

    // The assembler in its worker: the first call (the worker starts and
    // compiles its module), then the median of ten calls on a generated
    // 2000-line source, each timed in the page from the call to its result.
    const source = generatedSource(2000);
    const times = await page.eval(`(async () => {
      const { assemble } = await import("/assembler-client.js");
      const source = ${JSON.stringify(source)};
      const timed = async () => {
        const t0 = performance.now();
        const result = await assemble(source, "generated.s");
        if (!result.ok) throw new Error(result.report);
        return performance.now() - t0;
      };
      const first = await timed();
      const runs = [];
      for (let i = 0; i < 10; ++i) runs.push(await timed());
      return { first, runs: runs.sort((a, b) => a - b) };
    })()`);
    console.log(`assembler: a 2000-line source in ${times.runs[5].toFixed(1)} ms (median of 10 calls in the worker, ` +
                `from the page's call to its result; ${times.runs[0].toFixed(1)}-${times.runs[9].toFixed(1)}); ` +
                `the first call ${times.first.toFixed(0)} ms with the worker's start`);
    const sizes = ["d328-asm.wasm", "d328-asm.js", "assembler-worker.js", "assembler-client.js"]
      .map((f) => `${f} ${(fs.statSync(path.join(webBuild, f)).size / 1e3).toFixed(1)} kB`);
    console.log(`assembler files: ${sizes.join(", ")} (before compression)`);

    // A first visit with the editor open (an example's link, the cache off):
    // the bodies the server sent to the page and its workers (it compresses
    // nothing), each file once (with the cache off here, the machine's
    // thread fetches d328.js a second time; a browser's cache serves that),
    // the editor's own part apart.
    const from = server.bodies.length;
    await page.navigate(url.replace("?scale=1", "?example=factorial"));
    await page.eval("d328.linked.then(() => d328.workshop.assembled()).then(() => true)");
    const sent = [...new Map(server.bodies.slice(from)).entries()];
    const total = sent.reduce((sum, [, n]) => sum + n, 0);
    const editor = sent.filter(([f]) => /^\/(chunks\/|asm-words|examples\/.*\.s$)/.test(f)).reduce((sum, [, n]) => sum + n, 0);
    const assembler = sent.filter(([f]) => /^\/(d328-asm|assembler-)/.test(f)).reduce((sum, [, n]) => sum + n, 0);
    console.log(`first visit with the editor open: ${(total / 1e6).toFixed(2)} MB transferred (before compression; ` +
                `the editor's scripts and words ${(editor / 1e6).toFixed(2)} MB, the assembler ${(assembler / 1e6).toFixed(2)} MB)`);

    // The last key to the assembler's messages in the editor, on the
    // 2000-line source: a real key at its end, ten times; the median.
    await page.eval(`(async () => { const w = d328.workshop; w.load({ name: "generated", source: ${JSON.stringify(source)} });
      await w.assembled(); w.view.focus(); w.view.dispatch({ selection: { anchor: w.view.state.doc.length } }); })()`);
    const keyTimes = [];
    for (let i = 0; i < 10; ++i) {
      if (i % 2) await page.key("Backspace", "Backspace", 8);
      else await page.typeText(";");
      keyTimes.push(await page.eval("d328.workshop.assembled().then(() => d328.workshop.timing.shown - d328.workshop.timing.lastKey)"));
    }
    keyTimes.sort((a, b) => a - b);
    console.log(`editor: messages ${keyTimes[5].toFixed(0)} ms after the last key on the 2000-line source (median of 10, ` +
                `${keyTimes[0].toFixed(0)}-${keyTimes[9].toFixed(0)}; 100 ms of it the pause the editor waits for)`);

    await idleShares(page, browser, firstFrame, "");
    await page.send("Emulation.setDeviceMetricsOverride", { width: 1000, height: 900, deviceScaleFactor: 1, mobile: false });
    await firstFrame();

    await page.setFiles("#upload", [tape]);
    await page.eval(`(async () => { while (!d328.files().some((f) => f.name === ${JSON.stringify(path.basename(tape))}))
      await new Promise((r) => setTimeout(r, 20)); })()`);
    await page.click("#menubar .menu:nth-child(1) .menu-title");
    await page.click('[data-menu="openTape"]');
    await page.eval(`(async () => { while (!d328.box()) await new Promise((r) => setTimeout(r, 20));
      return d328.answer(${JSON.stringify(path.basename(tape))}); })()`);
    await page.eval("d328.press('L')");
    await page.eval("d328.press('S', 1)");
    await sleep(500);
    const s0 = steps(await page.eval("d328.report()"));
    const t0 = Date.now();
    const cpu0 = browser.cpuSeconds();
    await sleep(seconds * 1000);
    const s1 = steps(await page.eval("d328.report()"));
    const t1 = Date.now();
    const cpu1 = browser.cpuSeconds();
    const rate = (s1 - s0) / ((t1 - t0) / 1000) / 1e6;
    console.log(`page: ${rate.toFixed(1)} M instr/s`);
    // On a busy machine the wall clock rate follows the share of a core the
    // browser got; per second of its own CPU time the figure is steadier.
    console.log(`page per CPU second of the browser: ${((s1 - s0) / (cpu1 - cpu0) / 1e6).toFixed(1)} M instr`);

    let bytes = 0;
    for (const f of ["index.html", "page.js", "d328-page.css", "d328.js", "d328.worker.js",
                     "d328.wasm"])
      if (fs.existsSync(path.join(webBuild, f))) bytes += fs.statSync(path.join(webBuild, f)).size;
    for (const f of fs.readdirSync(path.join(webBuild, "bmp"))) bytes += fs.statSync(path.join(webBuild, "bmp", f)).size;
    console.log(`transfer size: ${(bytes / 1e6).toFixed(2)} MB (page, script, wasm, pictures; before compression)`);
    const visited = (sent) => `${(sent[0] / 1e6).toFixed(2)} MB up to the first frame` +
      (sent.length > 1 ? `, ${(sent[1] / 1e6).toFixed(2)} MB with the offline cache filled` : "");
    console.log(`first visit, sent by a server that lets nothing be stored: ${visited(firstVisit)} (before compression)`);
    console.log(`first visit, sent by a server that lets the browser keep files (ETags): ` +
                `${visited(await firstVisitKeeping())} (before compression)`);
  } finally {
    await browser.close();
  }
  try {
    await idleSharesSoftwareCompositor(url);
  } finally {
    server.close();
  }
}

main().catch((e) => {
  console.error(`web_speed: ${e.message}`);
  process.exit(1);
});
