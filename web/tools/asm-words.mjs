// The words the page's editor highlights, taken from the assembler's own
// table of operand forms (d328-asm --forms): the mnemonics (each form's first
// word), the fixed register names (X, Y, BD, RR ...) and the letters of the
// numbered registers (R03, S10, C20, T1), written as JSON that the editor's
// module imports as "d328-asm-words".
// Usage: node asm-words.mjs D328_ASM OUT.json
import { execFileSync } from "node:child_process";
import fs from "node:fs";

const [asm, out] = process.argv.slice(2);
const forms = execFileSync(asm, ["--forms"], { encoding: "utf8" })
  .split("\n").map((l) => /^\| `([^`]+)` \|/.exec(l)).filter(Boolean).map((m) => m[1])
  .filter((f) => !/^Unsupported /.test(f));

// The fields of a form (the operands the programmer writes), as the forms
// table names them: tetrads, bytes, digits, C registers and targets.
const FIELDS = new Set(["aa", "bb", "AA", "BB", "bbaa", "BBAA", "d", "n", "ttttt"]);
const mnemonics = new Set();
const registers = new Set();
const numbered = new Set();
for (const form of forms) {
  const [first, ...rest] = form.split(" ");
  // BBI{C|S}: both spellings.
  const braces = /^(\w+)\{(.+)\}$/.exec(first);
  if (braces) for (const tail of braces[2].split("\\|")) mnemonics.add(braces[1] + tail);
  else mnemonics.add(first);
  for (const token of rest.join(" ").split(/[\s,#@()+\-[\]{}|\\]+/)) {
    if (!token || FIELDS.has(token) || /^\d+$/.test(token)) continue;
    const prefixed = /^([A-Z])(aa|bb|AA|BB|n|\d+)$/.exec(token);
    if (prefixed) numbered.add(prefixed[1]);
    else if (/^[A-Z]+$/.test(token)) registers.add(token);
  }
}
if (mnemonics.size < 100) throw new Error(`only ${mnemonics.size} mnemonics in ${asm} --forms`);
const sorted = (s) => [...s].sort();
fs.writeFileSync(out, JSON.stringify({
  mnemonics: sorted(mnemonics), registers: sorted(registers), numbered: sorted(numbered),
}) + "\n");
