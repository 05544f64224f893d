// The Debug panel: the machine's monitor in the page, as the window's
// Debug > Monitor shows it. The disassembly around PC (a click on a line sets
// or removes its breakpoint), the registers, a memory view, the buttons Step,
// Next, Finish, Back, Go and Stop, and the command line with the session's
// output. Every request runs on the machine's thread between batches; its
// answer comes back with the views (Module.d328Page.monitorViews), and so do
// the views whenever the machine stops or starts. monitor(line) runs a
// command line and resolves with its answer's text.
import { MONITOR_REQUEST } from "d328-constants";
import { handle, machine, ready } from "./bridge.js";
import { $ } from "./dom.js";

const { line: LINE, stop: STOP, clickRow: CLICK_ROW, views: VIEWS } = MONITOR_REQUEST;
// Requests waiting for their answer, by number.
const answers = new Map();
let lastRequest = 0;

function memoryFrom() {
  const n = parseInt($("debug-memory-from").value, 10);
  return Number.isFinite(n) ? n : 0;
}

// Sends a request; resolves with the answer's text.
async function request(kind, row = 0, line = "") {
  if (!(await ready)) return "";
  const id = ++lastRequest;
  return new Promise((resolve) => {
    answers.set(id, resolve);
    machine.monitor(id, kind, row, memoryFrom(), line);
  });
}

function showViews(views) {
  $("debug-status").textContent = views.status;
  $("debug-registers").textContent = views.registers;
  $("debug-memory").textContent = views.memory;
  const list = $("debug-disassembly");
  const rows = views.disassembly.split("\n").filter((r) => r !== "");
  list.replaceChildren(...rows.map((text, row) => {
    const li = document.createElement("li");
    li.textContent = text;
    li.dataset.row = row;
    li.classList.toggle("pc", text[1] === ">");
    li.classList.toggle("break", text[0] === "*");
    return li;
  }));
  const output = $("debug-output");
  if (output.textContent !== views.output) {
    output.textContent = views.output;
    output.scrollTop = output.scrollHeight;
  }
}

// The machine's answer to request `id` (0: the views changed by themselves).
function monitorViews(id, views) {
  if (!$("debug").hidden || id) showViews(views);
  const resolve = answers.get(id);
  if (resolve) {
    answers.delete(id);
    resolve(views.answer);
  }
}

export function openMonitor() {
  $("debug").hidden = false;
  request(VIEWS);
}

export function setUpDebugger() {
  $("debug-open").addEventListener("click", openMonitor);
  $("debug-close").addEventListener("click", () => { $("debug").hidden = true; });
  $("debug-disassembly").addEventListener("click", (e) => {
    const li = e.target.closest("li");
    if (li) request(CLICK_ROW, Number(li.dataset.row));
  });
  for (const b of document.querySelectorAll("#debug-buttons button")) {
    const name = b.textContent.toLowerCase();
    b.addEventListener("click", () => (name === "stop" ? request(STOP) : request(LINE, 0, name)));
  }
  $("debug-command").addEventListener("keydown", (e) => {
    if (e.key !== "Enter") return;
    e.preventDefault();
    const line = e.target.value;
    e.target.value = "";
    request(LINE, 0, line);
  });
  $("debug-memory-from").addEventListener("change", () => request(VIEWS));
}

handle("monitorViews", monitorViews);

// A command line of the monitor, as typed into the panel's command line;
// resolves with its answer's text (the session's output also shows it).
export const monitor = (line) => request(LINE, 0, String(line));
