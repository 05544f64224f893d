// The assembler's WebAssembly module (build-web/d328-asm.js and .wasm,
// called as the page's worker calls it) against the native d328-asm on the
// same sources: the tape, the listing and the label table byte-equal to
// the files d328-asm writes, its error texts one message each, and a
// symbol table that gives the same labels; a source over 4 MB refused as
// d328-asm refuses such a file.
// Usage: node assembler_test.js WEB_BUILD NATIVE_BUILD SOURCE_DIR
// Exits 77 (skipped) when the module is not built.
"use strict";

const { spawnSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { pathToFileURL } = require("url");
const { generatedSource } = require("./generated_source");

const [webBuild, nativeBuild, sourceDir] = process.argv.slice(2).map((p) => path.resolve(p));
const wasm = path.join(webBuild, "d328-asm.wasm");
if (!fs.existsSync(wasm)) {
  console.log(`skipped: no ${wasm}`);
  process.exit(77);
}
const ASM = path.join(nativeBuild, "d328-asm");

// d328-asm on the source `bytes` saved as `name` in a folder of its own
// (so that relative INCLUDEs find nothing): its exit code, standard error
// and the files it wrote.
function nativeAssemble(name, bytes, loadr) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "d328-asm-"));
  fs.writeFileSync(path.join(dir, name), bytes);
  const args = [name, "-o", "out.tape", "--listing", "out.lst", "--symbols", "out.sym", ...(loadr ? ["--loadr"] : [])];
  const run = spawnSync(ASM, args, { cwd: dir, encoding: "utf8" });
  const read = (f) => (fs.existsSync(path.join(dir, f)) ? fs.readFileSync(path.join(dir, f), "utf8") : "");
  const out = { status: run.status, stderr: run.stderr, tape: read("out.tape"), listing: read("out.lst"),
                labels: read("out.sym") };
  fs.rmSync(dir, { recursive: true });
  return out;
}

function check(condition, message) {
  if (!condition) throw new Error(message);
}

const bytes = (text) => Buffer.from(text, "utf8");
const cases = [
  { name: "factorial.s", source: fs.readFileSync(path.join(sourceDir, "examples/factorial.s")), ok: true },
  { name: "factorial.s", source: fs.readFileSync(path.join(sourceDir, "examples/factorial.s")), ok: true,
    loadr: true },
  { name: "two_errors.s", errors: 2, ok: false,
    source: bytes("        ORG 0\n        MOV X,C10\n        FOO X           ; unknown\n" +
                  "        BR nowhere\n        END\n") },
  // Tabs, quotes, backslashes and Cyrillic in the listing's source column.
  { name: "texts.s", ok: true,
    source: bytes("; Текст \"в\" кавычках\\\nstart:\tMOV X,Y\t; tab\n\tTEXT \"A\\\"B\\\\ЖЩ\"\n\tBYTE ';', '\\''\n\tEND\n") },
  { name: "include.s", errors: 1, ok: false, source: bytes("        INCLUDE \"missing.s\"\n        END\n") },
  // The bytes as they stand: a zero byte is not the end of the source.
  { name: "binary.s", errors: 1, ok: false, source: Buffer.from([0x20, 0x45, 0x4e, 0x44, 0x0a, 0x41, 0x00, 0x42, 0x0a]) },
  { name: "generated.s", source: bytes(generatedSource(2000)), ok: true },
  { name: "huge.s", errors: 1, ok: false, source: Buffer.alloc((4 << 20) + 1, 0x20) },
];

async function main() {
  const createAssembler = (await import(pathToFileURL(path.join(webBuild, "d328-asm.js")).href)).default;
  const { assembleWith } = await import(pathToFileURL(path.join(webBuild, "assembler-worker.js")).href);
  const module = await createAssembler({ wasmBinary: fs.readFileSync(wasm) });
  let failed = 0;
  for (const c of cases) {
    const label = `${c.name}${c.loadr ? " --loadr" : ""}`;
    try {
      const got = assembleWith(module, c.source, c.name, !!c.loadr);
      const want = nativeAssemble(c.name, c.source, c.loadr);
      check(got.ok === c.ok && want.status === (c.ok ? 0 : 1), `ok ${got.ok}, d328-asm exit ${want.status}`);
      check(got.report === want.stderr, `report:\n${got.report}\nd328-asm:\n${want.stderr}`);
      check(got.tape === want.tape, "the tape differs from d328-asm's");
      check(got.listing === want.listing, `listing:\n${got.listing}\nd328-asm:\n${want.listing}`);
      check(got.labels === want.labels, `labels:\n${got.labels}\nd328-asm:\n${want.labels}`);
      if (c.ok) {
        check(got.tape.length > 0 && got.messages.length === 0, "no tape or messages on success");
        const labels = got.symbols.filter((s) => !s.constant).sort((a, b) => a.value - b.value || (a.name < b.name ? -1 : 1))
          .map((s) => `${s.name} ${String(s.value).padStart(5, "0")}\n`).join("");
        check(labels === want.labels, `symbols ${JSON.stringify(got.symbols)}`);
      } else {
        check(got.messages.length === c.errors, `${got.messages.length} messages: ${JSON.stringify(got.messages)}`);
        check(got.messages.map((m) => m.text).join("") === want.stderr, "the messages are not d328-asm's report");
        for (const m of got.messages)
          check(m.severity === "error" && m.text.startsWith(`${c.name}${m.line ? `:${m.line}:${m.column}` : ""}: ` +
                                                            `error: ${m.message}\n`), `message ${JSON.stringify(m)}`);
      }
      console.log(`ok   ${label}`);
    } catch (e) {
      ++failed;
      console.log(`FAIL ${label}: ${e.message}`);
    }
  }
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
