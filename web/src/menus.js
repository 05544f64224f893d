// The menu bar: the window's menu commands (items with a data-id, marked
// and enabled as the machine says), the Examples menu, Help and the full
// screen button.
import { handle, machine, machineUp } from "./bridge.js";
import { openDialog } from "./dialogs.js";
import { $, focusScreen } from "./dom.js";
import { openExample } from "./files.js";

export function closeMenus() {
  for (const m of document.querySelectorAll(".menu.open")) m.classList.remove("open");
}

// The machine marks and enables its menu items (-1: that part stays).
handle("menuItem", (id, checked, enabled) => {
  const item = document.querySelector(`#menubar [data-id="${id}"]`);
  if (!item) return;
  if (checked >= 0) item.classList.toggle("checked", checked === 1);
  if (enabled >= 0) item.disabled = enabled === 0;
});

async function showKeys() {
  const text = await (await fetch("keys.md")).text();
  const pre = document.createElement("pre");
  pre.textContent = text;
  openDialog("Keys", pre, 0, [["OK", () => {}]], () => {});
}

// Each example with what it needs (its line "; Needs: ...").
function fillExamples() {
  fetch("examples/index.json").then((r) => r.json()).then((examples) => {
    for (const { name, needs } of examples) {
      const b = document.createElement("button");
      b.type = "button";
      b.textContent = name;
      if (needs && needs !== "nothing") b.append(Object.assign(document.createElement("small"), { textContent: ` (needs the ${needs})` }));
      b.dataset.name = name;
      b.addEventListener("click", () => { closeMenus(); openExample(name); });
      $("examples").append(b);
    }
  });
}

export function setUpMenus() {
  for (const menu of document.querySelectorAll(".menu")) {
    menu.querySelector(".menu-title").addEventListener("click", (e) => {
      const open = menu.classList.contains("open");
      closeMenus();
      if (!open) menu.classList.add("open");
      e.stopPropagation();
    });
  }
  document.addEventListener("click", closeMenus);
  for (const item of document.querySelectorAll("#menubar [data-id]")) {
    item.addEventListener("click", () => {
      closeMenus();
      if (machineUp()) machine.menu(Number(item.dataset.id));
      focusScreen();
    });
  }
  $("help-keys").addEventListener("click", () => { closeMenus(); showKeys(); });
  fillExamples();
  $("fullscreen").addEventListener("click", () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  });
  document.addEventListener("fullscreenchange", () => {
    $("fullscreen").classList.toggle("checked", !!document.fullscreenElement);
  });
}
