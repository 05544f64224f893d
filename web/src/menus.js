// The menu bar: the window's menu commands (items named by data-menu, which
// carry the window's menu id as data-id, marked and enabled as the machine says), the Examples menu, Help and the full
// screen button.
import { MENU } from "d328-constants";
import { handle, machine, machineUp } from "./bridge.js";
import { $, focusScreen } from "./dom.js";
import { openExample } from "./files.js";
import { showHelp } from "./help.js";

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
  // The window's commands carry its menu ids.
  for (const item of document.querySelectorAll("#menubar [data-menu]")) item.dataset.id = MENU[item.dataset.menu];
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
  for (const item of document.querySelectorAll("#menubar [data-help]"))
    item.addEventListener("click", () => { closeMenus(); showHelp(item.dataset.help); });
  fillExamples();
  $("fullscreen").addEventListener("click", () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  });
  document.addEventListener("fullscreenchange", () => {
    $("fullscreen").classList.toggle("checked", !!document.fullscreenElement);
  });
}
