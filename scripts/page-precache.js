// Writes the page's service worker with the list of this build's files: the
// worker's source with its `const BUILD = null;` line replaced by
// {version, files, sets}. `files` are the page's files, each a path relative
// to the build folder; `sets` the picture sets by folder (bmp, bmp/2x, ...),
// of which the worker keeps those the page fetched a picture of; `version` a
// hash of every listed path and its contents, so that a build that changes
// any file names a new cache.
//   node page-precache.js WORKER_SOURCE OUTPUT BUILD_DIR [--meta META ESBUILD_DIR] [--sets DIR] PATH...
// A PATH (absolute, or relative to BUILD_DIR) is a file or a folder, taken
// whole; META is esbuild's metafile, whose outputs (paths relative to
// ESBUILD_DIR, the folder esbuild ran in) join the list. The output itself is
// never listed.
"use strict";

const crypto = require("crypto");
const fs = require("fs");
const path = require("path");

function fail(message) {
  console.error(`page-precache: ${message}`);
  process.exit(1);
}

const [source, output, buildArg, ...rest] = process.argv.slice(2);
if (!source || !output || !buildArg) fail("usage: page-precache.js WORKER_SOURCE OUTPUT BUILD_DIR [--meta META DIR] [--sets DIR] PATH...");
const build = path.resolve(buildArg);
const out = path.resolve(output);

const listed = new Set();
const setRoots = [];

// A path inside the build folder, with forward slashes; anything outside it fails.
function relative(absolute) {
  const r = path.relative(build, absolute);
  if (!r || r.startsWith("..") || path.isAbsolute(r)) fail(`${absolute} is not inside ${build}`);
  return r.split(path.sep).join("/");
}

function add(absolute) {
  if (!fs.existsSync(absolute)) fail(`${absolute} does not exist`);
  if (fs.statSync(absolute).isDirectory()) {
    for (const entry of fs.readdirSync(absolute).sort()) add(path.join(absolute, entry));
  } else if (absolute !== out) {
    listed.add(relative(absolute));
  }
}

for (let i = 0; i < rest.length; ++i) {
  if (rest[i] === "--meta") {
    const meta = JSON.parse(fs.readFileSync(rest[i + 1], "utf8"));
    for (const o of Object.keys(meta.outputs)) if (!o.endsWith(".map")) add(path.resolve(rest[i + 2], o));
    i += 2;
  } else if (rest[i] === "--sets") {
    setRoots.push(relative(path.resolve(build, rest[++i])));
  } else {
    add(path.resolve(build, rest[i]));
  }
}
if (listed.size === 0) fail("no files listed");

const files = [];
const sets = {};
const version = crypto.createHash("sha256");
for (const file of [...listed].sort()) {
  const contents = crypto.createHash("sha256").update(fs.readFileSync(path.join(build, file))).digest("hex");
  version.update(`${file}\0${contents}\n`);
  const folder = path.posix.dirname(file);
  const root = setRoots.find((r) => folder === r || folder.startsWith(`${r}/`));
  if (root) (sets[folder] ||= []).push(file);
  else files.push(file);
}

const marker = /^const BUILD = null;$/m;
const text = fs.readFileSync(source, "utf8");
if ((text.match(new RegExp(marker.source, "gm")) || []).length !== 1) fail(`${source} has no single line "const BUILD = null;"`);
const list = { version: version.digest("hex").slice(0, 16), files, sets };
fs.writeFileSync(out, text.replace(marker, `const BUILD = ${JSON.stringify(list)};`));
