// The editor's breakpoints (a gutter of their own; a click sets one on its
// line, a second click clears it) and the line where the program stopped.
import { RangeSet, StateEffect, StateField } from "@codemirror/state";
import { Decoration, EditorView, GutterMarker, gutter } from "@codemirror/view";

const toggleBreak = StateEffect.define({ map: (pos, mapping) => mapping.mapPos(pos) });
const setStopped = StateEffect.define();

class BreakMarker extends GutterMarker {
  constructor(className) {
    super();
    this.className = className;
  }
  toDOM() {
    const dot = document.createElement("span");
    dot.className = this.className;
    dot.textContent = "\u25cf";
    return dot;
  }
}
const breakMarker = new BreakMarker("cm-break-dot");
// The gutter's width, never shown.
const spacer = new BreakMarker("cm-break-spacer");

// The breakpoints, one at the start of each marked line; they move with edits.
const breaks = StateField.define({
  create: () => RangeSet.empty,
  update(set, tr) {
    set = set.map(tr.changes);
    for (const e of tr.effects) {
      if (!e.is(toggleBreak)) continue;
      let on = false;
      set.between(e.value, e.value, () => { on = true; });
      set = on ? set.update({ filter: (from) => from !== e.value })
        : set.update({ add: [breakMarker.range(e.value)] });
    }
    return set;
  },
});

const stoppedLine = Decoration.line({ class: "cm-stopped-line" });
// The line of the last stop (a line decoration), or none.
const stopped = StateField.define({
  create: () => Decoration.none,
  update(deco, tr) {
    deco = deco.map(tr.changes);
    for (const e of tr.effects) {
      if (e.is(setStopped)) deco = e.value === null ? Decoration.none : Decoration.set([stoppedLine.range(e.value)]);
    }
    return deco;
  },
  provide: (f) => EditorView.decorations.from(f),
});

// The extensions; `changed(view)` hears every click that set or cleared a breakpoint.
export function gutterMarks(changed) {
  return [
    breaks,
    stopped,
    gutter({
      class: "cm-break-gutter",
      markers: (view) => view.state.field(breaks),
      initialSpacer: () => spacer,
      domEventHandlers: {
        mousedown(view, line) {
          view.dispatch({ effects: toggleBreak.of(line.from) });
          changed(view);
          return true;
        },
      },
    }),
  ];
}

// The numbers (1-based) of the lines with a breakpoint.
export function breakLines(state) {
  const lines = [];
  for (let it = state.field(breaks).iter(); it.value; it.next()) lines.push(state.doc.lineAt(it.from).number);
  return lines;
}

// Marks the line (1-based) where the program stopped; null clears it.
export function markStopped(view, lineNumber) {
  const at = lineNumber === null || lineNumber > view.state.doc.lines ? null : view.state.doc.line(lineNumber).from;
  view.dispatch({ effects: at === null ? [setStopped.of(null)] : [setStopped.of(at), EditorView.scrollIntoView(at, { y: "center" })] });
}

// The line (1-based) the editor shows as stopped, or null.
export function stoppedAt(state) {
  const it = state.field(stopped).iter();
  return it.value ? state.doc.lineAt(it.from).number : null;
}
