// The page for offline use and installing, in the real headless Chromium:
// its manifest is one the browser takes, with its icons at the sizes named;
// a visited page keeps every file it fetched, and with the server stopped a
// reload loads and runs the factorial and opens Help; a new build's page comes on the next
// load, and its cache replaces the old one.
// Usage: node offline_test.js WEB_BUILD NATIVE_BUILD
// Exits 77 (skipped) when the page or the browser is not built/installed.
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { serve, stop, CHROMIUM } = require("./browser");
const { check, waitUntil, openExample, indicatorLines, runCases } = require("./page_support");

const [webBuild, nativeBuild] = process.argv.slice(2).map((p) => path.resolve(p));
if (!fs.existsSync(path.join(webBuild, "d328.wasm")) || !fs.existsSync(CHROMIUM)) {
  console.log(`skipped: no page in ${webBuild} or no ${CHROMIUM}`);
  process.exit(77);
}

// The build's list in its service worker: {version, files, sets}.
function buildList(workerText) {
  const m = /^const BUILD = (.*);$/m.exec(workerText);
  check(m, "the service worker holds no list of the build's files");
  return JSON.parse(m[1]);
}
const worker = fs.readFileSync(path.join(webBuild, "isolation-worker.js"), "utf8");
const list = buildList(worker);

// The page's caches of builds, by name.
const buildCaches = `caches.keys().then((k) => k.filter((n) => n.startsWith("d328-offline-")))`;

// The report of the runner after tokens.
function runner(args) {
  return execFileSync(path.join(nativeBuild, "d328-run"), args,
                      { cwd: fs.mkdtempSync(path.join(os.tmpdir(), "d328-run-")), encoding: "utf8" });
}

// A tab of its own on a server of its own (an origin, so a service worker,
// of its own); both go at the end.
async function onOwnServer(browser, extra, body) {
  const server = await serve(webBuild, extra);
  const url = `http://127.0.0.1:${server.address().port}`;
  const page = await browser.newPage();
  try {
    await body(page, url, server);
    return page.problems;
  } finally {
    await page.send("Target.closeTarget", { targetId: page.targetId }).catch(() => {});
    if (server.listening) await stop(server);
  }
}

const cases = [];
const test = (name, body) => cases.push({ name, body });

test("the manifest is one the browser installs, its icons have the sizes named, the favicon is the page's icon",
     async ({ page, url }) => {
  await page.navigate(`${url}/?scale=1`);
  check(await page.eval("d328.ready"), "the machine did not start");
  const { url: manifestUrl, errors, data } = await page.send("Page.getAppManifest");
  check(manifestUrl === `${url}/manifest.json`, `the page names the manifest ${manifestUrl}`);
  check(errors.length === 0, `manifest errors: ${JSON.stringify(errors)}`);
  const manifest = JSON.parse(data);
  check(manifest.name === "D3-28 desk computer" && manifest.short_name === "D3-28", `names ${manifest.name}, ${manifest.short_name}`);
  check(manifest.start_url === "./" && manifest.display === "standalone", `start ${manifest.start_url}, ${manifest.display}`);
  check(/^#[0-9a-f]{6}$/.test(manifest.theme_color) && /^#[0-9a-f]{6}$/.test(manifest.background_color), "colours");
  const { installabilityErrors } = await page.send("Page.getInstallabilityErrors");
  check(installabilityErrors.length === 0, `not installable: ${JSON.stringify(installabilityErrors)}`);
  // Each icon as the page gets it: a PNG of the size it names.
  const icons = [...manifest.icons, { src: await page.eval("document.querySelector('link[rel=icon]').getAttribute('href')"),
                                      sizes: "32x32", purpose: "favicon" }];
  for (const icon of icons) {
    const size = await page.eval(`fetch(${JSON.stringify(icon.src)}).then((r) => r.ok ? r.blob() : null)
      .then((b) => b && b.type === "image/png" ? createImageBitmap(b) : null).then((i) => i && i.width + "x" + i.height)`);
    check(size === icon.sizes, `${icon.src} is ${size}, the manifest says ${icon.sizes}`);
  }
  const purposes = manifest.icons.map((i) => `${i.sizes} ${i.purpose}`).sort();
  check(JSON.stringify(purposes) === '["192x192 any","512x512 any","512x512 maskable"]', `icons ${purposes}`);
});

test("with the server stopped, a reload of a visited page loads and runs the factorial and opens Help", async ({ browser }) => {
  return onOwnServer(browser, {}, async (page, url, server) => {
    await page.navigate(`${url}/?scale=1`);
    check(await page.eval("d328.ready"), "the machine did not start");
    check(await page.eval("d328.offline()") === true, "the page was not kept for offline use");
    // Everything the server sent the page is in the cache ("/" as the page),
    // but the worker's own script, which the browser keeps with the worker.
    const served = [...new Set(server.served)].filter((p) => p !== "/isolation-worker.js")
      .map((p) => `${url}${p === "/" ? "/index.html" : p}`);
    const missing = await page.eval(`(async () => { const missing = [];
      for (const u of ${JSON.stringify(served)}) if (!(await caches.match(u))) missing.push(u);
      return missing; })()`);
    check(missing.length === 0, `fetched but not kept: ${missing.join(", ")}`);
    check(JSON.stringify(await page.eval(buildCaches)) === JSON.stringify([`d328-offline-${list.version}`]),
          "the cache is not named by the build's version");
    // A file of another site (another origin: another port) is fetched, not kept.
    const other = await serve(webBuild, {}, { cors: true });
    try {
      const address = `http://127.0.0.1:${other.address().port}/examples/factorial.txt`;
      const text = await page.eval(`fetch(${JSON.stringify(address)}).then((r) => r.text())`);
      check(text === fs.readFileSync(path.join(webBuild, "examples/factorial.txt"), "utf8"), "the other site's file");
      check(await page.eval(`caches.match(${JSON.stringify(address)}).then((r) => r === undefined)`),
            "a file of another site was kept");
    } finally {
      await stop(other);
    }

    await stop(server);
    const before = server.served.length;
    await page.reload(false);
    check(await page.eval("d328.ready"), "the machine did not start offline");
    check(await page.eval("window.crossOriginIsolated"), "the page from the cache is not isolated");
    await openExample(page, "factorial");
    await page.eval("d328.press('L')");
    await page.eval("d328.press('S')");
    const report = await page.eval("d328.report()");
    const tape = path.join(nativeBuild, "examples/factorial.txt");
    const expected = runner(["--report", `menu:open-tape=${tape}`, "L", "S"]);
    check(/^x=0 362880000000 0 07$/m.test(report), `X is not 10!:\n${report}`);
    check(indicatorLines(report) === indicatorLines(expected), `got\n${report}\nexpected\n${expected}`);
    // Help, a chunk the page had not loaded before, comes from the cache too.
    await page.click("#menubar .menu:nth-child(4) .menu-title");
    await page.click("#help-assembler");
    await waitUntil(page, `document.querySelector("#box-content .help[data-page='assembler'] h1") !== null`);
    await page.click("#box-buttons button");
    check(server.served.length === before, "the stopped server answered");
  });
});

test("a new build: its page comes on the next load, its cache replaces the old one", async ({ browser }) => {
  const extra = {};
  return onOwnServer(browser, extra, async (page, url) => {
    await page.navigate(`${url}/?scale=1`);
    check(await page.eval("d328.ready"), "the machine did not start");
    check(await page.eval("d328.offline()") === true, "the page was not kept for offline use");
    const old = `d328-offline-${list.version}`;
    check(JSON.stringify(await page.eval(buildCaches)) === JSON.stringify([old]), "no cache of the first build");

    // The next build: another page and a worker of another version.
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "d328-next-build-"));
    const version = list.version.replace(/^./, (c) => (c === "0" ? "1" : "0"));
    fs.writeFileSync(path.join(dir, "index.html"),
                     fs.readFileSync(path.join(webBuild, "index.html"), "utf8").replace("<head>", '<head>\n<meta name="d328-build" content="next">'));
    fs.writeFileSync(path.join(dir, "isolation-worker.js"), worker.replace(`"version":"${list.version}"`, `"version":"${version}"`));
    Object.assign(extra, { "/": path.join(dir, "index.html"), "/index.html": path.join(dir, "index.html"),
                           "/isolation-worker.js": path.join(dir, "isolation-worker.js") });

    await page.reload(false);
    check(await page.eval(`document.querySelector('meta[name="d328-build"]')?.content`) === "next",
          "the reload showed the old build's page");
    check(await page.eval("d328.ready"), "the machine of the next build did not start");
    await waitUntil(page, `${buildCaches}.then((k) => JSON.stringify(k) === ${JSON.stringify(JSON.stringify([`d328-offline-${version}`]))})`)
      .catch((e) => { throw new Error(`the old cache stays: ${e.message}`); });
    // The new cache holds the new page and the pictures the old one held.
    const kept = await page.eval(`caches.open("d328-offline-${version}").then(async (c) => [
      (await (await c.match("${url}/index.html")).text()).includes("d328-build"),
      !!(await c.match("${url}/${list.sets.bmp[0]}")), !!(await c.match("${url}/${list.sets["bmp/2x"][0]}"))])`);
    check(JSON.stringify(kept) === "[true,true,false]", `the new cache: page, 1x, 2x pictures ${JSON.stringify(kept)}`);
    fs.rmSync(dir, { recursive: true, force: true });
  });
});

test("without service workers the page runs as it did, kept for no offline use", async ({ browser }) => {
  return onOwnServer(browser, {}, async (page, url, server) => {
    await page.send("Page.addScriptToEvaluateOnNewDocument", { source: "delete Navigator.prototype.serviceWorker;" });
    await page.navigate(`${url}/?scale=1`);
    check(await page.eval("!('serviceWorker' in navigator) && window.crossOriginIsolated"), "service workers are there");
    check(await page.eval("d328.ready"), "the machine did not start");
    check(await page.eval("d328.offline()") === false, "d328.offline() is not false");
    await page.eval("d328.press('7')");
    check(/^line2=/m.test(await page.eval("d328.report()")), "no report");
    check(!server.served.includes("/isolation-worker.js"), "a service worker was fetched");
  });
});

async function main() {
  const server = await serve(webBuild);
  const url = `http://127.0.0.1:${server.address().port}`;
  await runCases(cases, { server, url });
}

main();
