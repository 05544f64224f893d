// What the assembler's listing and symbol table say about the source: the
// address of each line's first byte, the line of an address, and the
// label a breakpoint on a line is set by.

// The listing's lines with codes, "   12  00011  0405 0101  loop:  MOV C11,X",
// of the source itself (an INCLUDE file's lines follow a line "; file").
export function lineAddresses(listing) {
  const byLine = new Map();
  for (const text of String(listing || "").split("\n")) {
    if (/^; /.test(text)) break;
    const m = /^\s*(\d+)  (\d{5})  \d{4}/.exec(text);
    if (m && !byLine.has(Number(m[1]))) byLine.set(Number(m[1]), Number(m[2]));
  }
  return byLine;
}

// The label table "loop 00011", one label a line, as a map of name to address.
export function symbolAddresses(symbols) {
  const byName = new Map();
  for (const text of String(symbols || "").split("\n")) {
    const m = /^(\S+) (\d{5})$/.exec(text.trim());
    if (m) byName.set(m[1], Number(m[2]));
  }
  return byName;
}

// The label a line defines ("loop:", ".loop:" after "sort:" is "sort.loop"), if any.
function labelOfLine(lines, number) {
  const m = /^\s*(\.?[A-Za-z_][\w.]*):/.exec(lines[number - 1] || "");
  if (!m) return null;
  if (!m[1].startsWith(".")) return m[1];
  for (let n = number - 1; n >= 1; --n) {
    const outer = /^\s*([A-Za-z_][\w.]*):/.exec(lines[n - 1]);
    if (outer) return outer[1] + m[1];
  }
  return null;
}

// How the monitor names the breakpoint of a source line: its label where
// the line has one (and the label table knows it at the line's address),
// else the address from the listing; null for a line without code.
export function breakpointOf(source, listing, symbols, number) {
  const address = lineAddresses(listing).get(number);
  if (address === undefined) return null;
  const label = labelOfLine(String(source).split("\n"), number);
  if (label && symbolAddresses(symbols).get(label) === address) return { spec: label, address };
  return { spec: String(address).padStart(5, "0"), address };
}

// The source line of an address: the last line whose first byte is at or
// before it (the line that holds it).
export function lineOfAddress(listing, address) {
  let best = null, bestAddress = -1;
  for (const [number, at] of lineAddresses(listing)) {
    if (at <= address && at > bestAddress) { best = number; bestAddress = at; }
  }
  return best;
}

// The address the program's tape loads at: the listing's first address.
export function loadAddress(listing) {
  for (const text of String(listing || "").split("\n")) {
    const m = /^\s*\d+  (\d{5})/.exec(text);
    if (m) return Number(m[1]);
  }
  return 0;
}
