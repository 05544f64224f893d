// The editor pane's look: beside the machine on a wide screen, below it on
// a narrow one.
const CSS = `
#workshop { width: min(840px, 100%); padding: 4px 8px 8px; background: #f4f4f4; color: #000; border: 1px solid #888;
  display: flex; flex-direction: column; min-width: 0; }
#workshop[hidden] { display: none; }
#workshop header { display: flex; flex-wrap: wrap; gap: 6px; align-items: center; }
#workshop header input, #workshop header select, #workshop button { font: inherit; }
#workshop-name { width: 10em; }
#workshop-examples { max-width: 9em; }
#workshop-status { flex: 1; min-width: 10em; white-space: pre-wrap; font-size: 13px; }
#workshop-close { margin-left: auto; }
#workshop .tabs { display: flex; gap: 2px; margin-top: 6px; }
#workshop .tabs button { border: 1px solid #aaa; border-bottom: 0; background: #ddd; padding: 2px 10px; }
#workshop .tabs button.shown { background: #fff; }
#workshop .sheet { border: 1px solid #aaa; background: #fff; height: 60vh; min-height: 240px; overflow: auto; }
#workshop .sheet[hidden] { display: none; }
#workshop pre.sheet { margin: 0; padding: 4px; font: 12px/1.35 "DejaVu Sans Mono", monospace; white-space: pre; }
#workshop .cm-editor { height: 100%; font-size: 13px; }
#workshop .cm-scroller { font-family: "DejaVu Sans Mono", monospace; }
#workshop .cm-break-gutter { width: 1.1em; cursor: pointer; }
#workshop .cm-break-dot { color: #c00000; }
#workshop .cm-stopped-line { background: #ffe9a8; }
#workshop-link { width: 100%; margin-top: 4px; font: 12px monospace; }
#workshop-link[hidden] { display: none; }
@media (max-width: 760px), (pointer: coarse) {
  #workshop header button, #workshop header select, #workshop header input, #workshop .tabs button { min-height: 44px; }
}
main.wide.workshop { flex-wrap: wrap; }
main.wide.workshop #machine { max-width: 55%; }
main.wide.workshop #workshop { width: calc(45% - 8px); flex: none; }
main.wide.workshop #files { width: 100%; max-width: 840px; }
`;

export function addWorkshopStyle() {
  const style = document.createElement("style");
  style.textContent = CSS;
  document.head.append(style);
}
