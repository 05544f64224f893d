// What a program needs before it starts, from its line "; Needs: ..." among
// the first lines of its source: "terminal on line", "printer on" (several
// separated by commas), or "nothing".
const KNOWN = { "terminal on line": "terminal", "printer on": "printer" };
const HEAD_LINES = 20;

export function needsOf(source) {
  const lines = String(source).split("\n").slice(0, HEAD_LINES);
  const line = lines.find((l) => /^;\s*Needs:/i.test(l));
  if (!line) return [];
  return line.replace(/^;\s*Needs:/i, "").split(",").map((w) => KNOWN[w.trim().toLowerCase()]).filter(Boolean);
}
