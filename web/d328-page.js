// The page around the D3-28: the menu bar, the page dialogs that stand for
// the window's boxes and choosers, the keyboard, the Files panel with the
// page's storage, and window.d328 for scripts. The machine (d328.js and its
// WebAssembly) runs on a thread of its own and calls the functions of `page`
// below on this, the page's main thread; a box or a chooser waits there for
// its reply (Module._d328_reply). The page reaches the machine only through
// the exported calls, which queue keys and commands and wake it.
"use strict";

(function () {
  const FILES = "/files";
  const MENU_OPEN_TAPE = 40003, MENU_LOAD_STATE = 40011, MENU_DISPLAY = 40001;
  const ANSWER = { ok: 0, yes: 1, no: 2, cancel: 3 };
  const BUTTONS = [["OK"], ["Yes", "No"], ["Yes", "No", "Cancel"]];
  const ICONS = ["", "exclamation", "information", "question"];
  const ICON_TEXT = ["", "!", "i", "?"];

  let resolveReady;
  const ready = new Promise((resolve) => { resolveReady = resolve; });
  let machineUp = false;
  // The box that waits for an answer: {kind, answer(text)}.
  let waiting = null;
  // A file picked before the machine asks for it (Examples menu, a dropped tape).
  let pendingChoice = null;
  let filesMounted = false;
  // The page's storage of the files (d328-storage.js), once the folder is there.
  let storage = null;
  let resolveMounted;
  const mounted = new Promise((resolve) => { resolveMounted = resolve; });

  const $ = (id) => document.getElementById(id);
  // Calls into the machine go straight to its exports: they only queue and
  // wake the machine's thread, whatever it does meanwhile.
  function withString(text, f) {
    const size = lengthBytesUTF8(text) + 1;
    const p = Module._malloc(size);
    stringToUTF8(text, p, size);
    try {
      return f(p);
    } finally {
      Module._free(p);
    }
  }
  // A text for the machine, in memory it takes over (and frees).
  function mallocString(text) {
    const size = lengthBytesUTF8(text) + 1;
    const p = Module._malloc(size);
    stringToUTF8(text, p, size);
    return p;
  }
  // The reply to the request the machine's thread waits on: a number and a text or null.
  const reply = (value, text = null) => Module._d328_reply(value, text === null ? 0 : mallocString(String(text)));

  // Requests for the report and settle requests wait here for the machine's
  // thread (page.reportReady, page.settledUpTo); a box that opens settles them all.
  const reportWaiters = [];
  const settleWaiters = new Map();
  function settleAll() {
    for (const resolve of settleWaiters.values()) resolve(true);
    settleWaiters.clear();
  }

  const machine = {
    key: (down, code, mods) => withString(code, (p) => Module._d328_key(down, p, mods)),
    menu: (id) => Module._d328_menu(id),
    press: (token) => withString(token, (p) => Module._d328_press(p)),
    tap: (x, y) => Module._d328_tap(x, y),
    keyAt: (x, y) => UTF8ToString(Module._d328_key_at(x, y)),
    type: (text) => withString(text, (p) => Module._d328_type(p)),
    panelKeys: () => JSON.parse(UTF8ToString(Module._d328_panel_keys())),
    settle: () => Module._d328_settle(),
    report: () => new Promise((resolve) => {
      reportWaiters.push(resolve);
      Module._d328_ask_report();
    }),
  };

  // ---- the machine's side ------------------------------------------------

  const page = {
    pictures: [],

    // Start-up: the stored files mounted and the pictures decoded (both at
    // once), then the WebGL context; the machine's thread waits for the reply.
    async start(pictureNames) {
      await Promise.all([mountFiles(), loadPictures(pictureNames)]);
      const drawn = Module._d328_start_renderer();
      if (drawn) watchContext();
      reply(drawn);
    },

    machineReady(ok) {
      machineUp = ok;
      window.d328.firstFrameMs = performance.now();
      if (ok) window.d328Touch.start(machine.panelKeys());
      resolveReady(ok);
      $("screen").focus();
    },

    machineClosed() {
      machineUp = false;
      settleAll();
      showBox("D3-28", "The machine is switched off. Reload the page to start it again.", 0, 2).then(() => {});
    },

    reportReady(text) {
      for (const resolve of reportWaiters.splice(0)) resolve(text);
    },

    settledUpTo(n) {
      for (const [k, resolve] of settleWaiters) {
        if (k <= n) {
          resolve(true);
          settleWaiters.delete(k);
        }
      }
    },

    menuItem(id, checked, enabled) {
      const item = document.querySelector(`#menubar [data-id="${id}"]`);
      if (!item) return;
      if (checked >= 0) item.classList.toggle("checked", checked === 1);
      if (enabled >= 0) item.disabled = enabled === 0;
      // The layout follows the view: on a phone the terminal takes the width it needs.
      if (id === MENU_DISPLAY && checked >= 0) {
        document.body.classList.toggle("view-display", checked === 1);
        fitCanvas();
      }
    },

    messageBox(text, caption, buttons, icon) {
      showBox(caption, text, buttons, icon).then((answer) => reply(answer));
    },

    numberDialog(title, label, note) {
      new Promise((resolve) => {
        const content = document.createElement("div");
        const labelLine = document.createElement("div");
        labelLine.textContent = label;
        const input = document.createElement("input");
        input.type = "text";
        const noteLine = document.createElement("div");
        noteLine.className = "note";
        noteLine.textContent = note;
        content.append(labelLine, input, noteLine);
        openDialog(title, content, "", [
          ["OK", () => resolve(input.value)],
          ["Cancel", () => resolve(null)],
        ], () => resolve(null), (text) => { input.value = text; resolve(text); return true; });
        input.addEventListener("keydown", (e) => {
          if (e.key === "Enter") { e.preventDefault(); waiting && waiting.answer("OK"); }
        });
        input.focus();
      }).then((field) => reply(0, field));
    },

    // The file choosers: a stored file, or one from the visitor's disk for
    // opening; a name in the page's storage for saving. The answer is the
    // file's name in the machine's folder (its current folder), so that the
    // title, the boxes and a saved state name the file, not a path inside
    // the page.
    chooseFile(save, filterText, pattern, proposed) {
      if (!save && pendingChoice) {
        const path = pendingChoice;
        pendingChoice = null;
        reply(0, path);
        return;
      }
      (save ? saveChooser(filterText, pattern, proposed) : openChooser(filterText, pattern)).then((path) => reply(0, path));
    },
  };

  async function loadPictures(names) {
    page.pictures = await Promise.all(names.map(async (name) => {
      const image = new Image();
      image.src = name.replace(/\.bmp$/, ".png");
      await image.decode();
      return image;
    }));
  }

  async function mountFiles() {
    FS.mkdir(FILES);
    storage = D328Storage.create({ FS, folder: FILES, changed: refreshLater, refused: refusedFile });
    await storage.load();
    filesMounted = true;
    resolveMounted();
    refreshFiles();
  }

  // Browsers take a WebGL context away (a background tab, a GPU reset); the
  // page asks for it back and draws the picture again once it is.
  function watchContext() {
    const canvas = $("screen");
    canvas.addEventListener("webglcontextlost", (e) => {
      e.preventDefault();
      Module._d328_context_lost();
    });
    canvas.addEventListener("webglcontextrestored", () => {
      if (!Module._d328_context_restored()) console.error("The picture could not be made again after a lost WebGL context.");
    });
  }

  // ---- dialogs -------------------------------------------------------------

  // Opens the page dialog; each button is [label, action]. Esc or closing
  // takes `onClose`; `answer(text)` is how window.d328.answer reaches it.
  function openDialog(caption, content, icon, buttons, onClose, answer) {
    const dialog = $("box");
    // A notice of the page's own steps back for the machine's box or chooser.
    if (noticeShown) notices.unshift(noticeShown);
    noticeShown = null;
    $("box-caption").textContent = caption;
    const iconBox = $("box-icon");
    iconBox.className = ICONS[icon] || "";
    iconBox.textContent = ICON_TEXT[icon] || "";
    $("box-content").replaceChildren(content);
    const footer = $("box-buttons");
    footer.replaceChildren();
    let done = false;
    const finish = (action) => {
      if (done) return;
      done = true;
      waiting = null;
      dialog.close();
      action();
      $("screen").focus();
      showNotice();
    };
    for (const [label, action] of buttons) {
      const b = document.createElement("button");
      b.type = "button";
      b.textContent = label;
      b.addEventListener("click", () => finish(action));
      footer.append(b);
    }
    dialog.oncancel = (e) => { e.preventDefault(); finish(onClose); };
    waiting = {
      caption,
      text: content.textContent,
      buttons: buttons.map((b) => b[0]),
      answer(text) {
        const b = buttons.find((x) => x[0].toLowerCase() === String(text).toLowerCase());
        if (b) { finish(b[1]); return true; }
        if (answer) {
          let taken = false;
          finish(() => { taken = answer(text); });
          return taken;
        }
        return false;
      },
    };
    dialog.showModal();
    const first = footer.querySelector("button");
    if (first) first.focus();
    // A box waits: whoever waits for the machine to settle hears it now.
    settleAll();
    return finish;
  }

  // A message box with the system's caption and text as they stand; the
  // answer is the button's; closing it answers as its last button.
  function showBox(caption, text, buttons, icon) {
    return new Promise((resolve) => {
      const labels = BUTTONS[buttons] || BUTTONS[0];
      askQuestion(caption, text, icon, labels.map((l) => [l, () => resolve(ANSWER[l.toLowerCase()])]));
    });
  }

  // The page's own notices (a file the storage refused) wait until no box is
  // open; one is shown at a time.
  const notices = [];
  let noticeShown = null;
  function notify(caption, text) {
    notices.push({ caption, text });
    showNotice();
  }
  function showNotice() {
    if (noticeShown || $("box").open || !notices.length) return;
    const notice = notices.shift();
    const content = document.createElement("div");
    content.textContent = notice.text;
    const closed = () => { noticeShown = null; };
    openDialog(notice.caption, content, 1, [["OK", closed]], closed);
    noticeShown = notice;
  }

  // A box of the page's own with [label, action] buttons; closing it takes the last.
  function askQuestion(caption, text, icon, buttons) {
    const content = document.createElement("div");
    content.textContent = text;
    openDialog(caption, content, icon, buttons, buttons[buttons.length - 1][1]);
  }

  function matches(name, pattern) {
    if (!pattern || pattern === "*.*" || pattern === "*") return true;
    return pattern.split(";").some((p) => {
      const re = new RegExp("^" + p.trim().replace(/[.+^${}()|[\]\\]/g, "\\$&").replace(/\*/g, ".*")
        .replace(/\?/g, ".") + "$", "i");
      return re.test(name);
    });
  }

  function openChooser(filterText, pattern) {
    return new Promise((resolve) => {
      const content = document.createElement("div");
      const intro = document.createElement("div");
      intro.textContent = `${filterText} (${pattern})`;
      const list = document.createElement("ul");
      let choose = () => {};
      for (const f of storedFiles().filter((f) => matches(f.name, pattern))) {
        const li = document.createElement("li");
        const b = document.createElement("button");
        b.type = "button";
        b.textContent = f.name;
        b.addEventListener("click", () => choose(() => resolve(f.name)));
        li.append(b);
        list.append(li);
      }
      const disk = document.createElement("label");
      disk.className = "upload";
      disk.textContent = "From your disk...";
      const input = document.createElement("input");
      input.type = "file";
      input.id = "chooser-upload";
      disk.append(input);
      input.addEventListener("change", async () => {
        const stored = await storeUploads(input.files);
        if (stored.length) choose(() => resolve(stored[0]));
      });
      content.append(intro, list, disk);
      const finish = openDialog("Open", content, 0, [["Cancel", () => resolve(null)]], () => resolve(null), (name) => {
        const f = storedFiles().find((x) => x.name === name);
        if (!f) return false;
        resolve(f.name);
        return true;
      });
      // A stored file, one from the disk or one dropped on the page closes the chooser with its path.
      choose = (action) => finish(action);
      page.dropTarget = async (files) => {
        const stored = await storeUploads(files);
        if (stored.length) choose(() => resolve(stored[0]));
      };
    }).finally(() => { page.dropTarget = null; });
  }

  function saveChooser(filterText, pattern, proposed) {
    return new Promise((resolve) => {
      const content = document.createElement("div");
      const intro = document.createElement("div");
      intro.textContent = `${filterText} (${pattern})`;
      const input = document.createElement("input");
      input.type = "text";
      input.value = baseName(proposed);
      content.append(intro, input);
      // A name already stored is replaced only after a question, as the
      // desktop's chooser asks; Cancel there comes back to this dialog.
      const take = (text) => {
        const name = safeName(text);
        if (name === null) {
          resolve(null);
          return false;
        }
        if (!storedFiles().some((f) => f.name === name)) {
          resolve(name);
          return true;
        }
        askQuestion("Save", `A file named "${name}" already exists. Do you want to replace it?`, 3,
                    [["Replace", () => resolve(name)],
                     ["Cancel", () => saveChooser(filterText, pattern, name).then(resolve)]]);
        return true;
      };
      openDialog("Save", content, 0, [["Save", () => take(input.value)], ["Cancel", () => resolve(null)]],
        () => resolve(null), take);
      input.addEventListener("keydown", (e) => {
        if (e.key === "Enter") { e.preventDefault(); waiting && waiting.answer("Save"); }
      });
      input.focus();
      input.select();
    });
  }

  // ---- files ---------------------------------------------------------------

  function baseName(path) {
    return String(path).split(/[\\/]/).pop();
  }

  // A file name in the page's storage: the last part of what was given, never
  // a path out of the folder.
  function safeName(text) {
    const name = baseName(String(text).trim());
    if (!name || name === "." || name === ".." || name.length > 200) return null;
    return name;
  }

  function storedFiles() {
    if (!filesMounted) return [];
    return FS.readdir(FILES).filter((n) => n !== "." && n !== "..").map((name) => {
      const st = FS.stat(`${FILES}/${name}`);
      return { name, size: st.size, mtime: st.mtime.getTime(), isFile: FS.isFile(st.mode) };
    }).filter((f) => f.isFile).map(({ name, size, mtime }) => ({ name, size, mtime }))
      .sort((a, b) => a.name.localeCompare(b.name));
  }

  async function storeUploads(fileList) {
    const names = [];
    for (const file of Array.from(fileList || [])) {
      const name = safeName(file.name);
      if (!name) continue;
      FS.writeFile(`${FILES}/${name}`, new Uint8Array(await file.arrayBuffer()));
      names.push(name);
    }
    return names;
  }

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
      del.addEventListener("click", () => FS.unlink(`${FILES}/${f.name}`));
      row.insertCell().append(del);
      // A source opens in the editor (web/editor/).
      if (/\.s$/i.test(f.name)) {
        const edit = document.createElement("button");
        edit.type = "button";
        edit.className = "edit";
        edit.textContent = "Edit";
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
    const blob = new Blob([FS.readFile(`${FILES}/${name}`)], { type: "application/octet-stream" });
    const url = URL.createObjectURL(blob);
    link.href = url;
    link.dataset.ready = "1";
    link.click();
    setTimeout(() => { URL.revokeObjectURL(url); link.href = "#"; }, 1000);
  }

  // ---- menu, examples, keyboard, drop ---------------------------------------

  function closeMenus() {
    for (const m of document.querySelectorAll(".menu.open")) m.classList.remove("open");
  }

  function setUpMenus() {
    for (const menu of document.querySelectorAll(".menu")) {
      menu.querySelector(".menu-title").addEventListener("click", (e) => {
        const open = menu.classList.contains("open");
        closeMenus();
        if (!open) menu.classList.add("open");
        e.stopPropagation();
      });
    }
    document.addEventListener("click", closeMenus);
    for (const item of document.querySelectorAll("#menubar [data-id]")) {
      item.addEventListener("click", () => {
        closeMenus();
        if (machineUp) machine.menu(Number(item.dataset.id));
        $("screen").focus();
      });
    }
    $("help-keys").addEventListener("click", async () => {
      closeMenus();
      const text = await (await fetch("keys.md")).text();
      const pre = document.createElement("pre");
      pre.textContent = text;
      openDialog("Keys", pre, 0, [["OK", () => {}]], () => {});
    });
    // Each example with what it needs (its line "; Needs: ...").
    fetch("examples/index.json").then((r) => r.json()).then((examples) => {
      for (const { name, needs } of examples) {
        const b = document.createElement("button");
        b.type = "button";
        b.textContent = name;
        if (needs && needs !== "nothing") {
          const note = document.createElement("small");
          note.textContent = ` (needs the ${needs})`;
          b.append(note);
        }
        b.dataset.name = name;
        b.addEventListener("click", () => { closeMenus(); openExample(name); });
        $("examples").append(b);
      }
    });
  }

  // An example's tape is stored among the files and opened in the cassette drive.
  async function openExample(name) {
    const bytes = new Uint8Array(await (await fetch(`examples/${name}.txt`)).arrayBuffer());
    await ready;
    FS.writeFile(`${FILES}/${name}.txt`, bytes);
    openStored(`${name}.txt`);
  }

  function openStored(name) {
    pendingChoice = name;
    machine.menu(/\.txt$/i.test(name) ? MENU_OPEN_TAPE : MENU_LOAD_STATE);
    $("screen").focus();
  }

  function modifiers(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.getModifierState("CapsLock") ? 4 : 0);
  }

  // While the picture has the focus the machine takes the keys of its key
  // map (pageTakesKey); every other key, and every key with the focus
  // elsewhere, stays the browser's (full screen, reload, find, zoom ...).
  function setUpKeyboard() {
    const handler = (down) => (e) => {
      if (!machineUp || waiting || $("box").open) return;
      if (document.activeElement !== $("screen")) return;
      if (e.altKey || e.metaKey) return;
      if (machine.key(down ? 1 : 0, e.code, modifiers(e))) {
        e.preventDefault();
      }
    };
    document.addEventListener("keydown", handler(true));
    document.addEventListener("keyup", handler(false));
    $("screen").addEventListener("mousedown", () => $("screen").focus());
    // A click or tap on a key of the picture presses it (through the touch
    // controls' latches); a tap on the Display view gives the text field the
    // focus, which raises a phone's keyboard.
    $("screen").addEventListener("pointerdown", (e) => {
      if (!machineUp) return;
      const r = $("screen").getBoundingClientRect();
      const token = machine.keyAt((e.clientX - r.left) * 840 / r.width, (e.clientY - r.top) * 595 / r.height);
      if (token) {
        e.preventDefault();
        window.d328Touch.tapKey(token);
      } else if (e.pointerType !== "mouse" && document.body.classList.contains("view-display")) {
        e.preventDefault();
        window.d328Touch.focusTyping();
      }
    });
    $("fullscreen").addEventListener("click", () => {
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen().catch(() => {});
    });
    document.addEventListener("fullscreenchange", () => {
      $("fullscreen").classList.toggle("checked", !!document.fullscreenElement);
    });
  }

  function setUpDrop() {
    document.addEventListener("dragover", (e) => { e.preventDefault(); document.body.classList.add("dropping"); });
    document.addEventListener("dragleave", () => document.body.classList.remove("dropping"));
    document.addEventListener("drop", async (e) => {
      e.preventDefault();
      document.body.classList.remove("dropping");
      if (page.dropTarget) return page.dropTarget(e.dataTransfer.files);
      const stored = await storeUploads(e.dataTransfer.files);
      // A dropped tape or saved state goes into the machine at once.
      const first = stored.find((n) => /\.(txt|state|d328)$/i.test(n));
      if (first && machineUp && !waiting) openStored(first);
    });
    $("upload").addEventListener("change", async (e) => {
      await storeUploads(e.target.files);
      e.target.value = "";
    });
  }

  // The picture keeps the window's aspect (840 x 595 client pixels) and fills
  // the page's width or the height below the menu bar; its pixels are the
  // screen's, crisp on high-density screens. ?scale=1 keeps it at 840 x 595.
  // On a wide screen the Files panel stands beside the picture; on a phone
  // the Display view keeps the terminal's 80 columns readable (10 pixels a
  // column), moved by a finger.
  const WIDE = 1100, FILES_BESIDE = 340, READABLE = 800;
  function fitCanvas() {
    const canvas = $("screen");
    const fixed = new URLSearchParams(location.search).get("scale") === "1";
    // The layout's width, not the window's: on a phone the window may be
    // zoomed out to whatever the page once was wide.
    const pageWidth = document.documentElement.clientWidth;
    const wide = pageWidth >= WIDE;
    document.querySelector("main").classList.toggle("wide", wide);
    const menuHeight = $("menubar").offsetHeight || 25;
    const room = wide ? pageWidth - FILES_BESIDE : pageWidth;
    let width = fixed ? 840 : Math.min(room, (window.innerHeight - menuHeight) * 840 / 595);
    if (!fixed && document.body.classList.contains("view-display") && window.matchMedia("(max-width: 760px)").matches)
      width = Math.max(width, READABLE);
    const cssWidth = Math.max(200, Math.floor(width));
    const cssHeight = Math.round(cssWidth * 595 / 840);
    canvas.style.width = `${cssWidth}px`;
    canvas.style.height = `${cssHeight}px`;
    const ratio = window.devicePixelRatio || 1;
    const w = Math.round(cssWidth * ratio), h = Math.round(cssHeight * ratio);
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      // A resized canvas has lost its pixels: the picture again, whole.
      if (machineUp) Module._d328_redraw();
    }
  }

  // ---- window.d328 ---------------------------------------------------------

  // Resolves once the machine has taken everything sent to it so far and
  // stopped, a box waits, or a program waits for a terminal key with an
  // empty buffer; with timeoutMs, also after that many milliseconds (for a
  // program that runs on).
  function settled(timeoutMs) {
    if (!machineUp || waiting) return Promise.resolve(true);
    const n = machine.settle();
    return new Promise((resolve) => {
      settleWaiters.set(n, resolve);
      if (timeoutMs) setTimeout(() => page.settledUpTo(n), timeoutMs);
    });
  }

  window.d328 = {
    ready,
    // Milliseconds from navigation to the first frame (set once drawn).
    firstFrameMs: null,
    // Presses a key as the runner's token names it ("5", "Shift+8", "Up");
    // resolves as settled() does.
    async press(token, timeoutMs) {
      await ready;
      if (!machine.press(String(token))) throw new Error(`unknown key token: ${token}`);
      await settled(timeoutMs);
    },
    // Types text (UTF-8) on the terminal keyboard as the runner's type: does,
    // one code after another; resolves as settled() does.
    async type(text, timeoutMs) {
      await ready;
      machine.type(String(text));
      await settled(timeoutMs);
    },
    // Presses the key of the front panel's picture at (x, y) of its 840 x 595
    // pixels, as a tap there does; false off the keys or with the picture not shown.
    tap(x, y) {
      return machineUp && machine.tap(Number(x), Number(y)) === 1;
    },
    // The runner's --report text, read on the machine's thread (a promise).
    report() {
      return machineUp ? machine.report() : Promise.resolve("");
    },
    files() {
      return storedFiles().map(({ name, size }) => ({ name, size }));
    },
    // A stored file's bytes, or null when there is none of that name.
    async readFile(name) {
      await mounted;
      const n = safeName(name);
      if (!n || !storedFiles().some((f) => f.name === n)) return null;
      return FS.readFile(`${FILES}/${n}`);
    },
    // Stores a file (a text or bytes) among the machine's files, replacing
    // one of that name; resolves as stored() does. Throws on a name that
    // is not a plain file name.
    async writeFile(name, data) {
      await mounted;
      const n = safeName(name);
      if (!n || n !== String(name)) throw new Error(`not a file name: ${name}`);
      FS.writeFile(`${FILES}/${n}`, typeof data === "string" ? new TextEncoder().encode(data) : data);
      refreshLater();
      return storage.stored();
    },
    // Puts a stored tape (.txt) in the cassette drive, or loads a stored
    // state, as File > Open does with that file chosen; resolves as
    // settled() does.
    async openFile(name) {
      await ready;
      const n = safeName(name);
      if (!n || !storedFiles().some((f) => f.name === n)) throw new Error(`no stored file ${name}`);
      openStored(n);
      await settled();
    },
    // A question of the page's own (not the machine's): resolves with the
    // label of the button chosen; Esc or closing chooses the last.
    ask(caption, text, buttons) {
      return new Promise((resolve) => {
        askQuestion(String(caption), String(text), 3, buttons.map((b) => [String(b), () => resolve(String(b))]));
      });
    },
    // The box that waits, as {caption, text, buttons}, or null.
    box() {
      return waiting ? { caption: waiting.caption, text: waiting.text, buttons: waiting.buttons.slice() } : null;
    },
    // Answers the box that waits: a button's label, the number dialog's
    // field, or a stored file's name for a chooser. False when nothing waits
    // or the answer fits nothing.
    answer(text) {
      return waiting ? waiting.answer(text) : false;
    },
    settled,
    // Resolves once every file written so far is in the page's storage:
    // true, or false when the storage refused one (it stays downloadable).
    async stored() {
      await mounted;
      return storage.stored();
    },

    // The switches a program may need, as they stood when the machine last
    // settled: {terminalOnLine, printerOn}.
    switches() {
      const bits = machineUp ? Module._d328_switches() : 0;
      return { terminalOnLine: (bits & 1) !== 0, printerOn: (bits & 2) !== 0 };
    },

    // What the page drew since it started: frames, of them whole pictures, pixels.
    frameStats() {
      return machineUp ? { frames: Module._d328_frame_stat(0), whole: Module._d328_frame_stat(1),
                           pixels: Module._d328_frame_stat(2) } : null;
    },
  };

  window.Module = {
    d328Page: page,
    canvas: document.getElementById("screen"),
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  };

  // Without cross-origin isolation the machine does not start (isolation.js).
  document.addEventListener("d328-not-isolated", () => resolveReady(false));

  document.addEventListener("DOMContentLoaded", () => {
    setUpMenus();
    setUpKeyboard();
    setUpDrop();
    fitCanvas();
    window.addEventListener("resize", fitCanvas);
  });
})();
