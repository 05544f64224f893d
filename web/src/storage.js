// The page's storage of the machine's files: one IndexedDB record per file,
// written a moment after the machine changes that file and never touching
// the others. The folder in the machine's memory (emscripten's MEMFS) is the
// working copy; the records are loaded into it at start-up.
//
// * A change (a write, a truncation, a creation, a rename, a removal) marks
//   its file's name; the name reaches the storage at most GAP_MS later, or
//   as soon as the file is closed, and again after each later change.
// * Each record carries the time of the change it holds and the tab that
//   made it: a write or a removal goes through only when the storage holds
//   nothing later for that name, so the later change wins across tabs.
// * A file is removed from the storage only by a removal of that name.
// * Other tabs hear of every stored change (BroadcastChannel) and take the
//   newer file into their own folder, unless they hold it open.
// * When the page is hidden or goes away, what is still on its way is
//   written at once and also kept in localStorage (written synchronously,
//   which survives the page's end); the next start, or another open tab,
//   takes it from there into the records.
// * The older page kept the whole folder in one IDBFS store; its files are
//   copied into the records on the first start, then that store is dropped.
const DB_NAME = "d328-files", DB_VERSION = 1, FILES = "files", META = "meta";
const OLD_DB = "/files", OLD_STORE = "FILE_DATA";
const JOURNAL = "d328-file:";
const CHANNEL = "d328-files";
const GAP_MS = 50;
const O_CREAT = 0o100, S_IFMT = 0o170000, S_IFREG = 0o100000;

const done = (tx) => new Promise((resolve, reject) => {
  tx.oncomplete = () => resolve();
  tx.onabort = () => reject(tx.error || new DOMException("The write was aborted", "AbortError"));
});
const result = (request) => new Promise((resolve, reject) => {
  request.onsuccess = () => resolve(request.result);
  request.onerror = () => reject(request.error);
});

function openDb() {
  const request = indexedDB.open(DB_NAME, DB_VERSION);
  request.onupgradeneeded = () => {
    const db = request.result;
    if (!db.objectStoreNames.contains(FILES)) db.createObjectStore(FILES, { keyPath: "name" });
    if (!db.objectStoreNames.contains(META)) db.createObjectStore(META);
  };
  return result(request);
}

// The older page's store, or null when there is none (opening it would
// create it: that creation is called off).
function openOldDb() {
  return new Promise((resolve) => {
    const request = indexedDB.open(OLD_DB);
    request.onupgradeneeded = () => request.transaction.abort();
    request.onsuccess = () => resolve(request.result);
    request.onerror = (e) => { e.preventDefault(); resolve(null); };
  });
}

// (stamp, tab) orders two versions of a file: the later change, then the
// tab's id to break a tie.
const later = (a, b) => a.stamp > b.stamp || (a.stamp === b.stamp && a.tab > b.tab);

// Bytes as a string of one character each, for localStorage, and back.
function toBinary(bytes) {
  let s = "";
  for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return s;
}
function fromBinary(s) {
  const bytes = new Uint8Array(s.length);
  for (let i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i);
  return bytes;
}

// FS: emscripten's file system; folder: the machine's files ("/files");
// changed(): the folder or the storage's view of it changed (the Files
// panel refreshes); refused(name, why): the storage refused to keep that file.
export function createStorage({ FS, folder, changed, refused }) {
  const tab = `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;
  let db = null;
  let channel = null;
  const known = new Map();      // name -> {stamp, tab, deleted}: the version in the folder
  const dirty = new Map();      // name -> sequence number of its last change not yet sent
  const inflight = new Map();   // name -> the write under way
  const oldest = new Map();     // name -> the first change of it not yet stored
  const deferred = new Set();   // names with a newer version stored while the file is open here
  const refusedNames = new Set();
  const journaled = new Set();
  const waiters = [];
  let sequence = 0, lastStamp = 0, quiet = false;
  let timer = 0, timerDue = 0, lastStart = -Infinity, gap = GAP_MS;

  const pathOf = (name) => `${folder}/${name}`;
  // A name of a file right in the folder, never a path out of it.
  const fileName = (name) => typeof name === "string" && name !== "" && !name.includes("/") && name !== "." &&
                             name !== "..";
  // The file's name when the path is a file of the folder, else null.
  function nameOf(path) {
    if (typeof path !== "string") return null;
    const full = path.startsWith("/") ? path : `${FS.cwd()}/${path}`;
    if (!full.startsWith(`${folder}/`)) return null;
    const name = full.slice(folder.length + 1);
    return fileName(name) ? name : null;
  }
  const isOpen = (name) => FS.streams.some((s) => s && s.path === pathOf(name));
  const busy = (name) => dirty.has(name) || inflight.has(name) || isOpen(name);

  function readLocal(name) {
    try {
      const st = FS.stat(pathOf(name));
      if (!FS.isFile(st.mode)) return null;
      return { data: FS.readFile(pathOf(name)), mtime: st.mtime.getTime() };
    } catch (e) {
      return null;
    }
  }

  function install(record) {
    if (!fileName(record.name)) return;
    quiet = true;
    try {
      FS.writeFile(pathOf(record.name), record.data, { canOwn: true });
      FS.chmod(pathOf(record.name), 0o644);
      FS.utime(pathOf(record.name), record.mtime, record.mtime);
      known.set(record.name, { stamp: record.stamp, tab: record.tab });
    } catch (e) {
      // A folder of that name: the file stays out.
    } finally {
      quiet = false;
    }
  }

  function removeLocal(name, version) {
    quiet = true;
    try {
      FS.unlink(pathOf(name));
    } catch (e) {
      // Already gone.
    } finally {
      quiet = false;
    }
    known.set(name, { stamp: version.stamp, tab: version.tab, deleted: true });
  }

  // ---- changes made here ------------------------------------------------

  // The folder's file `name` changed (version: another's, taken over).
  function touch(name, version) {
    if (quiet || name === null) return;
    if (!version) {
      const mine = known.get(name);
      lastStamp = Math.max(Date.now(), lastStamp + 1, mine ? mine.stamp + 1 : 0);
      version = { stamp: lastStamp, tab };
    }
    known.set(name, version);
    dirty.set(name, ++sequence);
    if (!oldest.has(name)) oldest.set(name, sequence);
    deferred.delete(name);
    changed();
    schedule(false);
  }

  function schedule(soon) {
    const due = soon ? performance.now() : lastStart + gap;
    if (timer && timerDue <= due) return;
    clearTimeout(timer);
    timerDue = due;
    timer = setTimeout(flush, Math.max(0, due - performance.now()));
  }

  function flush() {
    timer = 0;
    lastStart = performance.now();
    for (const [name, seq] of [...dirty]) {
      if (inflight.has(name)) continue;
      dirty.delete(name);
      write(name, seq, false);
    }
  }

  // Sends the folder's file `name` to the storage: its bytes, or its
  // removal when the folder no longer holds it. `leaving`: the page goes
  // away, the write is committed at once and nothing is compared.
  function write(name, seq, leaving) {
    const version = known.get(name);
    const local = readLocal(name);
    const started = performance.now();
    let outcome = "stored", thrown = null;
    const run = () => {
      if (!db) throw new DOMException("No storage in this browser", "UnknownError");
      const tx = db.transaction(FILES, "readwrite");
      const store = tx.objectStore(FILES);
      // A write refused at once ends the transaction with that refusal.
      const apply = () => {
        try {
          if (local) store.put({ name, data: local.data, size: local.data.length, mtime: local.mtime, ...version });
          else store.delete(name);
        } catch (e) {
          thrown = e;
          tx.abort();
        }
      };
      if (leaving) {
        apply();
        if (tx.commit) tx.commit();
      } else {
        const held = store.get(name);
        held.onsuccess = () => {
          if (held.result && later(held.result, version)) outcome = "later";
          else apply();
        };
      }
      return done(tx).catch((e) => { throw thrown || e; });
    };
    let sent;
    try {
      sent = run();
    } catch (e) {
      sent = Promise.reject(e);
    }
    const job = sent.then(() => {
      refusedNames.delete(name);
      if (outcome === "later") deferred.add(name);
      else announce(name, version, !local);
      clearJournal(name, version);
    }, (error) => {
      if (!refusedNames.has(name)) {
        refusedNames.add(name);
        refused(name, error && error.name === "QuotaExceededError" ? "no space left" : String(error && error.message));
      }
    }).finally(() => {
      if (inflight.get(name) === job) inflight.delete(name);
      gap = Math.max(GAP_MS, performance.now() - started);
      stored(name, seq);
      if (dirty.has(name)) schedule(false);
      takeDeferred(name);
      changed();
    });
    inflight.set(name, job);
  }

  // The changes of `name` up to `seq` are done with.
  function stored(name, seq) {
    if (!dirty.has(name)) oldest.delete(name);
    else oldest.set(name, seq + 1);
    settle();
  }

  // Resolves the waiters whose changes are all done with.
  function settle() {
    const pending = Math.min(Infinity, ...oldest.values());
    for (let i = waiters.length - 1; i >= 0; --i) {
      if (waiters[i].target < pending) waiters.splice(i, 1)[0].resolve(refusedNames.size === 0);
    }
  }

  // ---- changes made elsewhere -------------------------------------------

  function announce(name, version, deleted) {
    if (channel) channel.postMessage({ name, stamp: version.stamp, tab: version.tab, deleted });
  }

  // Another tab stored a version of `name`: the newer one comes into the
  // folder unless the file is open or changing here (then later).
  async function adopt(name, hint) {
    if (!db || !fileName(name)) return;
    let record;
    try {
      record = await result(db.transaction(FILES).objectStore(FILES).get(name));
    } catch (e) {
      return;
    }
    const mine = known.get(name);
    const version = record || (hint && hint.deleted ? hint : null);
    if (!version || (mine && !later(version, mine))) return;
    if (busy(name)) {
      deferred.add(name);
      return;
    }
    deferred.delete(name);
    if (record) install(record);
    else removeLocal(name, version);
    changed();
  }

  function takeDeferred(name) {
    if (deferred.has(name) && !busy(name)) adopt(name, null);
  }

  // ---- what is on its way when the page goes ----------------------------

  function keepInJournal() {
    for (const name of new Set([...dirty.keys(), ...inflight.keys()])) {
      const version = known.get(name);
      const local = readLocal(name);
      const head = JSON.stringify({ stamp: version.stamp, tab: version.tab, mtime: local ? local.mtime : 0,
                                    deleted: !local });
      try {
        localStorage.setItem(JOURNAL + name, `${head}\n${local ? toBinary(local.data) : ""}`);
        journaled.add(name);
      } catch (e) {
        // Too large for localStorage: the write already sent has to do.
      }
    }
  }

  function clearJournal(name, version) {
    if (!journaled.has(name)) return;
    const entry = readJournal(JOURNAL + name);
    if (!entry || !later(entry.version, version)) {
      localStorage.removeItem(JOURNAL + name);
      journaled.delete(name);
    }
  }

  function readJournal(key) {
    const value = localStorage.getItem(key);
    if (value === null) return null;
    const cut = value.indexOf("\n");
    try {
      const head = JSON.parse(value.slice(0, cut));
      return { version: { stamp: head.stamp, tab: head.tab }, mtime: head.mtime, deleted: head.deleted,
               data: head.deleted ? null : fromBinary(value.slice(cut + 1)) };
    } catch (e) {
      return { broken: true };
    }
  }

  // A journal entry (left by a page that went away) becomes the folder's
  // file when it is newer, and is stored from here.
  function takeJournal(key) {
    const name = key.slice(JOURNAL.length);
    const entry = readJournal(key);
    if (!entry || !fileName(name)) return;
    const mine = known.get(name);
    if (entry.broken || (mine && !later(entry.version, mine))) {
      if (!busy(name)) localStorage.removeItem(key);
      return;
    }
    if (isOpen(name)) return;
    if (entry.deleted) removeLocal(name, entry.version);
    else install({ name, data: entry.data, mtime: entry.mtime, ...entry.version });
    journaled.add(name);
    touch(name, entry.version);
  }

  function leave(going) {
    if (going) {
      clearTimeout(timer);
      timer = 0;
      for (const [name, seq] of [...dirty]) {
        dirty.delete(name);
        write(name, seq, true);
      }
    } else {
      flush();
    }
    keepInJournal();
  }

  // ---- start-up ---------------------------------------------------------

  // The older page's files, copied once into the records (a record already
  // there is newer and stays); then its store is dropped.
  async function migrate() {
    if (await result(db.transaction(META).objectStore(META).get("migrated"))) return;
    const old = await openOldDb();
    let keys = [], values = [];
    if (old) {
      if (old.objectStoreNames.contains(OLD_STORE)) {
        const store = old.transaction(OLD_STORE).objectStore(OLD_STORE);
        [keys, values] = await Promise.all([result(store.getAllKeys()), result(store.getAll())]);
      }
      old.close();
    }
    const tx = db.transaction([FILES, META], "readwrite");
    const files = tx.objectStore(FILES);
    keys.forEach((key, i) => {
      const entry = values[i];
      const name = typeof key === "string" && key.startsWith(`${OLD_DB}/`) ? key.slice(OLD_DB.length + 1) : "";
      if (!fileName(name) || !entry || !entry.contents || (entry.mode & S_IFMT) !== S_IFREG) return;
      const held = files.get(name);
      held.onsuccess = () => {
        if (held.result) return;
        const data = new Uint8Array(entry.contents);
        const mtime = entry.timestamp instanceof Date ? entry.timestamp.getTime() : 0;
        files.put({ name, data, size: data.length, mtime, stamp: mtime, tab: "" });
      };
    });
    tx.objectStore(META).put(true, "migrated");
    await done(tx);
    if (old) indexedDB.deleteDatabase(OLD_DB);
  }

  function watch() {
    const after = (fn, touches) => {
      const call = FS[fn];
      FS[fn] = function (...args) {
        const before = quiet ? null : touches.before ? touches.before(args) : null;
        const value = call.apply(this, args);
        if (!quiet) touches(args, value, before);
        return value;
      };
    };
    const streamName = (stream) => (stream && typeof stream.path === "string" ? nameOf(stream.path) : null);
    after("write", ([stream]) => touch(streamName(stream)));
    after("msync", ([stream]) => touch(streamName(stream)));
    after("truncate", ([target]) => touch(nameOf(typeof target === "string" ? target : FS.getPath(target))));
    after("unlink", ([path]) => touch(nameOf(path)));
    after("rename", ([from, to]) => { touch(nameOf(from)); touch(nameOf(to)); });
    // A file created by open (an empty one counts as written).
    const created = ([path, flags], stream, existed) => { if (!existed) touch(streamName(stream)); };
    created.before = ([path, flags]) => {
      const f = typeof flags === "string" ? FS.modeStringToFlags(flags) : flags;
      return typeof path !== "string" || !(f & O_CREAT) || nameOf(path) === null || FS.analyzePath(path).exists;
    };
    after("open", created);
    after("close", ([stream]) => {
      const name = streamName(stream);
      if (name === null) return;
      if (dirty.has(name) && !inflight.has(name)) schedule(true);
      takeDeferred(name);
    });

    if (window.BroadcastChannel) {
      channel = new BroadcastChannel(CHANNEL);
      channel.onmessage = (e) => {
        const m = e.data;
        if (m && typeof m.name === "string") adopt(m.name, m);
      };
    }
    window.addEventListener("storage", (e) => {
      if (e.key && e.key.startsWith(JOURNAL) && e.newValue !== null) takeJournal(e.key);
    });
    window.addEventListener("pagehide", () => leave(true));
    document.addEventListener("visibilitychange", () => {
      if (document.visibilityState === "hidden") leave(false);
    });
  }

  let persisted = false;
  let resolveLoaded;
  const loaded = new Promise((resolve) => { resolveLoaded = resolve; });

  return {
    // Opens the storage, copies the older page's files, and brings every
    // stored file into the folder; then follows the folder.
    async load() {
      let records = [];
      try {
        db = await openDb();
        db.onversionchange = () => db.close();
        await migrate();
        records = await result(db.transaction(FILES).objectStore(FILES).getAll());
      } catch (e) {
        console.warn(`the page's storage is not available: ${e}`);
        db = null;
      }
      for (const record of records) install(record);
      watch();
      for (const key of Object.keys(localStorage)) if (key.startsWith(JOURNAL)) takeJournal(key);
      if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().then((kept) => { persisted = kept; changed(); }, () => {});
      }
      resolveLoaded();
    },

    // Resolves once every change made so far is stored: true, or false
    // when the storage refused a file.
    stored() {
      return loaded.then(() => new Promise((resolve) => {
        waiters.push({ target: sequence, resolve });
        settle();
      }));
    },

    // The files the storage refused (they stay in the folder).
    refused: (name) => refusedNames.has(name),

    // {usage, quota} of the page's origin as the browser counts it, and
    // whether the browser keeps the storage under pressure.
    async space() {
      const estimate = navigator.storage && navigator.storage.estimate ? await navigator.storage.estimate() : {};
      return { usage: estimate.usage, quota: estimate.quota, persisted, available: db !== null };
    },
  };
}

