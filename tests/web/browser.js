// Drives Debian's Chromium through the DevTools protocol on a pipe (no
// WebSocket library, nothing downloaded): a static server for the page's
// folder, the browser started headless with software WebGL, one page and its
// console watched for errors and warnings.
"use strict";

const { spawn } = require("child_process");
const crypto = require("crypto");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");

const CHROMIUM = process.env.D328_CHROMIUM || "/usr/bin/chromium";
const FLAGS = [
  "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
  "--disable-background-networking", "--disable-component-update", "--no-first-run",
  "--no-default-browser-check", "--disable-gpu-sandbox", "--disable-dev-shm-usage", "--mute-audio",
  "--force-device-scale-factor=1", "--window-size=1000,1000", "--remote-debugging-pipe",
];

const TYPES = {
  ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
  ".png": "image/png", ".json": "application/json", ".txt": "text/plain", ".md": "text/plain",
};

// Serves `root` on 127.0.0.1 (a free port); `extra` maps URL paths to files
// outside it (the desktop's screenshot for the comparison), looked up at each
// request. The responses carry the cross-origin isolation headers the page
// needs, unless `isolate` is false (a server that cannot send them); with
// `cors` they let any other site read them. Nothing may be stored by the
// browser, unless `revalidate` is set: then the browser may keep a file and
// asks again each time, answered "304 Not Modified" while it is the same (as
// a static host with ETags). The server counts what it sent: `server.sent`
// (bytes of the bodies), `server.served` (the paths, in order) and
// `server.bodies` ([path, bytes of the body] for each answer, the page's and
// its workers' alike).
function serve(root, extra = {}, { isolate = true, cors = false, revalidate = false } = {}) {
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(req.url.split("?")[0]);
    server.served.push(url);
    const file = extra[url] || path.join(root, path.normalize(url === "/" ? "/index.html" : url));
    if (!extra[url] && !file.startsWith(path.resolve(root))) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      const headers = { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
                        "Cache-Control": revalidate ? "no-cache" : "no-store" };
      if (revalidate) headers.ETag = `"${crypto.createHash("sha1").update(data).digest("hex")}"`;
      if (isolate) {
        headers["Cross-Origin-Opener-Policy"] = "same-origin";
        headers["Cross-Origin-Embedder-Policy"] = "require-corp";
      }
      if (cors) headers["Access-Control-Allow-Origin"] = "*";
      if (revalidate && req.headers["if-none-match"] === headers.ETag) {
        res.writeHead(304, headers).end();
        return;
      }
      res.writeHead(200, headers);
      res.end(data);
      server.sent += data.length;
      server.bodies.push([url, data.length]);
    });
  });
  server.sent = 0;
  server.served = [];
  server.bodies = [];
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// Stops a server at once: no new connections, the open ones closed.
function stop(server) {
  return new Promise((resolve) => {
    server.close(() => resolve());
    server.closeAllConnections();
  });
}

class Browser {
  // extraFlags: more of Chromium's switches (the benchmark's software compositor).
  constructor(extraFlags = []) {
    this.profile = fs.mkdtempSync(path.join(os.tmpdir(), "d328-chromium-"));
    this.downloads = path.join(this.profile, "downloads");
    fs.mkdirSync(this.downloads);
    this.proc = spawn(CHROMIUM, [...FLAGS, ...extraFlags, `--user-data-dir=${this.profile}`, "about:blank"],
                      { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    this.stderr = "";
    this.proc.stderr.on("data", (d) => { this.stderr += d; });
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffer = Buffer.alloc(0);
    this.proc.stdio[4].on("data", (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      let end;
      while ((end = buffer.indexOf(0)) >= 0) {
        const message = JSON.parse(buffer.subarray(0, end).toString("utf8"));
        buffer = buffer.subarray(end + 1);
        this.dispatch(message);
      }
    });
    this.exited = new Promise((resolve) => this.proc.on("exit", resolve));
  }

  dispatch(message) {
    if (message.id && this.pending.has(message.id)) {
      const { resolve, reject, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    for (const l of this.listeners) l(message);
  }

  send(method, params = {}, sessionId) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.proc.stdio[3].write(JSON.stringify(message) + "\0");
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      setTimeout(() => {
        if (this.pending.has(id)) {
          this.pending.delete(id);
          reject(new Error(`${method}: no answer`));
        }
      }, 60000);
    });
  }

  async newPage() {
    const { targetId } = await this.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(this, sessionId, targetId);
    await page.init();
    return page;
  }

  // CPU seconds the browser used so far, all its processes together (/proc).
  cpuSeconds() {
    const hz = 100;
    const children = new Map();
    for (const entry of fs.readdirSync("/proc")) {
      if (!/^\d+$/.test(entry)) continue;
      try {
        const stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8");
        const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
        const parent = Number(fields[1]);
        if (!children.has(parent)) children.set(parent, []);
        children.get(parent).push({ pid: Number(entry), cpu: (Number(fields[11]) + Number(fields[12])) / hz });
      } catch (e) { /* the process ended meanwhile */ }
    }
    // The browser's own process too, then every process it started.
    let total = 0;
    try {
      const stat = fs.readFileSync(`/proc/${this.proc.pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      total += (Number(fields[11]) + Number(fields[12])) / hz;
    } catch (e) { /* it ended */ }
    const walk = (p) => {
      for (const c of children.get(p) || []) {
        total += c.cpu;
        walk(c.pid);
      }
    };
    walk(this.proc.pid);
    return total;
  }

  async close() {
    try {
      await this.send("Browser.close");
    } catch (e) {
      this.proc.kill();
    }
    await Promise.race([this.exited, new Promise((r) => setTimeout(r, 5000))]);
    if (this.proc.exitCode === null) this.proc.kill("SIGKILL");
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

// A page: its console problems collected, scripts evaluated, real input.
class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.problems = [];
    this.events = [];
    this.waiters = [];
    browser.listeners.push((m) => {
      if (m.sessionId !== sessionId) return;
      this.events.push(m);
      for (const w of [...this.waiters]) w();
      if (m.method === "Runtime.consoleAPICalled" && ["error", "warning", "assert"].includes(m.params.type))
        this.problems.push(`console.${m.params.type}: ${m.params.args.map((a) => a.value ?? a.description).join(" ")}`);
      if (m.method === "Runtime.exceptionThrown")
        this.problems.push(`exception: ${m.params.exceptionDetails.exception?.description ?? m.params.exceptionDetails.text}`);
      if (m.method === "Log.entryAdded" && ["error", "warning"].includes(m.params.entry.level))
        this.problems.push(`log ${m.params.entry.level}: ${m.params.entry.text} ${m.params.entry.url ?? ""}`);
    });
  }

  send(method, params) {
    return this.browser.send(method, params, this.sessionId);
  }

  // Makes the page's tab the one shown (the others are hidden).
  async front() {
    await this.send("Page.bringToFront");
  }

  // Closes the page's tab (its pagehide runs as when a visitor closes it).
  async close() {
    const gone = new Promise((resolve) => this.browser.listeners.push((m) => {
      if (m.method === "Target.targetDestroyed" && m.params.targetId === this.targetId) resolve();
    }));
    await this.browser.send("Target.setDiscoverTargets", { discover: true });
    await this.browser.send("Target.closeTarget", { targetId: this.targetId });
    await gone;
  }

  async init() {
    await this.send("Runtime.enable");
    await this.send("Log.enable");
    await this.send("Page.enable");
    await this.send("Emulation.setDeviceMetricsOverride", { width: 1000, height: 900, deviceScaleFactor: 1, mobile: false });
    await this.allowDownloads();
  }

  // Downloads go to the browser's folder; the setting is the last session's
  // that made it and ends with that session.
  async allowDownloads() {
    await this.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: this.browser.downloads,
                                                      eventsEnabled: true }).catch(() => {});
  }

  // The parameters of the nth event `method` of the page from event number
  // `from` on (by default the next one), as soon as it comes; an error after
  // timeoutMs without it.
  waitFor(method, timeoutMs = 30000, from = this.events.length, nth = 1) {
    return new Promise((resolve, reject) => {
      const found = () => this.events.slice(from).filter((x) => x.method === method)[nth - 1];
      const waiter = () => {
        const e = found();
        if (!e) return;
        clearTimeout(timer);
        this.waiters = this.waiters.filter((w) => w !== waiter);
        resolve(e.params);
      };
      const timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== waiter);
        reject(new Error(`no ${method}`));
      }, timeoutMs);
      this.waiters.push(waiter);
      waiter();
    });
  }

  async navigate(url) {
    const loaded = this.waitFor("Page.loadEventFired");
    await this.send("Page.navigate", { url });
    await loaded;
  }

  // A reload past every cache (the service worker's too), or, with
  // ignoreCache false, a plain one as the visitor's reload button does.
  async reload(ignoreCache = true) {
    const loaded = this.waitFor("Page.loadEventFired");
    await this.send("Page.reload", { ignoreCache });
    await loaded;
  }

  // The value of an expression in the page (promises awaited).
  async eval(expression) {
    const r = await this.send("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails)
      throw new Error(`${expression}: ${r.exceptionDetails.exception?.description ?? r.exceptionDetails.text}`);
    return r.result.value;
  }

  // A real key press and release as the keyboard sends them.
  async key(code, key, keyCode, modifiers = 0) {
    const base = { code, key, windowsVirtualKeyCode: keyCode, modifiers };
    await this.send("Input.dispatchKeyEvent", { type: "rawKeyDown", ...base });
    await this.send("Input.dispatchKeyEvent", { type: "keyUp", ...base });
  }

  async keyDown(code, key, keyCode, modifiers = 0) {
    await this.send("Input.dispatchKeyEvent", { type: "rawKeyDown", code, key, windowsVirtualKeyCode: keyCode, modifiers });
  }

  async keyUp(code, key, keyCode, modifiers = 0) {
    await this.send("Input.dispatchKeyEvent", { type: "keyUp", code, key, windowsVirtualKeyCode: keyCode, modifiers });
  }

  async typeText(text) {
    await this.send("Input.insertText", { text });
  }

  // A real mouse click at the middle of the element the selector names,
  // scrolled into view first.
  async click(selector) {
    const box = await this.eval(`(() => { const e = document.querySelector(${JSON.stringify(selector)});
      e.scrollIntoView({ block: "nearest" }); const r = e.getBoundingClientRect();
      return [r.x + r.width / 2, r.y + r.height / 2]; })()`);
    for (const type of ["mousePressed", "mouseReleased"])
      await this.send("Input.dispatchMouseEvent", { type, x: box[0], y: box[1], button: "left", clickCount: 1 });
  }

  async setFiles(selector, files) {
    const { root } = await this.send("DOM.getDocument", {});
    const { nodeId } = await this.send("DOM.querySelector", { nodeId: root.nodeId, selector });
    await this.send("DOM.setFileInputFiles", { nodeId, files });
  }

  async screenshot(clip) {
    const { data } = await this.send("Page.captureScreenshot", { format: "png", clip: { ...clip, scale: 1 } });
    return Buffer.from(data, "base64");
  }
}

module.exports = { Browser, serve, stop, CHROMIUM };
