// What the assembler says about the source's lines: the address of each
// line that holds bytes (the result's `lines`), the line of an address, the
// tape's load address, and how a breakpoint on a line is named.

// Line number (1-based) -> address of its first byte.
function addressesOf(lines) {
  return new Map((lines || []).filter((l) => l.size > 0).map((l) => [l.line, l.address]));
}

// The label table "loop 00011", one label a line, as a map of name to address.
function labelAddresses(labels) {
  const byName = new Map();
  for (const text of String(labels || "").split("\n")) {
    const m = /^(\S+) (\d{5})$/.exec(text.trim());
    if (m) byName.set(m[1], Number(m[2]));
  }
  return byName;
}

// The label a line defines ("loop:"; ".loop:" after "sort:" is "sort.loop"), if any.
function labelOfLine(sourceLines, number) {
  const m = /^\s*(\.?[A-Za-z_][\w.]*):/.exec(sourceLines[number - 1] || "");
  if (!m) return null;
  if (!m[1].startsWith(".")) return m[1];
  for (let n = number - 1; n >= 1; --n) {
    const outer = /^\s*([A-Za-z_][\w]*):/.exec(sourceLines[n - 1]);
    if (outer) return outer[1] + m[1];
  }
  return null;
}

// How the monitor names the breakpoint of a source line: by its label where
// the line has one (and the label table puts it at the line's address),
// else by the address; null for a line without bytes.
export function breakpointOf({ source, lines, labels }, number) {
  const address = addressesOf(lines).get(number);
  if (address === undefined) return null;
  const label = labelOfLine(String(source).split("\n"), number);
  if (label && labelAddresses(labels).get(label) === address) return { target: label, address };
  return { target: String(address).padStart(5, "0"), address };
}

// The source line that holds an address, or null.
export function lineOfAddress(lines, address) {
  const hit = (lines || []).find((l) => l.size > 0 && l.address <= address && address < l.address + l.size);
  return hit ? hit.line : null;
}

// The address the tape loads at: the first byte the program places.
export function loadAddress(lines) {
  const placed = (lines || []).filter((l) => l.size > 0).map((l) => l.address);
  return placed.length ? Math.min(...placed) : 0;
}
