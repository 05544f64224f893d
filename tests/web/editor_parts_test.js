// The editor's parts that need no page, in node: where the assembler's
// lines put a breakpoint (by label, local labels included, or by address),
// the line of a stop's address, the tape's load address, the examples'
// "; Needs:" lines, and a source carried in a link there and back (and a
// link's source refused past its bound or when it does not decode).
// Usage: node editor_parts_test.js SOURCE_DIR
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const { pathToFileURL } = require("url");

const sourceDir = path.resolve(process.argv[2]);
let failed = 0, passed = 0;
function check(condition, message) {
  if (condition) ++passed;
  else { ++failed; console.log(`FAILED - ${message}`); }
}

// The modules, as ES modules of their own (they import nothing).
async function load(name) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "d328-editor-"));
  const file = path.join(dir, `${name}.mjs`);
  fs.copyFileSync(path.join(sourceDir, "web/editor", `${name}.js`), file);
  return import(pathToFileURL(file).href);
}

async function main() {
  const { breakpointOf, lineOfAddress, loadAddress } = await load("listing-map");
  const { needsOf } = await load("needs");
  const { sourceHash, sourceOfHash } = await load("share-link");

  const source = ["; sorts", "        ORG 10", "sort:   MOV #8,S1", ".loop:  SOBZ R00 .done", "        BR .loop",
                  ".done:  RTS", "other:", "        END"].join("\n");
  const program = {
    source,
    lines: [{ line: 3, address: 10, size: 2 }, { line: 4, address: 12, size: 2 }, { line: 5, address: 14, size: 2 },
            { line: 6, address: 16, size: 1 }, { line: 8, address: 17, size: 1 }],
    labels: "sort 00010\nsort.loop 00012\nsort.done 00016\nother 00017\n",
  };
  const breaks = [
    [3, { target: "sort", address: 10 }],
    [4, { target: "sort.loop", address: 12 }],   // a local label by its full name
    [5, { target: "00014", address: 14 }],       // no label: the address
    [1, null], [2, null], [7, null],           // no bytes on the line
  ];
  for (const [line, expected] of breaks)
    check(JSON.stringify(breakpointOf(program, line)) === JSON.stringify(expected),
          `breakpoint of line ${line}: ${JSON.stringify(breakpointOf(program, line))}`);
  // A label the table puts elsewhere (a stale table) is not trusted: the address.
  check(breakpointOf({ ...program, labels: "sort 00020\n" }, 3).target === "00010", "a stale label table named the breakpoint");
  for (const [address, line] of [[10, 3], [11, 3], [12, 4], [16, 6], [17, 8], [9, null], [18, null]])
    check(lineOfAddress(program.lines, address) === line, `line of ${address}: ${lineOfAddress(program.lines, address)}`);
  check(loadAddress(program.lines) === 10 && loadAddress([]) === 0, "load address");

  const needs = [
    ["; p.s\n; Needs: terminal on line\n", ["terminal"]],
    ["; p.s\n; Needs: printer on, terminal on line\n", ["printer", "terminal"]],
    ["; p.s\n;   needs:  Printer On\n", ["printer"]],
    ["; p.s\n; Needs: nothing\n", []],
    ["; p.s\n        END\n", []],
    [`${"; x\n".repeat(30)}; Needs: printer on\n`, []],  // only the first lines are read
  ];
  for (const [text, expected] of needs)
    check(JSON.stringify(needsOf(text)) === JSON.stringify(expected), `needs of ${JSON.stringify(text.slice(0, 40))}: ${needsOf(text)}`);

  const carried = `; ПРИВЕТ\n${"        MOV X,Y\n".repeat(500)}        END\n`;
  const hash = await sourceHash("hello world", carried);
  check(/^#name=hello%20world&src=[A-Za-z0-9_-]+$/.test(hash), `hash: ${hash.slice(0, 60)}`);
  check(hash.length < carried.length / 4, `the link is not compressed: ${hash.length} for ${carried.length}`);
  const back = await sourceOfHash(hash);
  check(back && back.name === "hello world" && back.source === carried, "the source did not come back");
  check(await sourceOfHash("#scale=1") === null, "a hash without a source");
  const refused = async (h) => sourceOfHash(h).then(() => false, () => true);
  check(await refused(await sourceHash("big", "x".repeat((1 << 20) + 1))), "a source past 1 MB was taken");
  check(await refused("#src=AAAA"), "a source that does not inflate was taken");

  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main();
